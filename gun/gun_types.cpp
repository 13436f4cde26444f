#include "gun/gun_types.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gun/gun_keys.h"
#include "gun/veylan_card.h"
#include "gun/veylan_raer_control.h"

namespace toydeck::gun {

namespace {

template <std::size_t N>
std::vector<std::string> strings(const std::array<std::string_view, N>& views,
                                 std::string_view suffix = {}) {
  std::vector<std::string> out;
  out.reserve(N);
  for (std::string_view v : views) out.push_back(std::string(v) + std::string(suffix));
  return out;
}

// Fields in declared order: calls, loops, voice lines, cards, buttons. Single references bind to
// the object of their own name ("HeroCall", "Active_Shoot_Button").
ComponentType veylan_card_type() {
  TypeBuilder<VeylanCard> type("VeylanCard");
  for (auto call : gun_call_refs) type.ref(call);
  for (auto loop : gun_loop_refs) type.ref(loop);
  type.list(&VeylanCard::voices, strings(voice_keys), strings(voice_keys));
  type.list(&VeylanCard::cards, strings(card_keys), strings(card_keys, "_Card"));
  for (auto button : gun_button_refs) type.ref(button);
  type.op("Driver", &VeylanCard::Driver);
  return type.build();
}

ComponentType veylan_raer_control_type() {
  return TypeBuilder<VeylanRaerControl>("VeylanRaerControl")
      .list(&VeylanRaerControl::readers, strings(reset_keys), strings(reset_keys, "_Raer"))
      .list(&VeylanRaerControl::controls, strings(reset_keys), strings(reset_keys, "_Control"))
      .op("DriverRaerControl", &VeylanRaerControl::DriverRaerControl)
      .build();
}

}  // namespace

void register_gun_types(TypeRegistry& registry) {
  registry.add(veylan_card_type());
  registry.add(veylan_raer_control_type());
}

}  // namespace toydeck::gun
