// SPDX-License-Identifier: MIT
#pragma once
// What a frame shows, reduced to digests: one for how each laid-out object looks (its place,
// fill, picture, text and slider, and whether it is pressed) and one for what is drawn over the
// scene (the adverts) and the output's size. Equal digests draw the same pixels, so the window
// draws only when one moves (or someone asks, see engine/redraw_request.h). Working them out
// costs a few nanoseconds an object, far less than drawing them.
#include <cstdint>
#include <vector>

#include "platform/ads/ad_view.h"
#include "ui/layout.h"

namespace toydeck::platform {

struct OutputSize {
  int width = 0, height = 0;
};

// Objects that draw nothing (groups, logic) change no pixel however they move or hide.
bool draws_something(const LaidOutObject& o);
std::uint64_t look_of(const LaidOutObject& o, bool pressed);
std::uint64_t overlay_digest(const std::vector<AdView>& adverts, OutputSize output);

}  // namespace toydeck::platform
