// SPDX-License-Identifier: MIT
#pragma once
// Text from outside (scene files, scripts, traces, clip packs) as it may appear in a message on a
// terminal: control bytes and bytes that are not UTF-8 are shown as \xNN, so a message never moves
// the cursor, rings or hides what follows a NUL; and past `most` bytes it is cut with "…", so a
// message never repeats megabytes of input.
#include <cstddef>
#include <string>
#include <string_view>

namespace toydeck {

inline constexpr std::size_t kMostShownBytes = 200;

std::string printable(std::string_view text, std::size_t most = kMostShownBytes);

}  // namespace toydeck
