// SPDX-License-Identifier: MIT
// What keys and typing do: Escape's order, the focus ring, keys that press buttons, the search.
#include "ui/key_input.h"

#include <gtest/gtest.h>

#include "tests/ui/scene_fixture.h"
#include "ui/scene_panel.h"

namespace toydeck::platform {
namespace {

// Drives a KeyInput with keys, typed text and pointer presses, and checks the focus, the search
// and which buttons were pressed. A button's action switches an object off, so active_self() tells
// whether the press went through. Each call gets a screen laid out from the scene as it is at that
// moment, and a test runs a frame before it looks for the effect of a press. KeyInputTest covers
// Escape, the focus ring and the search field; SearchListTest covers a result list too long to
// show at once.
struct KeyInputTest : ::testing::Test {
  SceneFixture f;
  SceneObject& turned = f.object("Turned");
  SceneObject& picked = f.object("Picked");
  SceneObject& next = f.button("Next", box(0, 0, 200, 120));
  SceneObject& other = f.button("Other", box(300, 0, 200, 120));
  SceneObject& field = f.rect("Search", box(0, 200, 600, 100));
  SceneObject& hidden_page = f.object("Page", false);  // a binder page not shown
  SceneObject& pick = f.button("Page/C02_Pick", box(0, 400, 200, 120));
  // Both names hold "Blaze", so "blaze" matches both cards while "pho" leaves C02 alone.
  scene_file::RosterTable cards{
      "cards",
      {"code", "name", "kind"},
      {{"C01", "Blaze Knight", "hero"}, {"C02", "Blaze Phoenix", "form"}}};
  // Hands out a pointer to the member table, or null for a roster it does not know.
  RosterLookup rosters = [this](std::string_view name) {
    return name == "cards" ? &cards : nullptr;
  };
  Layout layout;
  // Unset unless a test puts an advert up; screen() then passes its address instead of null.
  std::optional<AdView> full_screen;
  // Counts the calls and, through the comma, returns true.
  std::function<bool()> close = [this] { return ++closes, true; };
  int closes = 0;
  std::int64_t frames = 0;
  KeyInput keys;

