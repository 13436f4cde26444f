// SPDX-License-Identifier: MIT
#include "platform/sdl/desktop_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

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

// Started from a terminal with no display at all (an ssh session, a container: no X display, no
// Wayland socket, no runtime folder), the app's own words are all that is said: no display
// library writes its complaint first.
TEST(DesktopWindow, WithNoDisplayAtAllNoLibrarySpeaksFirst) {
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a console here may open a window";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("XDG_RUNTIME_DIR");
  unsetenv("SDL_VIDEODRIVER");
  const std::filesystem::path said =
      std::filesystem::temp_directory_path() / ("toydeck-stderr-" + std::to_string(getpid()));
  std::fflush(stderr);
  const int terminal = dup(2);
  std::FILE* file = std::fopen(said.c_str(), "w");
  ASSERT_NE(file, nullptr);
  dup2(fileno(file), 2);
  std::string error;
  auto window = DesktopWindow::open({}, error);
  std::fflush(stderr);
  dup2(terminal, 2);
  close(terminal);
  std::fclose(file);
  std::stringstream written;
  written << std::ifstream(said).rdbuf();
  std::filesystem::remove(said);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(written.str(), "");
}

}  // namespace
}  // namespace toydeck::platform
