// SPDX-License-Identifier: MIT
#include "belt/tavrin_title.h"

#include <array>
#include <cstddef>

#include "engine/component_type.h"
#include "engine/object.h"
#include "engine/sound_source.h"

namespace toydeck::belt {

// Binds six sound sources and the card list, then turns each present card into a play: the row's
// title-call kind picks a member pointer from a constant table, and the walk applies it to this
// instance.
ComponentType TavrinTitle::component_type() {
  return TypeBuilder<TavrinTitle>("TavrinTitle")
      .ref(&TavrinTitle::HeroCall)
      .ref(&TavrinTitle::AttackCall)
      .ref(&TavrinTitle::FormCall)
      .ref(&TavrinTitle::FinalFormCall)
      .ref(&TavrinTitle::FinalAttackCall)
      .ref(&TavrinTitle::GrandFinalCall)
      .list(&TavrinTitle::cards, entry_names(row_codes), entry_names(row_codes, "_Card"))
      .op("DriverCallTitle", &TavrinTitle::DriverCallTitle)
      .build();
}

namespace {

// The source that plays for each title-call kind, indexed by TitleCall.
constexpr auto source_of_call = [] {
  // Starts as null member pointers, so a kind left out below would have no source to play.
  std::array<Ref<SoundSource> TavrinTitle::*, 6> table{};
  const auto at = [&](TitleCall call) -> auto& {
    return table[static_cast<std::size_t>(call)];
  };
  // Filled by enumerator rather than by position, so the table does not depend on the order in
  // which `TitleCall` lists its kinds.
  at(TitleCall::Hero) = &TavrinTitle::HeroCall;
  at(TitleCall::Form) = &TavrinTitle::FormCall;
  at(TitleCall::Attack) = &TavrinTitle::AttackCall;
  at(TitleCall::FinalForm) = &TavrinTitle::FinalFormCall;
  at(TitleCall::FinalAttack) = &TavrinTitle::FinalAttackCall;
  at(TitleCall::GrandFinal) = &TavrinTitle::GrandFinalCall;
  return table;
}();

}  // namespace

void TavrinTitle::DriverCallTitle() {
  for (std::size_t i = 0; i < main_roster.size(); ++i) {
    // The same `i` indexes both lists, so `cards` must stay in roster order.
    if (!cards[i].active_in_hierarchy()) continue;
    (this->*source_of_call[static_cast<std::size_t>(main_roster[i].title_call)])->play();
  }
}

}  // namespace toydeck::belt
