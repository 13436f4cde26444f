// SPDX-License-Identifier: MIT
#pragma once
// How far the UI values of scene content may go: far beyond any layout, within what the
// renderer's pixel maths holds (floats turned into whole pixels). The loader refuses values past
// them with the place in the file; the renderer draws whatever it is given within the screen.
#include <cstddef>

namespace toydeck {

inline constexpr float kFarthestPosition = 100'000;   // layout units, either way
inline constexpr float kLargestScale = 1'000;         // either way
inline constexpr float kLargestRadius = 100'000;      // layout units
inline constexpr float kLargestFontSize = 1'000;      // layout units
inline constexpr std::size_t kLongestUiText = 2'000;  // bytes of one object's label
inline constexpr int kLargestGridSide = 64;           // columns or rows of an arranged grid

}  // namespace toydeck
