#pragma once
// Numbers in scene files: plain ("12", "-0.5", "1e3") or a short arithmetic expression, so a
// template can place its rows from their placeholders: `x: "(({position} - 1) % 6) * 170 - 425"`.
#include <optional>
#include <string>
#include <string_view>

namespace toydeck::scene_file {

// The value of `text`: a number, or + - * / % and parentheses over numbers. On failure returns
// nothing and says why in `error`. Infinite and not-a-number results are refused.
std::optional<double> parse_number(std::string_view text, std::string& error);

}  // namespace toydeck::scene_file
