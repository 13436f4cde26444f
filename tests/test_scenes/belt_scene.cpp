// SPDX-License-Identifier: MIT
#include "tests/test_scenes/belt_scene.h"

#include <cstddef>
#include <string>

#include "belt/main_roster.h"

namespace toydeck::belt {

// Fills the builder with the objects and sounds the belt's components refer to, then adds the
// card, title and reset components and binds them. The two lambdas put each name under its folder
// and drop the one equal to `without`, which is compared with the bare name, not the path. What
// binding could not resolve is gathered from all three components into one list.
BeltScene build_belt_scene(SceneBuilder& b, std::string_view without) {
  const auto object = [&](const std::string& folder, std::string_view name, bool active) {
    if (name != without) b.object(folder + "/" + std::string(name), active);
  };
  const auto sound = [&](const std::string& folder, std::string_view name) {
    if (name != without) b.sound(folder + "/" + std::string(name));
  };

  object("Belt/Deck", "OpenDeck", true);
  for (const std::string_view code : row_codes) {
    const std::string c(code);
    object("Belt/Cards", c + "_Card", false);
    object("Belt/Readers", c + "_Raer", true);
    object("Belt/Controls", c + "_Control", true);
  }
  for (std::size_t e = 0; e < effect_codes.size(); ++e) {
    const std::string c(effect_codes[e]);
    object("Belt/Effects", c + "_EEF", false);
    // An effect gets a button here only if its suffix is this one, so there can be fewer buttons
    // than effects.
    if (effect_button_suffix(static_cast<int>(e)) == "_EEF_Button")
      object("Belt/EffectButtons", c + "_EEF_Button", true);
  }
  for (const VoiceSource& v : voice_sources)
    sound("Belt/Voices", std::string(v.key) + std::string(voice_source_suffix(v)));
  for (const TitleCall call : title_call_sources) sound("Belt/Calls", to_string(call));

  BeltScene scene;
  scene.card = &b.add<TavrinCard>("Belt/Card");
  scene.title = &b.add<TavrinTitle>("Belt/Title");
  scene.reset = &b.add<TavrinRaerControl>("Belt/Reset");
  // Binding comes last, when the objects it looks up by name are in place.
  for (Component* c : {static_cast<Component*>(scene.card), static_cast<Component*>(scene.title),
                       static_cast<Component*>(scene.reset)})
    for (UnboundReference& u : b.bind(*c)) scene.unbound.push_back(std::move(u));
  return scene;
}

}  // namespace toydeck::belt