  void SetUp() override {
    // The action hides `turned` and not the button itself, so Next stays on screen and in the ring
    // after it is pressed.
    next.edit_ui().key = "right";
    next.edit_ui().on_click.push_back(hide(turned));
    other.edit_ui().on_click.push_back(hide(other));
    pick.edit_ui().on_click.push_back(hide(picked));
    field.edit_ui().search_roster = "cards";
    // The ending that follows a card's code in the name of its button: C02 leads to C02_Pick.
    field.edit_ui().search_button = "_Pick";
    f.install();
  }
  // Lays the installed scene out again on each call, so that a button shown or hidden since the
  // last key is seen as it is now. The null pointer is the place of the recorder, which these
  // tests do without.
  KeyScreen screen() {
    lay_out(f.runtime.scene()->root(), layout);
    return {f.runtime, layout, full_screen ? &*full_screen : nullptr, &close, nullptr, &rosters};
  }
  void press(AppKey k) { keys.press(screen(), k); }
  bool type(std::string_view text) { return keys.type(screen(), text); }
  // The count goes up with each frame, so game time moves on from one to the next.
  void frame() { f.runtime.frame(frame_time(frames++, 60)); }
  // Runs a frame before it asks, so each call checks the Escape pressed just before it and moves
  // the runtime on by one frame.
  bool back_went_down() {
    frame();
    return f.runtime.key_down(Key::Escape);
  }
};

TEST_F(KeyInputTest, EscapeClosesTheKeyListThenClearsTheSearchThenIsBack) {
  press(AppKey::Help);
  EXPECT_TRUE(keys.key_help());
  press(AppKey::Escape);
  EXPECT_FALSE(keys.key_help());
  EXPECT_FALSE(back_went_down());
  press(AppKey::Slash);
  EXPECT_TRUE(type("blaze"));
  press(AppKey::Escape);
  EXPECT_EQ(keys.search().view().text, "");
  EXPECT_FALSE(back_went_down()) << "the first Escape clears the search";
  EXPECT_FALSE(keys.wants_text()) << "and leaves the field";
  // Right moves nothing in the scene while the field has the focus, so Next being pressed here
  // proves that the field let go.
  press(AppKey::Right);
  frame();
  EXPECT_FALSE(turned.active_self()) << "the keys are the buttons' again";
  press(AppKey::Escape);
  EXPECT_TRUE(back_went_down());
}

TEST_F(KeyInputTest, EscapeLeavesAnEmptyFieldAndSlashStartsAFreshSearch) {
  press(AppKey::Slash);
  press(AppKey::Escape);
  EXPECT_FALSE(keys.wants_text());
  EXPECT_FALSE(back_went_down()) << "leaving the field is all it does";
  press(AppKey::Slash);
  type("phoe");
  press(AppKey::Slash);  // from inside the field: the window also types the "/" as text
  type("/");
  // "phoe" is gone because Slash starts afresh, and the "/" that came with the key press has not
  // become the first letter of the new search.
  EXPECT_EQ(keys.search().view().text, "");
  EXPECT_TRUE(keys.wants_text());
}

TEST_F(KeyInputTest, ACardOfTheOtherDeviceIsNamedAndEnterOpensItsScene) {
  scene_file::RosterTable gun{"gun", {"code", "name", "kind"}, {{"V06", "Storm Shot", "attack"}}};
  // Replaces the fixture's lookup for this test. It refers to the local `gun`, so it must not be
  // used after the test's body ends.
  rosters = [&](std::string_view name) { return name == "gun" ? &gun : &cards; };
  field.edit_ui().search_elsewhere_roster = "gun";
  field.edit_ui().search_elsewhere_device = "the gun";
  field.edit_ui().search_elsewhere_scene = "Gun";
  press(AppKey::Slash);
  // The code is V06: a search finds it without its leading zero and in small letters.
  type("v6");
  EXPECT_EQ(keys.search().view().elsewhere, "V06 is a card of the gun: Enter opens it");
  press(AppKey::Backspace);
  // Backspace took the 6, so the text is now "vx".
  type("x");
  EXPECT_EQ(keys.search().view().elsewhere, "") << "a card of neither";
  // Starts a fresh search, so "blaze" is not added to "vx".
  press(AppKey::Slash);
  type("blaze");
  EXPECT_EQ(keys.search().view().elsewhere, "") << "this device's own cards come first";
}

// Two overlays stacked over the scene, each closed by a button carrying `escape`.
TEST_F(KeyInputTest, EscapeClosesTheTopOverlayFirstThenIsBack) {
  SceneFixture g;
  SceneObject& lower = g.button("Lower", box(0, 0, 1080, 900));
  SceneObject& upper = g.button("Upper", box(0, 500, 1080, 900));
  SceneObject& gone = g.button("Gone", box(0, 0, 1080, 1920));
  for (SceneObject* o : {&lower, &upper, &gone}) {
    o->edit_ui().key = "escape";
    o->edit_ui().on_click.push_back(hide(*o));
  }
  // Gone covers the whole screen and was added last, so it would take the first Escape if a button
  // that is off still counted.
  gone.set_active(false);
  g.install();
  std::int64_t n = 0;
  // Presses Escape on the scene as it now stands, runs a frame and returns whether the runtime saw
  // the key as Back.
  auto escape = [&] {
    lay_out(g.runtime.scene()->root(), layout);
    keys.press({g.runtime, layout, nullptr, &close, nullptr, &rosters}, AppKey::Escape);
    g.runtime.frame(frame_time(n++, 60));
    return g.runtime.key_down(Key::Escape);
  };
  EXPECT_FALSE(escape());
  EXPECT_TRUE(lower.active_self());
  EXPECT_FALSE(upper.active_self()) << "the one drawn last is on top";
  EXPECT_FALSE(escape());
  EXPECT_FALSE(lower.active_self());
  EXPECT_TRUE(escape()) << "nothing left to close: Back";
}

// The inspector over a scene overlay, with the list of keys up too: Escape closes them from the
// top down, the inspector first, and only then is Back. Closing the inspector is not recorded:
// a script replaying the session has no inspector, and would take that Escape for another.
TEST_F(KeyInputTest, EscapeClosesTheInspectorBeforeAnythingElse) {
  SceneFixture g;
  SceneObject& overlay = g.button("Overlay", box(0, 500, 1080, 900));
  overlay.edit_ui().key = "escape";
  overlay.edit_ui().on_click.push_back(hide(overlay));
  g.install();
  Inspector inspector;
  inspector.toggle();
  std::vector<std::string> recorded;
  std::function<void(const std::string&)> record = [&](const std::string& line) {
    recorded.push_back(line);
  };
  std::int64_t n = 0;
  // Returns whether the frame after the key had Escape down in the runtime, which is so only when
  // nothing above the scene and no button took it.
  auto press_on = [&](AppKey key) {
    lay_out(g.runtime.scene()->root(), layout);
    keys.press({g.runtime, layout, nullptr, &close, &record, &rosters, 0, &inspector}, key);
    g.runtime.frame(frame_time(n++, 60));
    return g.runtime.key_down(Key::Escape);
  };
  press_on(AppKey::Help);
  // Drops what opening the key list recorded, leaving the record to the Escapes below.
  recorded.clear();

  EXPECT_FALSE(press_on(AppKey::Escape));
  EXPECT_FALSE(inspector.open());
  EXPECT_TRUE(keys.key_help()) << "the list of keys lies under the inspector";
  EXPECT_TRUE(overlay.active_self());
  EXPECT_TRUE(recorded.empty());
  EXPECT_FALSE(press_on(AppKey::Escape));
  EXPECT_FALSE(keys.key_help());
  EXPECT_FALSE(press_on(AppKey::Escape));
  EXPECT_FALSE(overlay.active_self());
  EXPECT_TRUE(press_on(AppKey::Escape)) << "nothing left to close: Back";
  // Four Escapes were pressed and three are recorded: the one that closed the inspector is left
  // out.
  EXPECT_EQ(recorded, (std::vector<std::string>(3, "key escape")));
}

// The ring stops only where a press would land: a button covered by another, one off screen and
// one that does nothing are left out, and Space on a stop that has since been covered does nothing.
TEST_F(KeyInputTest, TheRingSkipsWhatCannotBePressed) {
  SceneFixture g;
  SceneObject& shown = g.button("Shown", box(0, 0, 200, 120));
  SceneObject& under = g.button("Under", box(0, 300, 200, 120));
  // y 2000 is below the bottom of the screen, which is 1920 high.
  SceneObject& off = g.button("Off", box(0, 2000, 200, 120));
  g.button("Idle", box(300, 0, 200, 120));  // no action
  // Spans y 250 to 650 across the full width, so it hides all of Under, at 300 to 420, and leaves
  // Shown, which ends at 120, free.
  SceneObject& cover = g.button("Cover", box(0, 250, 1080, 400));
  for (SceneObject* o : {&shown, &under, &off, &cover}) o->edit_ui().on_click.push_back(hide(*o));
  under.edit_ui().key = "r";  // a key that carries a covered button does not reach it either
  g.install();
  TraceRecorder trace;
  g.runtime.add_trace_sink(trace);
  const Scene* s = g.runtime.scene();
  std::vector<const SceneObject*> stops;
  // Lays out before each key but runs no frame, so a press made here waits for the frame further
  // down.
  auto key = [&](AppKey k) {
    lay_out(g.runtime.scene()->root(), layout);
    keys.press({g.runtime, layout, nullptr, &close, nullptr, &rosters}, k);
  };
  for (int i = 0; i < 3; ++i) {
    key(AppKey::Tab);
    stops.push_back(keys.focused(s));
  }
  // Under, Off and Idle are passed over, so the third Tab is already back at the start.
  EXPECT_EQ(stops, (std::vector<const SceneObject*>{&shown, &cover, &shown}));
  cover.set_active(false);
  key(AppKey::Tab);
  EXPECT_EQ(keys.focused(s), &under) << "uncovered, it is a stop";
  // Under has the focus by now, so Space has to check again that the stop can be pressed and not
  // trust what held when Tab reached it.
  cover.set_active(true);
  key(AppKey::Space);
  key(AppKey::R);
  // One frame for both keys: had either pressed Under, it would be off after this.
  g.runtime.frame(frame_time(0, 60));
  EXPECT_TRUE(under.active_self());
  EXPECT_TRUE(trace.of("click").empty()) << "covered again: no press, not even an ignored click";
}

TEST_F(KeyInputTest, AKeyPressesTheButtonOnScreenThatCarriesIt) {
  press(AppKey::Left);
  frame();
  EXPECT_TRUE(turned.active_self()) << "no button carries left";
  press(AppKey::Right);
  frame();
  EXPECT_FALSE(turned.active_self());
}

TEST_F(KeyInputTest, TabRingsTheButtonsOnScreenInOrderAndWrapsAndSpacePressesIt) {
  const Scene* s = f.runtime.scene();
  press(AppKey::Tab);
  EXPECT_EQ(keys.focused(s), &next);
  press(AppKey::Tab);
  EXPECT_EQ(keys.focused(s), &other);
  press(AppKey::Tab);
  EXPECT_EQ(keys.focused(s), &next) << "the hidden page's card is not in the ring; it wraps";
  press(AppKey::ShiftTab);
  EXPECT_EQ(keys.focused(s), &other);
  press(AppKey::Space);
  frame();
  EXPECT_FALSE(other.active_self());
  screen();
  // Lets the focus catch up with the new layout, in which Other no longer appears, without a key
  // being pressed.
  keys.follow(screen());
  EXPECT_EQ(keys.focused(s), nullptr) << "the ring leaves a button that went";
}

TEST_F(KeyInputTest, TheSearchFindsAndEnterPressesTheCardsButtonOnAHiddenPage) {
  EXPECT_FALSE(type("x")) << "typing needs the focus";
  press(AppKey::Slash);
  EXPECT_TRUE(type("phoé"));
  press(AppKey::Backspace);  // the é, both of its bytes
  EXPECT_EQ(keys.search().view().text, "pho");
  ASSERT_EQ(keys.search().view().rows.size(), 1u);
  EXPECT_EQ(keys.search().view().rows[0].code, "C02");
  press(AppKey::Right);  // letters and arrows stay in the search while it has the focus
  press(AppKey::Enter);
  frame();
  // The Page around the button is off, so a pointer could not reach it; the search goes by name
  // and does not need it on screen.
  EXPECT_FALSE(picked.active_self()) << "as a tap on C02_Pick would";
  // Right went to the search, although Next carries that key and is on screen.
  EXPECT_TRUE(turned.active_self());
}

// The field holds SearchBox::kMostText bytes of whole characters: typing past it is dropped, so a
// key's search never grows with all that was typed before.
TEST_F(KeyInputTest, AFullSearchFieldTakesNoMoreAndNeverHalfACharacter) {
  press(AppKey::Slash);
  // Leaves room for exactly one more byte.
  const std::string almost(SearchBox::kMostText - 1, 'a');
  EXPECT_TRUE(type(almost));
  // True means the field took the typing as its own, not that the text grew.
  EXPECT_TRUE(type("é"));  // two bytes where one is left: not half of it
  EXPECT_EQ(keys.search().view().text, almost);
  // Only the "b" fits; the rest is dropped instead of the whole string being refused.
  EXPECT_TRUE(type("bcd"));
  EXPECT_EQ(keys.search().view().text, almost + "b");
  EXPECT_TRUE(type("c"));
  EXPECT_EQ(keys.search().view().text.size(), SearchBox::kMostText);
  press(AppKey::Backspace);
  EXPECT_TRUE(type("xy"));
  EXPECT_EQ(keys.search().view().text, almost + "x") << "room again after a Backspace";
}

TEST_F(KeyInputTest, AFullScreenAdvertTakesEveryKeyAndBackClosesIt) {
  full_screen = AdView{AdKind::FullScreen, 1, kFullScreenRect, kCloseRect, {}};
  press(AppKey::Right);
  press(AppKey::Escape);
  // The advert used the Escape up: it called `close` once, and the scene behind must not see it as
  // Back too.
  EXPECT_FALSE(back_went_down());
  EXPECT_TRUE(turned.active_self());
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace toydeck::platform

namespace toydeck::platform {
namespace {

// Twenty cards that all match "blaze": more than the list shows at once.
struct SearchListTest : ::testing::Test {
  SceneFixture f;
  scene_file::RosterTable cards{"cards", {"code", "name", "kind"}, {}};
  // The object that choosing a card hides, in the order of the cards: C03 is in[2].
  std::vector<SceneObject*> in;
  // Gives the one table for any name asked.
  RosterLookup rosters = [this](std::string_view) { return &cards; };
  Layout layout;
  KeyInput keys;
  std::vector<std::string> recorded;
  std::function<void(const std::string&)> record = [this](const std::string& command) {
    recorded.push_back(command);
  };

  void SetUp() override {
    f.rect("Search", box(0, 0, 600, 100)).edit_ui().search_roster = "cards";
    for (int i = 1; i <= 20; ++i) {
      // Pads to two digits, so C01 to C09 have codes as long as C10 to C20.
      const std::string code = (i < 10 ? "C0" : "C") + std::to_string(i);
      cards.rows.push_back({code, "Blaze " + code, "hero"});
      in.push_back(&f.object("In" + code));
      // All the buttons share one small spot, which does no harm: Page is switched off below and
      // they are reached by name through the search.
      f.button("Page/" + code + "_Pick", box(0, 0, 10, 10))
          .edit_ui()
          .on_click.push_back(hide(*in.back()));
    }
    f.object("Page").set_active(false);
    f.scene().find_named("Search")->edit_ui().search_button = "_Pick";
    f.install();
  }
  KeyScreen screen() {
    lay_out(f.runtime.scene()->root(), layout);
    return KeyScreen{f.runtime, layout, nullptr, nullptr, &record, &rosters};
  }
  // Needs a search with at least one match, as it reads the first row without a check.
  std::string top_row() const { return keys.search().view().rows.front().code; }
  // `row` counts from the top of the rows shown, so the same number is another card once the list
  // has scrolled.
  Vec2 on_row(std::size_t row) const { return keys.search().view().rows[row].rect.center(); }
  void frame() { f.runtime.frame(frame_time(0, 60)); }
};

TEST_F(SearchListTest, EveryMatchIsReachableAndAChoiceSaysWhatWentIn) {
  keys.press(screen(), AppKey::Slash);
  keys.type(screen(), "blaze");
  // Twenty matches less the 12 not shown leaves 8 rows on the list.
  EXPECT_EQ(keys.search().view().more, 12u);
  for (int i = 0; i < 9; ++i) keys.press(screen(), AppKey::Down);
  // Nine steps down from C01 select C10, and with C10 in the last of 8 rows the first is C03.
  EXPECT_EQ(top_row(), "C03") << "the list follows the selection past its last row";
  keys.press(screen(), AppKey::PageDown);
  // A page is 8 rows: the selection goes from C10 to C18 and the top from C03 to C11.
  EXPECT_EQ(top_row(), "C11");
  keys.press(screen(), AppKey::PageDown);
  // Another 8 would pass C20, so the selection stops there, and C13 to C20 fill the list.
  EXPECT_EQ(top_row(), "C13") << "and stops with the last match in its last row";
  EXPECT_EQ(keys.search().view().more, 0u);
  keys.press(screen(), AppKey::Enter);
  frame();
  EXPECT_FALSE(in[19]->active_self()) << "Page Down reached C20";
  EXPECT_EQ(keys.search().view().message, "C20 in");
  const Vec2 on_list = keys.search().view().panel.center();
  // Far more rows than there are above, so this also checks that scrolling stops at the first
  // match.
  EXPECT_TRUE(keys.scroll(screen(), on_list, -100));
  EXPECT_EQ(top_row(), "C01");
  EXPECT_FALSE(keys.scroll(screen(), {1079, 1919}, 1)) << "off the list the scene has it";
}

// A drag pulls the list along a row for each row's height; only a press let go where it went
// down, undragged, chooses. What the pointer did is recorded as the commands that replay it.
TEST_F(SearchListTest, ADragScrollsTheListAndOnlyAnUndraggedTapChooses) {
  keys.press(screen(), AppKey::Slash);
  keys.type(screen(), "blaze");
  recorded.clear();
  const Vec2 start = on_row(5);
  ASSERT_TRUE(keys.tap(screen(), start));
  EXPECT_TRUE(keys.drag(screen(), {start.x, start.y - 2.5f * SearchBox::kRowPitch}));
  EXPECT_EQ(top_row(), "C03") << "pulled up two and a half rows: two rows on";
  // The distance is measured from where the press began, not from the last move: 1.2 rows in all
  // make one row, so the list goes back from two to one.
  EXPECT_TRUE(keys.drag(screen(), {start.x, start.y - 1.2f * SearchBox::kRowPitch}));
  EXPECT_EQ(top_row(), "C02") << "and back one";
  // Let go exactly where it was pressed, which would choose a row if the drag in between were not
  // remembered.
  EXPECT_TRUE(keys.release(screen(), start));
  frame();
  for (SceneObject* card : in) EXPECT_TRUE(card->active_self()) << "a drag chooses nothing";

  ASSERT_TRUE(keys.tap(screen(), on_row(1)));
  EXPECT_TRUE(keys.release(screen(), on_row(2)));
  frame();
  for (SceneObject* card : in) EXPECT_TRUE(card->active_self()) << "let go on another row";

  ASSERT_TRUE(keys.tap(screen(), on_row(1)));
  EXPECT_TRUE(keys.release(screen(), on_row(1)));
  frame();
  // The drag left C02 at the top, so row 1 is C03.
  EXPECT_FALSE(in[2]->active_self()) << "the second row shown, C03, went in";
  EXPECT_EQ(keys.search().view().message, "C03 in");
  EXPECT_FALSE(keys.drag(screen(), on_row(3))) << "once let go, the pointer is the scene's again";
  // The drags are recorded as the rows actually moved, and the choice by its place among all
  // matches counted from 0: C03 is 2, though it was in row 1. The two presses that chose nothing
  // add no choice.
  EXPECT_EQ(recorded, (std::vector<std::string>{"scroll 2", "scroll -1", "choose 2"}));
}

}  // namespace
}  // namespace toydeck::platform
