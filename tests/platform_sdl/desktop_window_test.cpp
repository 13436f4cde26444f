// SPDX-License-Identifier: MIT
#include "platform/sdl/desktop_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace toydeck::platform {
namespace {

TEST(DesktopWindow, SaysSoWhenThereIsNoDisplay) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  auto window = DesktopWindow::open({}, error);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace toydeck::platform
