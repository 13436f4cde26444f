// SPDX-License-Identifier: MIT
// The window draws only when a frame would look different: every kind of visible change is
// noticed, and a frame in which nothing visible changed is not drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>

#include "engine/animation_player.h"
#include "platform/sdl/snapshot.h"
#include "tests/ui/scene_fixture.h"

namespace toydeck::platform {
namespace {

// A change gets both the scene and the list of adverts, because a frame is made from the two and
// either may differ.
struct Change {
  const char* what;
  std::function<void(Scene&, std::vector<AdView>&)> make;
};

TEST(Redraw, NoticesEveryVisibleChangeAndNothingElse) {
  const std::vector<Change> changes = {
      {"own flag", [](Scene& s, auto&) { s.find("Panel/Card")->set_active(false); }},
      {"flag of a parent", [](Scene& s, auto&) { s.find("Panel")->set_active(false); }},
      {"position",
       [](Scene& s, auto&) {
         SceneObject& card = *s.find("Panel/Card");
         card.set_local_position({card.local_position.x + 1, 0, 0});
       }},
      {"scale",
       [](Scene& s, auto&) {
         s.find("Panel")->set_local_scale({1.1f, 1, 1});
       }},
      {"fill colour", [](Scene& s, auto&) { s.find("Panel/Card")->edit_ui().color.g = 1; }},
      {"alpha", [](Scene& s, auto&) { s.find("Panel/Card")->edit_ui().color.a = 128; }},
      {"text", [](Scene& s, auto&) { s.find("Panel/Label")->edit_ui().text = "Ready?"; }},
      {"text colour", [](Scene& s, auto&) { s.find("Panel/Label")->edit_ui().text_color.r = 9; }},
      {"font size", [](Scene& s, auto&) { s.find("Panel/Label")->edit_ui().font_size = 41; }},
      {"picture", [](Scene& s, auto&) { s.find("Panel/Card")->edit_ui().image = "x.png"; }},
      {"slider value",
       [](Scene& s, auto&) { s.find("Slider")->component<Slider>()->set_value(0.75f); }},
      {"an advert comes up",
       [](Scene&, std::vector<AdView>& ads) {
         // Adverts reach the renderer as an argument of lay_out and paint, not through the scene,
         // so this change leaves the scene as it was.
         ads.push_back({AdKind::Banner, 1, {700, 1800, 320, 50}, {}, {"Belt", "Try it", ""}});
       }},
  };
  // Each change starts from a new scene and a new renderer, so a change that goes unnoticed cannot
  // be hidden by the one before it.
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    SceneFixture f;
    f.rect("Panel", box(0, 0, 1080, 1920));
    f.filled("Panel/Card", box(100, 100, 300, 400), {200, 0, 0, 255}, 12);
    f.rect("Panel/Label", box(100, 600, 600, 100)).edit_ui().text = "Ready";
    f.slider("Slider", box(100, 1500, 800, 80), 0, 1, 0.5f);
    f.object("Logic");  // not drawn: its changes are not visible
    Scene& scene = f.install();
    std::string error;
    auto snap = Snapshotter::create({}, error);
    ASSERT_TRUE(snap) << error;
    Renderer& r = snap->renderer();
    std::vector<AdView> ads;

    EXPECT_TRUE(r.lay_out(&scene, ads)) << "nothing was drawn yet";
    r.paint(ads);
    // Painting makes the current layout the one to compare with, so the same scene laid out again
    // reports no difference.
    EXPECT_FALSE(r.lay_out(&scene, ads));
    scene.find("Logic")->set_active(false);
    // The visible changes go through edit_ui() as well, so merely asking for it must not count as
    // a change; what is drawn has to differ.
    scene.find("Panel/Label")->edit_ui().on_click.clear();
    EXPECT_FALSE(r.lay_out(&scene, ads)) << "invisible changes draw nothing";

    change.make(scene, ads);
    EXPECT_TRUE(r.lay_out(&scene, ads));
    // The comparison is with the last painted frame, not with the last layout. If lay_out took its
    // own result as the new reference, a change laid out but not yet painted would be lost.
    EXPECT_TRUE(r.lay_out(&scene, ads)) << "still differs from what is on screen until drawn";
    r.paint(ads);
    EXPECT_FALSE(r.lay_out(&scene, ads));
  }
}

// The pressed button is an argument of lay_out and paint, and the scene itself stays the same
// throughout. Pressing must be noticed once, holding must not be, and letting go (nullptr after a
// frame painted with the button) must be noticed again.
TEST(Redraw, TheButtonBeingPressedIsAChange) {
  SceneFixture f;
  SceneObject& b = f.button("Button", box(0, 0, 200, 200));
  b.edit_ui().has_fill = true;
  Scene& scene = f.install();
  std::string error;
  auto snap = Snapshotter::create({}, error);
  ASSERT_TRUE(snap) << error;
  snap->draw(&scene, {});
  EXPECT_TRUE(snap->renderer().lay_out(&scene, {}, &b));
  snap->renderer().paint({}, &b);
  EXPECT_FALSE(snap->renderer().lay_out(&scene, {}, &b));
  EXPECT_TRUE(snap->renderer().lay_out(&scene, {}, nullptr));
}

// Compares row by row over the visible width, four bytes to a pixel, so padding at the end of a
// row does not matter and the pitches may differ. Only the size of the first surface is read, so
// both must be equally large.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                    static_cast<const char*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4))
      return false;
  return true;
}

