// SPDX-License-Identifier: MIT
#pragma once
// The caption strip drawn: by the renderer after the scene and before the adverts, in the window
// and in snapshots alike.
#include "ui/caption_strip.h"

namespace toydeck::platform {

class Painter;

void paint_caption_strip(Painter& painter, const CaptionStrip& strip);

}  // namespace toydeck::platform
