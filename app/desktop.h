#pragma once
// `toydeck` with no command: the app in a window, in real time, with real sound.
#include <string>

namespace toydeck::app {

struct DesktopArgs {
  std::string scenes_dir;
};

int run_desktop(const DesktopArgs& args);

}  // namespace toydeck::app
