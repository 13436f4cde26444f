/*
 * Stands in for the window: ignores its arguments, points to the headless command and returns 1.
 */
#include "app/desktop.h"

#include <cstdio>

namespace toydeck::app {

int run_desktop(const DesktopArgs&) {
  std::fprintf(stderr,
               "toydeck: the window is not built in yet. Run a scene headless instead:\n"
               "  toydeck run scenes/demo/belt.txt --summary\n");
  return 1;
}

}  // namespace toydeck::app
