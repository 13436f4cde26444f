// SPDX-License-Identifier: MIT
#pragma once
// `toydeck` with no command: the app in a window, in real time, with real sound.
#include <string>

namespace toydeck::app {

struct DesktopArgs {
  std::string scenes_dir;
  std::string trace;   // JSON Lines trace of the session, empty for none
  std::string record;  // the session written as a script that replays it headless; empty for none
  std::string clips_dir;  // a clip pack, empty for none
};

int run_desktop(const DesktopArgs& args);

}  // namespace toydeck::app
