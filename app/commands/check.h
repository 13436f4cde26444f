// SPDX-License-Identifier: MIT
#pragma once
// `toydeck check [SCENE...] [--strict]`.
#include <string>
#include <vector>

namespace toydeck::app {

struct CheckArgs {
  std::vector<std::string> scenes;
  bool strict = false;
  std::string scenes_dir;
  std::string clips_dir;  // a clip pack, empty for none
};

int run_check(const CheckArgs& args);

}  // namespace toydeck::app
