#include "belt/belt_types.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "belt/main_roster.h"
#include "belt/superfromcontroller.h"
#include "belt/tavrin_card.h"
#include "belt/tavrin_raer_control.h"
#include "belt/tavrin_title.h"
#include "belt/trelk_maximum.h"

namespace toydeck::belt {

namespace {

// Entry i is keys[i] followed by suffix_of(i): "T01.01" + "_Sound", "T01" + "_DJ".
template <std::size_t N, class SuffixOf>
std::vector<std::string> names_by(const std::array<std::string_view, N>& keys, SuffixOf suffix_of) {
  std::vector<std::string> out;
  out.reserve(N);
  for (std::size_t i = 0; i < N; ++i)
    out.push_back(std::string(keys[i]) + std::string(suffix_of(i)));
  return out;
}

template <std::size_t N>
std::vector<std::string> names(const std::array<std::string_view, N>& keys,
                               std::string_view suffix = {}) {
  return names_by(keys, [suffix](std::size_t) { return suffix; });
}

std::vector<std::string> voice_names() {
  return names_by(voice_source_keys,
                  [](std::size_t i) { return voice_source_suffix(voice_sources[i]); });
}

std::vector<std::string> effect_button_names() {
  return names_by(effect_codes,
                  [](std::size_t i) { return effect_button_suffix(static_cast<int>(i)); });
}

ComponentType tavrin_card_type() {
  return TypeBuilder<TavrinCard>("TavrinCard")
      .list(&TavrinCard::voices, names(voice_source_keys), voice_names())
      .list(&TavrinCard::cards, names(row_codes), names(row_codes, "_Card"))
      .list(&TavrinCard::effects, names(effect_codes), names(effect_codes, "_EEF"))
      .op("Driver", &TavrinCard::Driver)
      .build();
}

ComponentType tavrin_title_type() {
  return TypeBuilder<TavrinTitle>("TavrinTitle")
      .ref(&TavrinTitle::HeroCall)
      .ref(&TavrinTitle::AttackCall)
      .ref(&TavrinTitle::FormCall)
      .ref(&TavrinTitle::FinalFormCall)
      .ref(&TavrinTitle::FinalAttackCall)
      .ref(&TavrinTitle::GrandFinalCall)
      .list(&TavrinTitle::cards, names(row_codes), names(row_codes, "_Card"))
      .op("DriverCallTitle", &TavrinTitle::DriverCallTitle)
      .build();
}

ComponentType tavrin_raer_control_type() {
  return TypeBuilder<TavrinRaerControl>("TavrinRaerControl")
      .ref(&TavrinRaerControl::OpenDeck)
      .list(&TavrinRaerControl::readers, names(row_codes), names(row_codes, "_Raer"))
      .list(&TavrinRaerControl::controls, names(row_codes), names(row_codes, "_Control"))
      .list(&TavrinRaerControl::effect_buttons, names(effect_codes), effect_button_names())
      .op("DriverRaerControl", &TavrinRaerControl::DriverRaerControl)
      .build();
}

ComponentType trelk_maximum_type() {
  TypeBuilder<TrelkMaximum> type("TrelkMaximum");
  for (auto part : {&TrelkMaximum::C, &TrelkMaximum::H, &TrelkMaximum::L, &TrelkMaximum::J,
                    &TrelkMaximum::P, &TrelkMaximum::Trelk, &TrelkMaximum::Sword})
    type.ref(part);
  type.op("Trelkmaximum", &TrelkMaximum::Trelkmaximum);
  return type.build();
}

ComponentType superfromcontroller_type() {
  using S = Superfromcontroller;
  TypeBuilder<S> type("Superfromcontroller");
  for (auto object :
       {&S::AllWeapon, &S::Vorra, &S::Sillo, &S::Mullox, &S::VorraEyes, &S::SilloEyes,
        &S::MulloxEyes, &S::VorraLED, &S::SilloLED, &S::MulloxLED, &S::SoloWeapon, &S::Redeyes})
    type.ref(object);
  type.op("SuperFromShow", &S::SuperFromShow);
  return type.build();
}

}  // namespace

void register_belt_types(TypeRegistry& registry) {
  registry.add(tavrin_card_type());
  registry.add(tavrin_title_type());
  registry.add(tavrin_raer_control_type());
  registry.add(trelk_maximum_type());
  registry.add(superfromcontroller_type());
}

}  // namespace toydeck::belt
