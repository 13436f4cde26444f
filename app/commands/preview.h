// SPDX-License-Identifier: MIT
#pragma once
// `toydeck preview SCENE -o FILE.png [--at SECONDS] [--ads]`: a scene drawn as it looks a given
// time after it starts, without writing a script. Adverts are held back unless asked for, so
// the picture shows the scene's own content.
#include <memory>
#include <string>

#include "app/commands/command.h"

namespace toydeck::app {

struct PreviewArgs {
  std::string scene;  // a name from the scene list, or the file of a listed scene
  std::string output;
  double at = 0;
  bool ads = false;
  bool strict = false;
};

// 0 when the picture was written; 1 when the scene is unknown or fails to load; 2 when the
// picture cannot be written.
int run_preview(const Content& content, const PreviewArgs& args);

std::unique_ptr<Command> preview_command();

}  // namespace toydeck::app