// A window's renderer keeps the layout and what each object looks like from frame to frame, and
// redraws only the part that changed: after each change in turn, one of each kind, its frame is
// the one a renderer that never drew before makes.
TEST(Redraw, AKeptFrameIsTheFrameDrawnAfresh) {
  SceneFixture f;
  f.filled("Panel", box(40, 40, 1000, 1000), {230, 230, 220, 255}, 16);
  f.filled("Panel/Card", box(100, 100, 300, 400), {200, 0, 0, 255}, 12);
  f.filled("Panel/Card/Badge", box(10, 10, 80, 80), {0, 0, 200, 255});
  f.rect("Panel/Label", box(100, 600, 600, 100)).edit_ui().text = "Ready";
  f.slider("Slider", box(100, 1500, 800, 80), 0, 1, 0.5f);
  SceneObject& hidden = f.filled("Later", box(600, 1200, 300, 200), {0, 160, 0, 255});
  Scene& scene = f.install();
  // Switched off before the first frame, so that its later appearance falls on an area where the
  // kept renderer has never drawn it.
  hidden.set_active(false);
  // The changes add up on one scene, so their order matters: the badge gets its new colour while
  // it still shows and is switched off two steps later. An error left in the kept frame by one
  // step can also show up in the comparisons after it.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a card moves",
       [&] {
         scene.find("Panel/Card")->set_local_position({50, 20, 0});
       }},
      {"a text", [&] { scene.find("Panel/Label")->edit_ui().text = "Steady now"; }},
      {"a colour",
       [&] {
         scene.find("Panel/Card/Badge")->edit_ui().color = {250, 200, 0, 255};
       }},
      {"an object comes on", [&] { hidden.set_active(true); }},
      {"an object goes off", [&] { scene.find("Panel/Card/Badge")->set_active(false); }},
      {"the parent scales",
       [&] {
         scene.find("Panel")->set_local_scale({0.8f, 0.9f, 1});
       }},
      {"the slider", [&] { scene.find("Slider")->component<Slider>()->set_value(0.1f); }},
  };
  std::string error;
  auto kept = Snapshotter::create({}, error);
  ASSERT_TRUE(kept) << error;
  kept->draw(&scene, {});
  for (const auto& [what, change] : changes) {
    change();
    ASSERT_TRUE(kept->renderer().lay_out(&scene, {})) << what;
    // The last argument asks for the changed part only. A whole repaint here would make the two
    // frames equal without testing the kept pixels.
    kept->renderer().paint({}, nullptr, false);
    // A new renderer for every step has no earlier layout or pixels to reuse, so its frame can
    // serve as the reference.
    auto fresh = Snapshotter::create({}, error);
    ASSERT_TRUE(fresh) << error;
    fresh->draw(&scene, {});
    EXPECT_TRUE(same_pixels(kept->surface(), fresh->surface())) << "after " << what;
  }
}

// Requests are not counted: two made before a take are answered by one true, and the next take is
// false again.
TEST(Redraw, ARequestIsTakenOnce) {
  RedrawRequest redraw;
  EXPECT_FALSE(redraw.take());
  redraw.request();
  redraw.request();
  EXPECT_TRUE(redraw.take());
  EXPECT_FALSE(redraw.take());
}

}  // namespace
}  // namespace toydeck::platform
