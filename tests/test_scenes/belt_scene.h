// SPDX-License-Identifier: MIT
#pragma once
// The whole belt scene in code, for the belt's tests and benchmarks:
//
//   Belt/Card, Belt/Title, Belt/Reset        TavrinCard, TavrinTitle, TavrinRaerControl
//   Belt/Deck/OpenDeck                       active: the deck is open
//   Belt/Cards/T01.01_Card ...               269, inactive: no card in the belt
//   Belt/Readers/T01.01_Raer ...             269, active
//   Belt/Controls/T01.01_Control ...         269, active
//   Belt/Effects/T10.05_EEF ...              53, inactive
//   Belt/EffectButtons/T10.05_EEF_Button ... 52, active
//   Belt/Voices/T01.01_Sound, T01_DJ ...     248 sound sources
//   Belt/Calls/HeroCall ...                  6 sound sources
//
// Every reference is bound by convention, by object name.
#include <string_view>
#include <vector>

#include "belt/tavrin_card.h"
#include "belt/tavrin_raer_control.h"
#include "belt/tavrin_title.h"
#include "engine/binding.h"
#include "engine/scene_builder.h"

namespace toydeck::belt {

struct BeltScene {
  TavrinCard* card = nullptr;
  TavrinTitle* title = nullptr;
  TavrinRaerControl* reset = nullptr;
  std::vector<UnboundReference> unbound;  // of all three components
};

// `without` names one object left out of the scene, so every reference bound to it stays empty.
BeltScene build_belt_scene(SceneBuilder& builder, std::string_view without = {});

}  // namespace toydeck::belt
