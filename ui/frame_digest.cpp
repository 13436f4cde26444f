// SPDX-License-Identifier: MIT
#include "ui/frame_digest.h"

#include <bit>
#include <functional>
#include <string_view>

#include "engine/object.h"
#include "engine/slider.h"

namespace toydeck::platform {

namespace {

// Each part is mixed in by multiply and rotate, so that order and position count.
class Digest {
 public:
  // The multiplier is odd, so no step loses state: two digests that differ stay different while
  // the same values follow. The rotation brings high bits down, where the next multiply can spread
  // them again.
  void add(std::uint64_t v) { h_ = std::rotl((h_ ^ v) * 0x9e3779b97f4a7c15ull, 31); }
  // Compares exact bits, so even the smallest move counts, and 0.0 and -0.0 differ.
  void add(float v) { add(std::uint64_t{std::bit_cast<std::uint32_t>(v)}); }
  void add(bool v) { add(std::uint64_t{v}); }
  void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  // Channels sit eight bits apart: r 1, g 2, b 3, a 4 gives 0x04030201.
  void add(Color c) {
    add(std::uint64_t{c.r} | std::uint64_t{c.g} << 8 | std::uint64_t{c.b} << 16 |
        std::uint64_t{c.a} << 24);
  }
  // The length goes in even for an empty string, so picture "a" without text differs from text "a"
  // without picture. std::hash may vary between builds, so digests are for comparing within one
  // run, not for storing.
  void add(std::string_view s) {
    add(std::uint64_t{s.size()});
    if (!s.empty()) add(std::uint64_t{std::hash<std::string_view>{}(s)});
  }
  void add(const LayoutRect& r) { add(r.x), add(r.y), add(r.width), add(r.height); }
  void add(const AdRect& r) { add(r.x), add(r.y), add(r.width), add(r.height); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0x243f6a8885a308d3ull;
};

}  // namespace

bool draws_something(const LaidOutObject& o) {
  const UiData& ui = o.object->ui;
  return ui.has_fill || !ui.image.empty() || !ui.text.empty() || o.slider;
}

std::uint64_t look_of(const LaidOutObject& o, bool pressed) {
  const UiData& ui = o.object->ui;
  Digest d;
  d.add(o.rect), d.add(o.scale.x), d.add(o.scale.y);
  d.add(pressed);
  d.add(ui.has_fill);
  // Colour and radius count only with a fill; changing them on an object without one leaves the
  // digest alone.
  if (ui.has_fill) d.add(ui.color), d.add(ui.corner_radius);
  d.add(std::string_view(ui.image));
  // Needed apart from the fill above, which may be absent while the picture's alpha changes.
  if (!ui.image.empty()) d.add(ui.color.a);
  d.add(std::string_view(ui.text));
  if (!ui.text.empty()) d.add(ui.font_size), d.add(ui.text_color), d.add(ui.bold);
  if (o.slider) {
    d.add(o.slider->value()), d.add(o.slider->min), d.add(o.slider->max);
    d.add(ui.track_color), d.add(ui.knob_color);
  }
  return d.value();
}

std::uint64_t overlay_digest(const std::vector<AdView>& adverts, OutputSize output) {
  Digest d;
  d.add(output.width), d.add(output.height);
  d.add(std::uint64_t{adverts.size()});
  for (const AdView& a : adverts) {
    d.add(static_cast<int>(a.kind)), d.add(static_cast<int>(a.handle));
    d.add(a.rect);
    // Mixed in before the optional rect, so gaining or losing it changes the digest.
    d.add(a.close.has_value());
    if (a.close) d.add(*a.close);
    d.add(std::string_view(a.creative.text)), d.add(std::string_view(a.creative.picture));
  }
  return d.value();
}

}  // namespace toydeck::platform
