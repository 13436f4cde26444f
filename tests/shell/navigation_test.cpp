// SPDX-License-Identifier: MIT
// Moving between scenes: a button's delayed load, the Back key to the menu and out of the app.
#include "shell/navigation.h"
#include "tests/shell/shell_fixture.h"

namespace toydeck::shell {
namespace {

class Navigation : public ShellTest {
 protected:
  Navigation() {
    for (const char* name : {"Belt", "Gun"}) runtime.add_scene(name, scene_with({}));
    runtime.add_scene("Menu", scene_with({"Backtomenu", "Quitapp"}));
  }
  // (frame, name) of every scene that started.
  std::vector<std::pair<std::int64_t, std::string>> scenes() const {
    std::vector<std::pair<std::int64_t, std::string>> out;
    for (const TraceEvent* e : trace.of("scene"))
      out.emplace_back(e->frame, e->data["name"].get<std::string>());
    return out;
  }
};

TEST_F(Navigation, LoadSceneReplacesTheSceneHalfASecondLater) {
  SceneBuilder b(runtime, "Menu");
  auto& loader = b.add<Loadscene>("Buttons");
  b.install();
  press(loader, "LoadScene", "Belt");
  run_until(29);
  EXPECT_EQ(runtime.scene()->name(), "Menu");
  run_until(30);  // 0.5 s
  EXPECT_EQ(runtime.scene()->name(), "Belt");
  EXPECT_TRUE(error_details().empty());
}

TEST_F(Navigation, TwoLoadsATenthApartTheFirstWinsAndTheSecondEndsWithItsScene) {
  SceneBuilder b(runtime, "Menu");
  auto& loader = b.add<Loadscene>("Buttons");
  b.install();
  press(loader, "LoadScene", "Belt");
  run_until(5);
  press(loader, "LoadScene", "Gun");  // frame 6, 0.1 s later
  run_until(120);
  EXPECT_EQ(scenes(),
            (std::vector<std::pair<std::int64_t, std::string>>{{0, "Menu"}, {30, "Belt"}}));
}

TEST_F(Navigation, BackHeldDownLoadsTheMenuOnceThenQuitsOnceFromIt) {
  runtime.add_scene("Belt", scene_with({"Backtomenu"}));
  runtime.load_scene("Belt");
  run_until(9);
  runtime.press_key(Key::Escape);  // goes down in frame 10 and stays down
  run_until(100);
  // The menu's Quitapp starts the frame after the press: the same press does not quit.
  EXPECT_EQ(scenes(),
            (std::vector<std::pair<std::int64_t, std::string>>{{0, "Belt"}, {10, "Menu"}}));
  EXPECT_FALSE(runtime.quit_requested());

  runtime.press_key(Key::Escape);
  run_until(200);
  ASSERT_EQ(trace.of("quit").size(), 1u);
  EXPECT_EQ(trace.of("quit")[0]->frame, 101);
  EXPECT_EQ(scenes().size(), 3u);  // the menu's own Backtomenu reloaded it in the same frame
  EXPECT_EQ(scenes().back(), (std::pair<std::int64_t, std::string>{101, "Menu"}));
}

TEST_F(Navigation, BackInTheMenuReloadsTheMenu) {
  runtime.add_scene("Menu", scene_with({"Backtomenu"}));
  runtime.load_scene("Menu");
  run_until(4);
  runtime.press_key(Key::Escape);
  run_until(60);
  EXPECT_EQ(scenes(),
            (std::vector<std::pair<std::int64_t, std::string>>{{0, "Menu"}, {5, "Menu"}}));
}

}  // namespace
}  // namespace toydeck::shell
