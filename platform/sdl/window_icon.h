// SPDX-License-Identifier: MIT
#pragma once
// The app's icon (packaging/toydeck.svg, the picture the menu entry and the web page use too),
// built into the program so that the window shows it wherever the program runs from.
#include <string_view>

struct SDL_Window;

namespace toydeck::platform {

// The icon's SVG text, as in packaging/toydeck.svg.
std::string_view window_icon_svg();

// Gives the window its icon, drawn at `size` pixels square. False, with SDL's error, when the
// picture could not be drawn; the window is the same either way.
bool set_window_icon(SDL_Window* window, int size = 128);

}  // namespace toydeck::platform
