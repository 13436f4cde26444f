// SPDX-License-Identifier: MIT
#pragma once
// How adverts look: a banner is a light strip with its picture at the left and its line of text;
// a full-screen advert covers the app with its picture, its text and a round close control.
#include <vector>

#include "platform/ads/ad_view.h"

namespace toydeck::platform {

class ImageCache;
class Painter;

// Draws `adverts` in order, later ones over earlier ones.
void paint_adverts(Painter& painter, ImageCache& pictures, const std::vector<AdView>& adverts);

}  // namespace toydeck::platform
