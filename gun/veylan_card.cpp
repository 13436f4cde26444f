// SPDX-License-Identifier: MIT
#include "gun/veylan_card.h"

#include <cstddef>

#include "engine/component_type.h"
#include "engine/object.h"
#include "engine/sound_source.h"

namespace toydeck::gun {

// Fields in declared order: calls, loops, voice lines, cards, buttons. Single references bind to
// the object of their own name ("HeroCall", "Active_Shoot_Button").
ComponentType VeylanCard::component_type() {
  TypeBuilder<VeylanCard> type("VeylanCard");
  for (auto call : gun_call_refs) type.ref(call);
  for (auto loop : gun_loop_refs) type.ref(loop);
  type.list(&VeylanCard::voices, entry_names(voice_keys), entry_names(voice_keys));
  type.list(&VeylanCard::cards, entry_names(card_keys), entry_names(card_keys, "_Card"));
  for (auto button : gun_button_refs) type.ref(button);
  type.op("Driver", &VeylanCard::Driver);
  return type.build();
}

namespace {

// The two pauses every row shares: from the button to the call, from the voice line to the loop.
constexpr float button_to_call = 0.3f;
constexpr float voice_to_loop = 0.5f;

// The reference a roster enum names; reading it throws when the scene left it empty.
template <class T, std::size_t N, class Enum>
T& pick(const VeylanCard& card, const std::array<Ref<T> VeylanCard::*, N>& refs, Enum which) {
  return *(card.*refs.at(std::size_t(which)));
}

}  // namespace

void VeylanCard::Driver() {
  start(RemoveAfterSeconds(*this));
}

Sequence VeylanCard::RemoveAfterSeconds(VeylanCard& card) {
  for (std::size_t index = 0; index < gun_roster.size(); ++index) {
    // Tested when the scan reaches the row, and only then: a card loaded meanwhile for a later
    // row is fired, one loaded for a row already passed is not.
    if (!card.cards[index].active_in_hierarchy()) continue;
    const GunRosterRow& row = gun_roster[index];
    pick(card, gun_button_refs, row.button).set_active(true);
    co_await wait(button_to_call);
    pick(card, gun_call_refs, row.call).play();
    co_await wait(row.call_wait);
    if (row.voice_index != no_voice) {
      card.voices[std::size_t(row.voice_index)].play();
      co_await wait(voice_to_loop);
    }
    // No wait after the loop sound: the scan and the next loaded row's button share this step.
    pick(card, gun_loop_refs, row.loop).play();
  }
}

}  // namespace toydeck::gun
