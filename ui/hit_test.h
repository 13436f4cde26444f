// SPDX-License-Identifier: MIT
#pragma once
// What a pointer at a layout point lands on, from the layout of the frame on screen. Pure: no
// SDL, no runtime.
#include <vector>

#include "platform/ads/ad_view.h"
#include "ui/layout.h"

namespace toydeck::platform {

// The topmost (last drawn) button whose rect holds the point; null when none does. A button is
// an object with `ui.is_button` or a click action. Objects drawn over a button without being
// buttons themselves (its label, a picture) do not stop the pointer.
const LaidOutObject* button_at(const Layout& layout, Vec2 point);

// What a click selects in the inspector: the button a click there would press, else the
// topmost object drawn at the point; null over nothing.
const LaidOutObject* object_at(const Layout& layout, Vec2 point);

// The topmost slider whose rect holds the point; null when none does.
const LaidOutObject* slider_at(const Layout& layout, Vec2 point);

// The topmost button or slider under the point: what a press there grabs.
const LaidOutObject* control_at(const Layout& layout, Vec2 point);

// The slider's value for a pointer at `point`: its place along the track, clamped to the ends.
float slider_value_at(const LaidOutObject& slider, Vec2 point);

// True when the point is on a full-screen advert's close control.
bool hits_close_control(const AdView& advert, Vec2 point);

// The topmost banner under the point that promotes a scene of the app; null when none does.
const AdView* house_banner_at(const std::vector<AdView>& adverts, Vec2 point);

// True when the point is inside the advert's rect.
bool contains(const AdRect& rect, Vec2 point);

// The full-screen advert among the adverts on screen, if one is shown.
const AdView* full_screen_advert(const std::vector<AdView>& adverts);

}  // namespace toydeck::platform
