// SPDX-License-Identifier: MIT
// write_png for the browser build, which has no libpng of its own: SDL_image's writer.
#include <SDL_image.h>

#include "platform/sdl/png_file.h"

namespace toydeck::platform {

bool write_png(SDL_Surface* surface, SDL_RWops* out, std::string& error) {
  if (IMG_SavePNG_RW(surface, out, /*freedst=*/0) == 0) return true;
  error = IMG_GetError();
  return false;
}

}  // namespace toydeck::platform
