// SPDX-License-Identifier: MIT
#pragma once
// What usually causes a YAML syntax error, when the lines around it show it: a tab in the
// indentation, or a text holding ": " or " #" without quotes.
#include <string>
#include <string_view>

#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

// A hint to add to the parser's message for an error at `at` in `text`, or "" when none fits.
std::string yaml_syntax_hint(std::string_view text, Position at);

}  // namespace toydeck::scene_file
