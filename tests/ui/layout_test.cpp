// SPDX-License-Identifier: MIT
// Rects from anchors, offsets, position and scale, down the tree; what is left out.
#include "ui/layout.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/ui/scene_fixture.h"

namespace toydeck::platform {
namespace {

// Checks what lay_out writes for small scenes: a table of parent and child pairs pins the
// arithmetic, and the later tests pin the order of entries, the button and slider marks, and grids
// that pack their children. Each test builds objects through a SceneFixture, lays out from the
// scene's root, then finds entries by the object's address or by index. An object without an entry
// was left out, so absence becomes nullopt here and expect_near compares it as a result in its own
// right. The expected numbers rest on a root of 1080 by 1920 units.
std::optional<LayoutRect> rect_of(const Layout& layout, const SceneObject& o) {
  for (const LaidOutObject& l : layout)
    if (l.object == &o) return l.rect;
  return std::nullopt;
}

// Returns void because gtest's ASSERT macros return from the function they stand in. A mismatch in
// presence ends this helper before either optional is dereferenced, while the calling test carries
// on.
void expect_near(const std::optional<LayoutRect>& got, const std::optional<LayoutRect>& want) {
  ASSERT_EQ(got.has_value(), want.has_value());
  if (!want) return;
  EXPECT_NEAR(got->x, want->x, 1e-3);
  EXPECT_NEAR(got->y, want->y, 1e-3);
  EXPECT_NEAR(got->width, want->width, 1e-3);
  EXPECT_NEAR(got->height, want->height, 1e-3);
}

// One parent under the root with one child. A RectLayout reads as two anchor corners in fractions
// of the parent, then two offsets in units: anchors 0.25 to 0.75 across 1080 give x 270 and width
// 540.
struct Case {
  const char* name;
  RectLayout parent;
  Vec3 parent_scale;
  bool child_has_rect;
  RectLayout child;
  Vec3 child_position;
  Vec3 child_scale;
  std::optional<LayoutRect> want;  // the child's rect; nullopt: left out
};

// The default rect fills its parent, here the root, so offsets of 10 and -30 leave 1080 - 10 - 30
// = 1040 across.
const RectLayout kWhole{};

const std::optional<LayoutRect> kLeftOut;

// clang-format off
const Case kCases[] = {
  // name, parent rect, parent scale,
  //   child has a rect, child rect, child position, child scale, the child's rect
  {"anchors are fractions of the parent, y down", kWhole, {1, 1, 1},
   true, {{0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {0, 0}}, {}, {1, 1, 1},
   LayoutRect{270, 960, 540, 960}},
  {"offsets add to the anchored corners", kWhole, {1, 1, 1},
   true, {{0, 0}, {1, 1}, {10, 20}, {-30, -40}}, {}, {1, 1, 1}, LayoutRect{10, 20, 1040, 1860}},
  {"one anchor point and offsets make a box of its own size", kWhole, {1, 1, 1},
   true, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -50}, {100, 50}}, {}, {1, 1, 1},
   LayoutRect{440, 910, 200, 100}},
  {"nested: anchors in an offset parent", box(100, 200, 400, 300), {1, 1, 1},
   true, {{0.5f, 0}, {1, 0.5f}, {0, 0}, {0, 0}}, {}, {1, 1, 1}, LayoutRect{300, 200, 200, 150}},
  {"no rect takes the parent's", box(100, 200, 400, 300), {1, 1, 1},
   false, {}, {}, {1, 1, 1}, LayoutRect{100, 200, 400, 300}},
  {"position moves right and down", kWhole, {1, 1, 1},
   true, box(0, 0, 100, 100), {50, 70, 9}, {1, 1, 1}, LayoutRect{50, 70, 100, 100}},
  {"scale is about the centre; z plays no part", kWhole, {1, 1, 1},
   true, box(100, 100, 200, 100), {}, {0.5f, 2, 0}, LayoutRect{150, 50, 100, 200}},
  {"a scaled parent scales the child's offsets and position",
   box(0, 0, 400, 400), {0.5f, 0.5f, 1},
   true, box(40, 40, 40, 40), {20, 0, 0}, {1, 1, 1}, LayoutRect{130, 120, 20, 20}},
  {"a mirrored scale keeps its size", kWhole, {1, 1, 1},
   true, box(100, 100, 200, 100), {}, {-1, 1, 1}, LayoutRect{100, 100, 200, 100}},
  {"scale 0 on one axis hides", kWhole, {1, 1, 1},
   true, box(0, 0, 10, 10), {}, {1, 0, 1}, kLeftOut},
  {"a parent scaled to 0 hides its children", kWhole, {0, 0, 0},
   true, box(0, 0, 10, 10), {}, {1, 1, 1}, kLeftOut},
};
// clang-format on

TEST(Layout, RectsFromAnchorsOffsetsPositionAndScale) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, since the paths P and P/C are used again.
    SceneFixture f;
    SceneObject& parent = f.rect("P", c.parent);
    // Scale applies about the parent's centre and carries to the child: a 400 square at 0.5 covers
    // 100 to 300, so a child at offset 40 moved by 20 starts at 100 + 60 * 0.5 = 130 and is 20
    // wide.
    parent.set_local_scale(c.parent_scale);
    // Made with object(), since rect() would set has_rect and one case needs a child without it.
    SceneObject& child = f.object("P/C");
    child.edit_ui().has_rect = c.child_has_rect;
    child.edit_ui().rect = c.child;
    child.set_local_position(c.child_position);
    child.set_local_scale(c.child_scale);
    Layout layout;
    lay_out(f.scene().root(), layout);
    expect_near(rect_of(layout, child), c.want);
  }
}

