#include "belt/tavrin_card.h"

#include <cstddef>

#include "engine/object.h"
#include "engine/sound_source.h"

namespace toydeck::belt {

void TavrinCard::Driver() {
  for (std::size_t i = 0; i < main_roster.size(); ++i) {
    const MainRosterRow& row = main_roster[i];
    if (!cards[i].active_in_hierarchy()) continue;
    voices[row.voice_index].play();  // a `_DJ` played twice in one call restarts: heard once
    if (row.effect) effects[static_cast<std::size_t>(row.effect_index)].set_active(true);
  }
}

}  // namespace toydeck::belt
