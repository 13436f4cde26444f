// SPDX-License-Identifier: MIT
#include "platform/sdl/advert_painting.h"

#include <algorithm>

#include "platform/sdl/image_cache.h"
#include "platform/sdl/painter.h"

namespace toydeck::platform {

namespace {

// Paints each advert straight from its own rectangle, so nothing is remembered between calls. The
// entry point picks a full-screen or a banner routine by kind, and both share one helper for the
// picture. Within a routine later shapes cover earlier ones, so backgrounds come first and the
// badge or close control last.
constexpr Color kPaper{250, 250, 252, 255};
constexpr Color kEdge{196, 198, 206, 255};
constexpr Color kInk{28, 30, 38, 255};
constexpr Color kQuiet{120, 124, 136, 255};
constexpr Color kBadge{246, 196, 64, 255};
constexpr Color kCloseDisc{36, 38, 46, 235};
constexpr Color kCloseCross{255, 255, 255, 255};

LayoutRect rect_of(const AdRect& r) {
  return {float(r.x), float(r.y), float(r.width), float(r.height)};
}

void picture_or_placeholder(Painter& p, ImageCache& pictures, const LayoutRect& box,
                            const Creative& c) {
  // Without this return, a creative that has only text would get a placeholder box, because the
  // placeholder is drawn whenever the picture call returns false.
  if (c.picture.empty()) return;  // a creative without a picture shows its text only
  if (!p.picture(pictures, box, c.picture, {1, 1}, 255)) p.placeholder(box);
}

void paint_banner(Painter& p, ImageCache& pictures, const AdView& a) {
  const LayoutRect r = rect_of(a.rect);
  // The border is the part of this fill that the smaller paper fill leaves uncovered, so the two
  // must stay in this order.
  p.fill(r, kEdge);
  // At least one unit thick: a height of 100 gives 4, while a height of 20 would give 0.8 and is
  // raised to 1.
  const float edge = std::max(1.0f, r.height * 0.04f);
  p.fill({r.x + edge, r.y + edge, r.width - 2 * edge, r.height - 2 * edge}, kPaper);
  const float inset = r.height * 0.1f;
  const float side = r.height - 2 * inset;
  const bool has_picture = !a.creative.picture.empty();
  if (has_picture)
    picture_or_placeholder(p, pictures, {r.x + inset, r.y + inset, side, side}, a.creative);
  // With height 100 the inset is 10 and the picture side 80, so text starts 100 from the left
  // edge, or 10 without a picture.
  const float text_left = has_picture ? r.x + 2 * inset + side : r.x + inset;
  p.text({text_left, r.y, r.right() - inset - text_left, r.height}, a.creative.text,
         r.height * 0.34f, kInk, true);
  // The little badge that says what this is.
  const LayoutRect badge{r.x, r.y, r.height * 0.56f, r.height * 0.3f};
  p.fill(badge, kBadge, badge.height * 0.3f);
  p.text(badge, "Ad", badge.height * 0.72f, kInk, true);
}

void paint_full_screen(Painter& p, ImageCache& pictures, const AdView& a) {
  const LayoutRect r = rect_of(a.rect);
  p.fill(r, kPaper);
  p.text({r.x + 40, r.y + 40, 320, 80}, "Advert", 36, kQuiet, false);
  const float margin = r.width * 0.08f;
  // The picture spans 14% to 64% of the height and the text 68% to 84%, so the two never overlap.
  picture_or_placeholder(
      p, pictures, {r.x + margin, r.y + r.height * 0.14f, r.width - 2 * margin, r.height * 0.5f},
      a.creative);
  p.text({r.x + margin, r.y + r.height * 0.68f, r.width - 2 * margin, r.height * 0.16f},
         a.creative.text, 64, kInk, true);
  if (!a.close) return;
  const LayoutRect c = rect_of(*a.close);
  const Vec2 centre = c.center();
  const float radius = std::min(c.width, c.height) / 2;
  p.circle(centre, radius, kCloseDisc);
  // Each arm tip lies about 0.59 of the radius from the centre (0.42 times the square root of 2),
  // which keeps the cross inside the disc.
  const float arm = radius * 0.42f, thickness = radius * 0.16f;
  p.line({centre.x - arm, centre.y - arm}, {centre.x + arm, centre.y + arm}, thickness,
         kCloseCross);
  p.line({centre.x + arm, centre.y - arm}, {centre.x - arm, centre.y + arm}, thickness,
         kCloseCross);
}

}  // namespace

void paint_adverts(Painter& painter, ImageCache& pictures, const std::vector<AdView>& adverts) {
  for (const AdView& a : adverts) {
    // Any kind other than full-screen is painted as a banner.
    if (a.kind == AdKind::FullScreen) {
      paint_full_screen(painter, pictures, a);
    } else {
      paint_banner(painter, pictures, a);
    }
  }
}

}  // namespace toydeck::platform
