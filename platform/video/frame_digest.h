#pragma once
// A fingerprint of what a frame shows: the place and look of every laid-out object that draws
// something, the pressed button, the adverts and the output's size, folded into 64 bits. Two frames with the same
// digest draw the same pixels, so the window draws only when the digest moves (or someone asks,
// see engine/redraw_request.h). Working it out costs a few nanoseconds an object, far less
// than drawing them.
#include <cstdint>
#include <vector>

#include "platform/ads/ad_view.h"
#include "platform/video/layout.h"

namespace toydeck {
class SceneObject;
}

namespace toydeck::platform {

struct OutputSize {
  int width = 0, height = 0;
};

std::uint64_t frame_digest(const Layout& layout, const std::vector<AdView>& adverts,
                           const SceneObject* pressed, OutputSize output);

}  // namespace toydeck::platform
