// SPDX-License-Identifier: MIT
#include "platform/sdl/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

namespace toydeck::platform {

bool set_window_icon(SDL_Window* window, int size) {
  const std::string_view svg = window_icon_svg();
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  if (!rw) return false;
  SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, size, size);
  SDL_RWclose(rw);
  if (!icon) return false;
  SDL_SetWindowIcon(window, icon);  // the window system keeps its own copy
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace toydeck::platform
