// SPDX-License-Identifier: MIT
// Redrawing only the changed area: which area a change makes, and that a frame drawn in part
// has the same pixels as the same frame drawn whole. Drawing only what shows: an object wholly
// under an opaque fill is not drawn, and the frame looks as if it were.
#include "ui/damage.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>

#include "platform/sdl/snapshot.h"
#include "tests/ui/scene_fixture.h"

namespace toydeck::platform {
namespace {

TEST(Damage, CoversBothPlacesOfWhatChangedCameOrWent) {
  const SceneObject* a = reinterpret_cast<const SceneObject*>(0x10);
  const SceneObject* b = reinterpret_cast<const SceneObject*>(0x20);
  const SceneObject* c = reinterpret_cast<const SceneObject*>(0x30);
  const DrawnItem a1{a, 1, {0, 0, 10, 10}}, b1{b, 1, {100, 100, 10, 10}}, c1{c, 1, {50, 0, 5, 5}};
  const DrawnItem b2{b, 2, {120, 100, 10, 10}};
  struct Case {
    const char* what;
    std::vector<DrawnItem> before, after;
    std::optional<LayoutRect> area;
  };
  const std::vector<Case> cases = {
      {"nothing changed", {a1, b1}, {a1, b1}, std::nullopt},
      {"one moved", {a1, b1}, {a1, b2}, LayoutRect{100, 100, 30, 10}},
      {"one appeared", {a1, b1}, {a1, c1, b1}, LayoutRect{50, 0, 5, 5}},
      {"one went", {a1, c1, b1}, {a1, b1}, LayoutRect{50, 0, 5, 5}},
      {"one went, another moved", {a1, c1, b1}, {a1, b2}, LayoutRect{50, 0, 80, 110}},
      {"drawn in another order", {a1, b1}, {b1, a1}, LayoutRect{0, 0, 10, 10}},
      {"all went", {a1}, {}, LayoutRect{0, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(damaged_area(c.before, c.after), c.area);
  }
}

bool same_pixels(SDL_Surface* x, SDL_Surface* y) {
  if (x->h != y->h || x->pitch != y->pitch) return false;
  return std::memcmp(x->pixels, y->pixels, std::size_t(x->h) * std::size_t(x->pitch)) == 0;
}

TEST(Damage, AFrameDrawnInPartLooksAsDrawnWhole) {
  const std::vector<std::pair<const char*, std::function<void(Scene&)>>> changes = {
      {"a card fades", [](Scene& s) { s.find("Card")->edit_ui().color.a = 90; }},
      {"a card moves over another",
       [](Scene& s) {
         s.find("Card")->set_local_position({150, 0, 0});
       }},
      {"a label changes",
       [](Scene& s) { s.find("Other/Label")->edit_ui().text = "A longer line now"; }},
      {"a card hides", [](Scene& s) { s.find("Other")->set_active(false); }},
      {"the slider moves",
       [](Scene& s) { s.find("Slider")->component<Slider>()->set_value(0.9f); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    SceneFixture f;
    f.filled("Card", box(100, 100, 300, 300), {200, 40, 40, 255}, 30);
    f.filled("Other", box(380, 200, 300, 300), {40, 160, 60, 200}, 10);
    f.rect("Other/Label", box(0, 100, 300, 100)).edit_ui().text = "Label";
    f.slider("Slider", box(100, 1600, 800, 80), 0, 1, 0.2f);
    Scene& scene = f.install();
    std::string error;
    auto in_part = Snapshotter::create({}, error);
    auto whole = Snapshotter::create({}, error);
    ASSERT_TRUE(in_part && whole) << error;
    in_part->draw(&scene, {});
    change(scene);
    ASSERT_TRUE(in_part->renderer().lay_out(&scene, {}));
    in_part->renderer().paint({}, nullptr, /*whole=*/false);
    EXPECT_LT(in_part->renderer().objects_drawn(), 5u) << "drawn in part";
    whole->draw(&scene, {});
    EXPECT_TRUE(same_pixels(in_part->surface(), whole->surface()));
  }
}

// Under an opaque panel with rounded corners, drawn after them: only the object wholly inside
// its solid part is left out. One in a rounded corner, one reaching past its edge and one under
// a see-through panel are drawn. The frame is the one drawn with the hidden object switched off.
TEST(Damage, AnObjectWhollyUnderAnOpaqueFillIsNotDrawn) {
  const auto build = [](SceneFixture& f) {
    f.filled("Inside", box(200, 200, 100, 100), {200, 40, 40, 255});
    f.filled("InACorner", box(104, 104, 24, 24), {40, 40, 200, 255});
    f.filled("Across", box(650, 300, 100, 100), {40, 200, 40, 255});
    f.filled("Behind", box(150, 850, 50, 50), {200, 200, 40, 255});
    f.filled("Panel", box(100, 100, 600, 600), {30, 30, 30, 255}, 40);
    f.filled("Glass", box(100, 800, 400, 300), {30, 30, 30, 200});
  };
  std::string error;
  SceneFixture culled, reference;
  build(culled);
  build(reference);
  Scene& scene = culled.install();
  Scene& without = reference.install();
  without.find("Inside")->set_active(false);
  auto a = Snapshotter::create({}, error);
  auto b = Snapshotter::create({}, error);
  ASSERT_TRUE(a && b) << error;
  a->draw(&scene, {});
  b->draw(&without, {});
  EXPECT_EQ(a->renderer().objects_drawn(), 5u) << "all but Inside";
  EXPECT_EQ(b->renderer().objects_drawn(), 5u);
  EXPECT_TRUE(same_pixels(a->surface(), b->surface()));
}

}  // namespace
}  // namespace toydeck::platform
