// SPDX-License-Identifier: MIT
#pragma once
// What usually causes a YAML syntax error, when the lines around it show it: a tab in the
// indentation, or a text holding ": " or " #" without quotes; otherwise what the parser's message
// means in an author's words (an unclosed quote, text after a closing quote, an unknown escape).
#include <string>
#include <string_view>

#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

// A hint to add to the parser's message for an error at `at` in `text`, or "" when none fits.
std::string yaml_syntax_hint(std::string_view text, Position at);
// The same, falling back to a hint for the parser's `message` when the lines show nothing.
std::string yaml_syntax_hint(std::string_view text, Position at, std::string_view message);

}  // namespace toydeck::scene_file
