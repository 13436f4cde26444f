// SPDX-License-Identifier: MIT
#pragma once
// Whether an SVG file is whole XML. The picture decoder draws what it can make of a file and
// says nothing of the rest, so a file cut short (`<svg …><rect x='1'`) would show as a blank or
// half a picture; `toydeck check` reads it as XML first and names the line where it breaks.
#include <filesystem>
#include <string>

namespace toydeck::app {

// "" when `file` is well-formed XML with an <svg> root; otherwise why not, with its line and
// column ("line 3, column 12: unclosed token").
std::string svg_syntax_problem(const std::filesystem::path& file);

}  // namespace toydeck::app
