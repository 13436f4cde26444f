// SPDX-License-Identifier: MIT
#pragma once
// `toydeck run SCRIPT`: a scripted, fixed-step run that writes the trace and the sound.
#include <string>
#include <vector>

#include "app/content/content.h"
#include "app/headless/script.h"

namespace toydeck::app {

struct RunArgs {
  std::string script;
  std::string scene = "Menu";
  int fps = 60;
  std::string trace;  // file, "-" for stdout, empty for none
  std::string wav;
  std::string captions;  // file for the caption strip's phrases and their frames, empty for none
  bool strict = false;
  bool summary = false;
};

// 0 when the script ran to its end (or to a quit); 1 when a scene failed to load; 2 for a bad
// script.
int run_headless(const Content& content, const RunArgs& args);
// The same for commands already parsed; `args.script` names them in messages.
int run_commands(const Content& content, const RunArgs& args,
                 const std::vector<ScriptCommand>& commands);

}  // namespace toydeck::app
