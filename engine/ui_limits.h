// SPDX-License-Identifier: MIT
#pragma once
// How far the UI values of scene content may go: far beyond any layout, within what the
// renderer's pixel maths holds (floats turned into whole pixels). The loader refuses values past
// them with the place in the file; the renderer draws whatever it is given within the screen.
#include <array>
#include <cstddef>
#include <string_view>

namespace toydeck {

inline constexpr float kFarthestPosition = 100'000;   // layout units, either way
inline constexpr float kLargestScale = 1'000;         // either way
inline constexpr float kLargestRadius = 100'000;      // layout units
inline constexpr float kLargestFontSize = 1'000;      // layout units
inline constexpr std::size_t kLongestUiText = 2'000;  // bytes of one object's label
inline constexpr int kLargestGridSide = 64;           // columns or rows of an arranged grid

// The range of each number a scene file gives, by its key as messages name it: the one table
// the loader checks values against and `toydeck schema` writes as minimum and maximum, so that
// an editor refuses exactly what loading refuses.
struct ValueRange {
  std::string_view key;
  double min = 0, max = 0;
  bool above_min = false;  // the minimum itself is refused (a font size is above 0)
  bool whole = false;      // whole numbers only
  bool operator==(const ValueRange&) const = default;
};

inline constexpr std::array<ValueRange, 8> kValueRanges{{
    {"transform.position", -kFarthestPosition, kFarthestPosition},
    {"transform.scale", -kLargestScale, kLargestScale},
    {"ui.rect.offset_min", -kFarthestPosition, kFarthestPosition},
    {"ui.rect.offset_max", -kFarthestPosition, kFarthestPosition},
    {"ui.radius", 0, kLargestRadius},
    {"ui.font_size", 0, kLargestFontSize, true},
    {"ui.arrange.columns", 1, kLargestGridSide, false, true},
    {"ui.arrange.rows", 1, kLargestGridSide, false, true},
}};

// The range of `key`; a key without one is a mistake of the program's, found at compile time.
consteval const ValueRange& value_range(std::string_view key) {
  for (const ValueRange& r : kValueRanges)
    if (r.key == key) return r;
  throw "no range for this key";
}

}  // namespace toydeck
