// SPDX-License-Identifier: MIT
#pragma once
// The advertising client the shell's advert components talk to. Loading happens inside the
// client, possibly on another thread; `is_loaded` must be safe to call from the frame thread.
#include <cstdint>
#include <string>

namespace toydeck {

using AdHandle = std::int32_t;  // valid handles are >= 0

struct AdSize {
  int width = 320;  // layout units
  int height = 50;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// An advert request built from an empty builder: no keywords, no extras.
struct AdRequest {};

class AdClient {
 public:
  virtual ~AdClient() = default;
  virtual AdHandle create_banner(const std::string& unit, AdSize size, AdPosition position) = 0;
  virtual void load_banner(AdHandle banner, const AdRequest& request) = 0;
  virtual AdHandle create_interstitial(const std::string& unit) = 0;
  virtual void load_interstitial(AdHandle interstitial, const AdRequest& request) = 0;
  virtual bool is_loaded(AdHandle interstitial) = 0;
  virtual void show_interstitial(AdHandle interstitial) = 0;
};

inline const char* to_string(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return "top";
    case AdPosition::Bottom:
      return "bottom";
    case AdPosition::TopLeft:
      return "top-left";
    case AdPosition::TopRight:
      return "top-right";
    case AdPosition::BottomLeft:
      return "bottom-left";
    case AdPosition::BottomRight:
      return "bottom-right";
    case AdPosition::Center:
      return "center";
  }
  return "?";
}

}  // namespace toydeck
