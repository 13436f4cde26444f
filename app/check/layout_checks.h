// SPDX-License-Identifier: MIT
#pragma once
// What `toydeck check` says about where a scene's controls and labels land on screen, measured
// as the window draws them (ui/layout.h places the rects, the window's fonts measure the text):
//
// - The CC button (captions on and off) lies over every scene in the top-right corner and takes
//   the press there, so a button with actions under it is pressed only where the corner leaves
//   it. A warning, for any button that may come on screen (hidden objects counted as shown).
// - A label whose text, at its font size and wrapped to its box's width, is wider or taller than
//   the box: the words run over its edges or onto what lies next to it. A warning.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_file/check_rules.h"
#include "engine/scene_file/problem.h"

namespace toydeck {
class Scene;
}

namespace toydeck::platform {
class Fonts;
struct LayoutRect;
}  // namespace toydeck::platform

namespace toydeck::app {

// Each button with actions that meets `corner`: "the button (x …) meets WHAT (x …), WHY".
std::vector<scene_file::Problem> buttons_under(Scene& scene,
                                               const scene_file::CheckContext& context,
                                               const platform::LayoutRect& corner,
                                               const std::string& what, const std::string& why);

std::vector<scene_file::Problem> caption_corner_problems(Scene& scene,
                                                         const scene_file::CheckContext& context);

// `fonts` null: the fonts could not be opened, and nothing is measured.
std::vector<scene_file::Problem> label_fit_problems(Scene& scene,
                                                    const scene_file::CheckContext& context,
                                                    platform::Fonts* fonts);

}  // namespace toydeck::app
