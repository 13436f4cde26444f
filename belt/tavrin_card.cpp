// SPDX-License-Identifier: MIT
#include "belt/tavrin_card.h"

#include <cstddef>

#include "engine/component_type.h"
#include "engine/object.h"
#include "engine/sound_source.h"

namespace toydeck::belt {

// Voice entry i is its key followed by the suffix of its source: "T01.01" + "_Sound",
// "T01" + "_DJ".
ComponentType TavrinCard::component_type() {
  std::vector<std::string> voice_names;
  voice_names.reserve(voice_source_count);
  for (std::size_t i = 0; i < voice_source_count; ++i)
    voice_names.push_back(std::string(voice_source_keys[i]) +
                          std::string(voice_source_suffix(voice_sources[i])));
  return TypeBuilder<TavrinCard>("TavrinCard")
      .list(&TavrinCard::voices, entry_names(voice_source_keys), std::move(voice_names))
      .list(&TavrinCard::cards, entry_names(row_codes), entry_names(row_codes, "_Card"))
      .list(&TavrinCard::effects, entry_names(effect_codes), entry_names(effect_codes, "_EEF"))
      .op("Driver", &TavrinCard::Driver)
      .build();
}

void TavrinCard::Driver() {
  for (std::size_t i = 0; i < main_roster.size(); ++i) {
    const MainRosterRow& row = main_roster[i];
    if (!cards[i].active_in_hierarchy()) continue;
    voices[row.voice_index].play();  // a `_DJ` played twice in one call restarts: heard once
    if (row.effect) effects[static_cast<std::size_t>(row.effect_index)].set_active(true);
  }
}

}  // namespace toydeck::belt
