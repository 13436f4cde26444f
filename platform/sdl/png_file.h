// SPDX-License-Identifier: MIT
#pragma once
// A surface written as PNG quickly: the fastest deflate level and no row filter, about four times
// faster than SDL_image's writer for a 540x960 frame, for files about a sixth larger. The pixels
// read back are the same.
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace toydeck::platform {

// Writes `surface` (any format; 8-bit RGBA in the file) to `out`; false and `error` set when it
// cannot. `out` stays open: a buffered write may still fail when it is closed.
bool write_png(SDL_Surface* surface, SDL_RWops* out, std::string& error);

}  // namespace toydeck::platform