TEST(Layout, SceneOrderOnlyWhatIsActiveAndReusesItsVector) {
  SceneFixture f;
  SceneObject& a = f.object("A");
  SceneObject& a1 = f.object("A/A1");
  f.object("Hidden", false);
  // Its own flag is on, so only the parent can be what keeps it out.
  SceneObject& below_hidden = f.object("Hidden/Child");
  SceneObject& b = f.object("B");
  Layout layout;
  lay_out(f.scene().root(), layout);
  // The root counts as an entry; each parent comes before its children, and siblings keep the
  // order they were made in.
  ASSERT_EQ(layout.size(), 4u);
  EXPECT_EQ(layout[0].object, &f.scene().root());
  EXPECT_EQ(layout[1].object, &a);
  EXPECT_EQ(layout[2].object, &a1);
  EXPECT_EQ(layout[3].object, &b);
  EXPECT_FALSE(rect_of(layout, below_hidden)) << "an inactive parent hides its children";

  const auto* storage = layout.data();
  // Passes the filled vector back in: the size must stay 4, so old entries are replaced and not
  // added to.
  lay_out(f.scene().root(), layout);
  EXPECT_EQ(layout.data(), storage) << "a steady frame lays out into the same storage";
  EXPECT_EQ(layout.size(), 4u);
}

TEST(Layout, MarksButtonsAndSliders) {
  SceneFixture f;
  f.button("Flagged", box(0, 0, 10, 10));
  SceneObject& with_action = f.object("WithAction");
  // No is_button flag is set here, so the action alone must earn the mark; it is never run.
  with_action.edit_ui().on_click.push_back(hide(with_action));
  Slider& s = f.slider("Slider", box(0, 0, 10, 10), 0, 1, 0);
  Layout layout;
  lay_out(f.scene().root(), layout);
  ASSERT_EQ(layout.size(), 4u);
  // Entry 0 is the root, so the three objects start at 1.
  EXPECT_TRUE(layout[1].is_button);
  EXPECT_TRUE(layout[2].is_button) << "a click action makes a button";
  EXPECT_FALSE(layout[3].is_button);
  EXPECT_EQ(layout[3].slider, &s);
}

// An arranged holder places its active children in the order they were switched on, and shrinks
// the cells when more are on than its grid holds: never one child over another.
TEST(Layout, ArrangedChildrenTakeCellsInTheOrderTheyWentIn) {
  SceneFixture f;
  SceneObject& holder = f.rect("Holder", box(100, 50, 400, 200));
  holder.edit_ui().arrange = {4, 2};  // cells of 100 x 100
  std::vector<SceneObject*> cards;
  for (int i = 0; i < 12; ++i) {
    // The rect is relative to the card's cell: 5 in from a cell at (100, 50) gives (105, 55), and
    // the next column is 100 further right.
    SceneObject& c = f.rect("Holder/C" + std::to_string(i), box(5, 5, 90, 90));
    c.set_active(false);
    cards.push_back(&c);
  }
  Scene& scene = f.install();
  Layout layout;
  // Lays out again on every call, so the rect reflects the latest set_active.
  auto place = [&](int i) {
    lay_out(scene.root(), layout);
    return rect_of(layout, *cards[std::size_t(i)]);
  };

  for (int i : {7, 2, 5}) cards[std::size_t(i)]->set_active(true);
  expect_near(place(7), LayoutRect{105, 55, 90, 90});
  expect_near(place(2), LayoutRect{205, 55, 90, 90});
  expect_near(place(5), LayoutRect{305, 55, 90, 90});
  cards[7]->set_active(true);  // already on: keeps its place
  expect_near(place(7), LayoutRect{105, 55, 90, 90});
  cards[7]->set_active(false);
  cards[7]->set_active(true);  // out and in again: last
  expect_near(place(2), LayoutRect{105, 55, 90, 90});
  expect_near(place(7), LayoutRect{305, 55, 90, 90});
  cards[7]->set_active(false);
  EXPECT_FALSE(place(7));

  // Cards 2 and 5 are still on and nothing goes off between rounds, so exactly `on` cards are lit:
  // 8 fill the 4 by 2 grid, 10 and 12 exceed it.
  for (int on : {8, 10, 12}) {
    for (int i = 0; i < on; ++i) cards[std::size_t(i)]->set_active(true);
    lay_out(scene.root(), layout);
    std::vector<LayoutRect> rects;
    for (int i = 0; i < on; ++i) rects.push_back(*rect_of(layout, *cards[std::size_t(i)]));
    for (std::size_t a = 0; a < rects.size(); ++a) {
      SCOPED_TRACE(std::to_string(on) + " on, card " + std::to_string(a));
      EXPECT_GE(rects[a].x, 100 - 1e-3);
      EXPECT_GE(rects[a].y, 50 - 1e-3);
      EXPECT_LE(rects[a].right(), 500 + 1e-3);
      EXPECT_LE(rects[a].bottom(), 250 + 1e-3);
      EXPECT_NEAR(rects[a].width / rects[a].height, 1, 1e-3) << "shrinks, keeping its shape";
      for (std::size_t b = 0; b < a; ++b) {
        // Touching edges count as apart. No tolerance is needed, as the gap of 10 between cards
        // only shrinks with them, to about 6.7 with 12 on.
        const bool apart = rects[a].x >= rects[b].right() || rects[b].x >= rects[a].right() ||
                           rects[a].y >= rects[b].bottom() || rects[b].y >= rects[a].bottom();
        EXPECT_TRUE(apart) << "over card " << b;
      }
    }
  }
  // Six columns and three rows make cells of 400 / 6 = 200 / 3 = 66.7 instead of 100, so a 90 card
  // becomes 60.
  EXPECT_NEAR(place(0)->width, 90 * 2.0 / 3, 1e-3) << "12 on: three rows of six";
}

}  // namespace
}  // namespace toydeck::platform
