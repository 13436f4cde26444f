// SPDX-License-Identifier: MIT
#pragma once
// `toydeck` with no command: the app in a window, in real time, with real sound.
#include <string>

#include "app/content/content.h"

namespace toydeck::app {

struct DesktopArgs {
  std::string trace;   // JSON Lines trace of the session, empty for none
  std::string record;  // the session written as a script that replays it headless; empty for none
};

int run_desktop(const Content& data, const DesktopArgs& args);

}  // namespace toydeck::app
