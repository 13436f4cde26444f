// SPDX-License-Identifier: MIT
#pragma once
// The headless script: one command a line, `#` comments. Parsing checks each command's name and
// argument shape; paths and operations are checked when the command runs, against the scene.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/printable_text.h"

namespace toydeck::app {

struct ScriptCommand {
  int line = 0;
  std::string name;               // "scene", "wait", "frames", "click", "key", "call", ...
  std::vector<std::string> args;  // whitespace-separated words after the name
};

class ScriptError : public std::runtime_error {
 public:
  // The message quotes the script's own words: shown safely, and never a whole line of megabytes.
  ScriptError(int line, const std::string& message)
      : std::runtime_error(printable(message, 1000)), line(line) {}
  int line;
};

// The most one `type` command types, in bytes: far more than a search needs, and the search
// field itself keeps no more than SearchBox::kMostText, so each key costs the same however long
// the script.
inline constexpr std::size_t kMostTypedPerCommand = 256;

// Throws ScriptError for an unknown command or arguments of the wrong shape.
std::vector<ScriptCommand> parse_script(std::string_view text);

// Seconds as written in a script ("0.5", "3"); throws std::invalid_argument otherwise.
double parse_seconds(const std::string& word);

}  // namespace toydeck::app
