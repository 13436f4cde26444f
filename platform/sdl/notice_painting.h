// SPDX-License-Identifier: MIT
#pragma once
// Draws a notice (ui/notice.h) over the scene at the top of the window: red for errors, amber
// for warnings, with its × to close it.
#include "ui/notice.h"

namespace toydeck::platform {

class Painter;

// Each line is wrapped to the panel's width.
void paint_notice(Painter& painter, const Notice& notice);

}  // namespace toydeck::platform
