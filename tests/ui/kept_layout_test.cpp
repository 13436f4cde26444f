// SPDX-License-Identifier: MIT
// The layout kept from frame to frame equals a whole layout after every kind of change, alone and
// one after another, and an update with nothing changed lays out nothing.
#include "ui/layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/ui/scene_fixture.h"

namespace toydeck::platform {
namespace {

// A panel with a label and a card, a grid of four slots (one off), a paged holder, a slider and,
// off, a panel with a child: each kind of object the layout treats apart.
struct Fixture : SceneFixture {
  // Builds the scene, installs it, and only then switches Slot2 and Later off, because `at` finds
  // objects through `installed`, which is null until that point.
  Fixture() {
    filled("Panel", box(100, 100, 800, 600), {200, 200, 200, 255});
    rect("Panel/Label", box(10, 10, 300, 50)).edit_ui().text = "Ready";
    filled("Panel/Card", box(400, 100, 200, 300), {20, 40, 200, 255});
    filled("Panel/Card/Corner", box(0, 0, 20, 20), {255, 0, 0, 255});
    rect("Grid", box(0, 800, 800, 400)).edit_ui().arrange = {2, 2};
    for (int i = 0; i < 4; ++i)
      filled("Grid/Slot" + std::to_string(i), box(5, 5, 90, 90), {0, 200, 0, 255});
    SceneObject& pages = rect("Pages", box(0, 1300, 500, 300));
    pages.edit_ui().arrange = {1, 1, true, 0};
    // Three pages, so that a change can turn the holder to page 2 and a later step back to 0.
    for (int i = 0; i < 3; ++i) filled("Pages/P" + std::to_string(i), box(0, 0, 100, 100), {});
    slider("Volume", box(600, 1300, 400, 60), 0, 1, 0.5f);
    filled("Later", box(0, 1700, 300, 100), {9, 9, 9, 255});
    object("Later/Inside").edit_ui().text = "inside";
    installed = &install();
    at("Grid/Slot2").set_active(false);
    at("Later").set_active(false);
  }
  // `path` must name an object of the installed scene: the result of the search is dereferenced
  // without a check.
  SceneObject& at(const char* path) { return *installed->find(path); }
  SceneObject& root() { return installed->root(); }
  Scene* installed = nullptr;
};

// Lays the same tree out from nothing and takes that as the right answer for each entry of `kept`.
// The order of entries counts, as they are compared index by index. `after` says in a failure
// which changes led there.
void expect_same(const Layout& kept, SceneObject& root, const std::string& after) {
  Layout whole;
  lay_out(root, whole);
  // Ends the comparison when the sizes differ, since the loop indexes `kept` by the size of
  // `whole` and could run past its end.
  ASSERT_EQ(kept.size(), whole.size()) << after;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const LaidOutObject &k = kept[i], &w = whole[i];
    EXPECT_EQ(k.object, w.object) << after << ", entry " << i;
    EXPECT_EQ(k.rect, w.rect) << after << ", " << w.object->path();
    EXPECT_EQ(k.scale, w.scale) << after << ", " << w.object->path();
    EXPECT_EQ(k.slider, w.slider) << after << ", " << w.object->path();
    EXPECT_EQ(k.is_button, w.is_button) << after << ", " << w.object->path();
  }
}

// One edit to the fixture's scene and the words that name it in a failure. An edit reaches its
// objects by path, so the same list serves a new fixture for each change and one fixture that
// takes them all.
struct Change {
  const char* name;
  std::function<void(Fixture&)> apply;
};

const Change kChanges[] = {
    {"a card moves",
     [](Fixture& f) {
       // Corner is a child of the card, so its place on screen has to follow although nothing is
       // written to it.
       f.at("Panel/Card").set_local_position({30, -20, 0});
     }},
    {"a card scales",
     [](Fixture& f) {
       f.at("Panel/Card").set_local_scale({2, 0.5f, 1});
     }},
    {"a card scales to nothing",
     [](Fixture& f) {
       // Zero along one axis is enough to leave the card without any area.
       f.at("Panel/Card").set_local_scale({0, 1, 1});
     }},
    {"a label's text", [](Fixture& f) { f.at("Panel/Label").edit_ui().text = "Set"; }},
    {"a card's colour",
     [](Fixture& f) {
       f.at("Panel/Card").edit_ui().color = {1, 2, 3, 4};
     }},
    {"a card's rect", [](Fixture& f) { f.at("Panel/Card").edit_ui().rect = box(0, 0, 50, 50); }},
    {"a card becomes a button",
     [](Fixture& f) { f.at("Panel/Card").edit_ui().on_click.push_back(hide(f.at("Panel"))); }},
    {"a card goes off", [](Fixture& f) { f.at("Panel/Card").set_active(false); }},
    {"the parent moves",
     [](Fixture& f) {
       f.at("Panel").set_local_position({-50, 70, 0});
     }},
    {"the parent scales",
     [](Fixture& f) {
       f.at("Panel").set_local_scale({1.5f, 1.5f, 1});
     }},
    {"the parent goes off", [](Fixture& f) { f.at("Panel").set_active(false); }},
    {"a grid slot comes on last", [](Fixture& f) { f.at("Grid/Slot2").set_active(true); }},
    {"a grid slot goes off", [](Fixture& f) { f.at("Grid/Slot0").set_active(false); }},
    {"the page turns", [](Fixture& f) { f.at("Pages").edit_ui().arrange.page = 2; }},
    {"the slider moves", [](Fixture& f) { f.at("Volume").component<Slider>()->set_value(0.9f); }},
    {"a subtree comes on", [](Fixture& f) { f.at("Later").set_active(true); }},
    {"an object is added",
     [](Fixture& f) {
       // Run alone, this adds to a Panel that is on. Run after the others it adds to a Panel
       // already switched off, so the same change is also tried out of sight.
       SceneObject& added = f.installed->add_object(&f.at("Panel"), "New");
       added.edit_ui().has_rect = true;
       added.edit_ui().rect = box(0, 0, 5, 5);
     }},
};

TEST(KeptLayout, EachChangeLaysOutAsAWholeLayoutDoes) {
  for (const Change& c : kChanges) {
    // A new scene and a new kept layout for each change, so that a failure belongs to that change
    // alone.
    Fixture f;
    KeptLayout kept;
    // The first update has nothing kept to go by, so it must report work.
    EXPECT_TRUE(kept.update(f.root()));
    c.apply(f);
    kept.update(f.root());
    expect_same(kept.layout(), f.root(), c.name);
  }
}

// Spans move and memos go stale when earlier objects come and go; each change on top of the
// others must still find the layout before it right.
TEST(KeptLayout, ChangesOneAfterAnotherStayRight) {
  Fixture f;
  KeptLayout kept;
  kept.update(f.root());
  // Grows to "a card moves, then a card scales, ..." so that a failure shows the whole sequence
  // that led to it.
  std::string after;
  for (const Change& c : kChanges) {
    c.apply(f);
    after += std::string(after.empty() ? "" : ", then ") + c.name;
    kept.update(f.root());
    expect_same(kept.layout(), f.root(), after);
  }
  // Back the other way: hidden parts change while hidden, then show again.
  f.at("Panel").set_active(false);
  // Brings the kept layout up to date with Panel hidden, so the edits that follow are made to
  // objects it has no entries for.
  kept.update(f.root());
  f.at("Panel/Label").edit_ui().text = "changed while hidden";
  f.at("Panel/Card").set_active(true);
  f.at("Panel/Card/Corner").set_local_position({3, 3, 0});
  // An update between the hidden edits and the showing: if it took note of them and then forgot
  // them because nothing was visible, Panel would come back with its old parts.
  kept.update(f.root());
  f.at("Panel").set_active(true);
  f.at("Pages").edit_ui().arrange.page = 0;
  kept.update(f.root());
  expect_same(kept.layout(), f.root(), "hidden changes shown");
}

TEST(KeptLayout, NothingChangedIsNoWorkAndTheRestIsKept) {
  Fixture f;
  KeptLayout kept;
  kept.update(f.root());
  EXPECT_FALSE(kept.update(f.root())) << "nothing changed";
  f.at("Panel/Label").set_active(true);  // already on: no change
  f.at("Panel/Card").set_local_scale({1, 1, 1});
  EXPECT_FALSE(kept.update(f.root())) << "writes of the same value change nothing";

  // Lists the paths of the entries the last update worked out again. After a rebuild each entry is
  // asked whether it is fresh; otherwise `patched` gives the indexes directly. It has to be called
  // before the next update, which replaces both answers.
  const auto laid_out_anew = [&] {
    std::vector<std::string> paths;
    if (kept.rebuilt()) {
      for (std::size_t i = 0; i < kept.layout().size(); ++i)
        if (kept.fresh(i)) paths.push_back(kept.layout()[i].object->path());
    } else {
      for (std::uint32_t i : kept.patched()) paths.push_back(kept.layout()[i].object->path());
    }
    return paths;
  };
  f.at("Panel/Card").set_local_position({1, 0, 0});
  EXPECT_TRUE(kept.update(f.root()));
  EXPECT_FALSE(kept.rebuilt()) << "a move changes no entry's place in the layout";
  EXPECT_EQ(laid_out_anew(), (std::vector<std::string>{"Panel/Card", "Panel/Card/Corner"}))
      << "a card that moves lays out itself and what is on it, nothing else";

  // With Label gone the entries behind it move up a place, which calls for a rebuild, but none of
  // their rects depends on Label, so none is laid out again.
  f.at("Panel/Label").set_active(false);
  EXPECT_TRUE(kept.update(f.root()));
  EXPECT_TRUE(kept.rebuilt()) << "an entry went";
  EXPECT_EQ(laid_out_anew(), std::vector<std::string>{}) << "the others are kept as they were";
}

TEST(KeptLayout, AnotherSceneIsLaidOutWhole) {
  // Declared outside the block so that it outlives the first scene: the next update must not rely
  // on objects that are gone, nor take a new scene at the same address for the old one.
  KeptLayout kept;
  {
    Fixture first;
    kept.update(first.root());
  }
  Fixture second;  // may be made where the first was
  // Makes the second scene differ from the first, so that entries left over from the first would
  // show up in the comparison.
  second.at("Panel").set_local_position({5, 5, 0});
  kept.update(second.root());
  expect_same(kept.layout(), second.root(), "a new scene");
}

}  // namespace
}  // namespace toydeck::platform
