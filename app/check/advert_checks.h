// SPDX-License-Identifier: MIT
#pragma once
// What `toydeck check` says about the adverts.
//
// The banner advert sits in the bottom-right corner of the screen, over whatever is there, and the
// app never moves it. So no control may lie under it: a button with actions whose rect meets
// that corner in any state of the scene (hidden objects counted as shown) is a `toydeck check`
// warning (an error under --strict).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene_file/check_rules.h"
#include "engine/scene_file/problem.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck {
class Scene;
}

namespace toydeck::app {

// Each at the button's `ui.rect` (or the object) in `context`'s file.
std::vector<scene_file::Problem> banner_corner_problems(Scene& scene,
                                                        const scene_file::CheckContext& context);

// A house advert opens the scene it promotes when it is clicked, so that scene must be in the
// scene list: a creative of `creatives_file` that names another scene is an error.
std::vector<scene_file::Problem> creative_problems(const std::filesystem::path& creatives_file,
                                                   const scene_file::SceneList& list);

}  // namespace toydeck::app
