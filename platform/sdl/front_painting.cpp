// SPDX-License-Identifier: MIT
#include "platform/sdl/front_painting.h"

#include <cctype>
#include <string>

#include "platform/sdl/painter.h"
#include "ui/key_input.h"

namespace toydeck::platform {

namespace {

// Paints the search overlay and the key list as layers of rounded fills and centred text, in
// layout units that Painter turns into pixels. Later calls cover earlier ones, so frames come
// before faces and faces before text. The search takes its field, panel and row rectangles from
// the view it is given, while the key list works out its own panel on a 1080 x 1920 layout.
constexpr Color kPanel{11, 15, 28, 242}, kFieldFace{11, 15, 28, 255}, kRing{63, 224, 255, 255};
constexpr Color kWhite{255, 255, 255, 255}, kDim{143, 162, 208, 255}, kGold{255, 210, 63, 255};
constexpr Color kCaption{0, 0, 0, 90};

// A negative `by` grows the rectangle instead, which is how the frames are made.
LayoutRect inset(const LayoutRect& r, float by) {
  return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

// "final-attack" as the cards caption it: "FINAL ATTACK".
std::string caption_of(std::string kind) {
  // The cast matters: std::toupper is undefined for a negative char.
  for (char& c : kind) c = c == '-' ? ' ' : char(std::toupper(static_cast<unsigned char>(c)));
  return kind;
}

}  // namespace

void paint_search(Painter& painter, const SearchView& s) {
  if (!s.shown) return;
  const float radius = s.field.height / 2;
  painter.fill(s.field, s.focused ? kRing : kDim, radius);
  // Taking 5 off the radius as well keeps the ring evenly wide round the ends: a field 100 high
  // has radius 50, its face is 90 high with radius 45.
  painter.fill(inset(s.field, 5), kFieldFace, radius - 5);
  std::string line = s.text + s.composing + (s.focused ? "\u258f" : "");
  const bool hint = s.text.empty() && s.composing.empty();
  if (hint) line = s.focused ? "\u258f code or name" : "";
  painter.text(inset(s.field, 10), line, hint ? 28 : 34, hint ? kDim : kWhite, false);

  // A panel without height means no rows: typed text then gets a one-line note under the field,
  // with `elsewhere` replacing the "no match" wording.
  if (s.panel.height <= 0) {
    if (!s.text.empty()) {
      const LayoutRect none{s.panel.x, s.field.bottom() + 8, s.panel.width, 96};
      painter.fill(none, kPanel, 24);
      painter.text(none,
                   s.elsewhere.empty() ? "No card matches \u201c" + s.text + "\u201d" : s.elsewhere,
                   32, s.elsewhere.empty() ? kDim : kGold, false);
    }
    return;
  }
  painter.fill(s.panel, kPanel, 24);
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    const SearchResultRow& row = s.rows[i];
    const LayoutRect& r = row.rect;
    // Painted before the row, so only a 6-unit white border stays visible.
    if (i == s.selected && s.focused) painter.fill(inset(r, -6), kWhite, 24);
    painter.fill(r, row.color, 20);
    painter.text({r.x, r.y, 200, r.height}, row.code, 34, kWhite, true);
    // In a row 1000 wide the code takes 0 to 200, the name 200 to 720 and the kind's pill 730 to
    // 980.
    painter.text({r.x + 200, r.y, r.width - 480, r.height}, row.name, 34, kWhite, false);
    const LayoutRect kind{r.right() - 270, r.y + 22, 250, r.height - 44};
    painter.fill(kind, kCaption, kind.height / 2);
    painter.text(kind, caption_of(row.kind), 20, kWhite, true);
  }
  if (s.more > 0 || s.before > 0) {
    // Rows must not be empty when either count is above zero, since back() needs an element.
    const SearchResultRow& last = s.rows.back();
    const LayoutRect r{last.rect.x, last.rect.bottom() + 8, last.rect.width, 96};
    painter.text(r,
                 std::to_string(s.before) + " above, " + std::to_string(s.more) +
                     " below: \u2191 \u2193, the wheel or a drag to scroll",
                 30, kDim, false);
  }
  if (!s.message.empty()) {  // what the last choice did, at the field's right end
    const LayoutRect r{s.field.right() - 300, s.field.y + 10, 280, s.field.height - 20};
    painter.fill(r, kGold, r.height / 2);
    painter.text(r, "\u2713 " + s.message, 32, kFieldFace, true);
  }
}

void paint_key_help(Painter& painter) {
  constexpr float kRow = 96, kWidth = 1000, kTitle = 110;
  // With 10 rows this is 110 + 960 + 40 = 1110, which puts the panel's top at 405.
  const float height = kTitle + kRow * float(kKeyHelp.size()) + 40;
  const LayoutRect panel{(1080 - kWidth) / 2, (1920 - height) / 2, kWidth, height};
  painter.fill(inset(panel, -4), kRing, 34);
  painter.fill(panel, {11, 15, 28, 250}, 30);
  painter.text({panel.x, panel.y + 20, panel.width, 80}, "Keys", 52, kGold, true);
  float y = panel.y + kTitle;
  for (const KeyHelpRow& row : kKeyHelp) {
    painter.fill({panel.x + 30, y + 10, 280, kRow - 20}, {46, 58, 92, 255}, 20);
    painter.text({panel.x + 30, y + 10, 280, kRow - 20}, row.keys, 26, kWhite, true);
    painter.text({panel.x + 330, y, panel.width - 360, kRow}, row.action, 27, kWhite, false);
    y += kRow;
  }
}

}  // namespace toydeck::platform
