// SPDX-License-Identifier: MIT
// The window draws only when a frame would look different: every kind of visible change is
// noticed, and a frame in which nothing visible changed is not drawn.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation_player.h"
#include "platform/sdl/snapshot.h"
#include "tests/ui/scene_fixture.h"

namespace toydeck::platform {
namespace {

struct Change {
  const char* what;
  std::function<void(Scene&, std::vector<AdView>&)> make;
};

TEST(Redraw, NoticesEveryVisibleChangeAndNothingElse) {
  const std::vector<Change> changes = {
      {"own flag", [](Scene& s, auto&) { s.find("Panel/Card")->set_active(false); }},
      {"flag of a parent", [](Scene& s, auto&) { s.find("Panel")->set_active(false); }},
      {"position", [](Scene& s, auto&) { s.find("Panel/Card")->local_position.x += 1; }},
      {"scale",
       [](Scene& s, auto&) {
         s.find("Panel")->set_local_scale({1.1f, 1, 1});
       }},
      {"fill colour", [](Scene& s, auto&) { s.find("Panel/Card")->ui.color.g = 1; }},
      {"alpha", [](Scene& s, auto&) { s.find("Panel/Card")->ui.color.a = 128; }},
      {"text", [](Scene& s, auto&) { s.find("Panel/Label")->ui.text = "Ready?"; }},
      {"text colour", [](Scene& s, auto&) { s.find("Panel/Label")->ui.text_color.r = 9; }},
      {"font size", [](Scene& s, auto&) { s.find("Panel/Label")->ui.font_size = 41; }},
      {"picture", [](Scene& s, auto&) { s.find("Panel/Card")->ui.image = "x.png"; }},
      {"slider value",
       [](Scene& s, auto&) { s.find("Slider")->component<Slider>()->set_value(0.75f); }},
      {"an advert comes up",
       [](Scene&, std::vector<AdView>& ads) {
         ads.push_back({AdKind::Banner, 1, {700, 1800, 320, 50}, {}, {"Belt", "Try it", ""}});
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    SceneFixture f;
    f.rect("Panel", box(0, 0, 1080, 1920));
    f.filled("Panel/Card", box(100, 100, 300, 400), {200, 0, 0, 255}, 12);
    f.rect("Panel/Label", box(100, 600, 600, 100)).ui.text = "Ready";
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
    EXPECT_FALSE(r.lay_out(&scene, ads));
    scene.find("Logic")->set_active(false);
    scene.find("Panel/Label")->ui.on_click.clear();
    EXPECT_FALSE(r.lay_out(&scene, ads)) << "invisible changes draw nothing";

    change.make(scene, ads);
    EXPECT_TRUE(r.lay_out(&scene, ads));
    EXPECT_TRUE(r.lay_out(&scene, ads)) << "still differs from what is on screen until drawn";
    r.paint(ads);
    EXPECT_FALSE(r.lay_out(&scene, ads));
  }
}

TEST(Redraw, TheButtonBeingPressedIsAChange) {
  SceneFixture f;
  SceneObject& b = f.button("Button", box(0, 0, 200, 200));
  b.ui.has_fill = true;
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
