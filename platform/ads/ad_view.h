// SPDX-License-Identifier: MIT
#pragma once
// What an advertising client has on screen, for the renderer to draw in order (later entries
// over earlier ones). Rects are in layout units of the 1080x1920 portrait layout.
#include <optional>

#include "engine/ad_client.h"
#include "platform/ads/ad_layout.h"
#include "platform/ads/creatives.h"

namespace toydeck::platform {

enum class AdKind { Banner, FullScreen };

struct AdView {
  AdKind kind = AdKind::Banner;
  AdHandle handle = -1;
  AdRect rect;
  std::optional<AdRect> close;  // the close control; full-screen adverts only
  Creative creative;            // its text and picture path
};

}  // namespace toydeck::platform
