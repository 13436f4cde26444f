// SPDX-License-Identifier: MIT
// The presentation helpers that follow a scene: Spotlight along a run of items, Pager through a
// pile of displays, Checklist saying what a press still needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation_player.h"
#include "engine/checklist.h"
#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/object.h"
#include "engine/pager.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/sound_source.h"
#include "engine/spotlight.h"
#include "engine/trace.h"

namespace toydeck {
namespace {

const TypeRegistry& types() {
  static TypeRegistry t = [] {
    TypeRegistry r;
    register_engine_types(r);
    return r;
  }();
  return t;
}

template <class T>
void bind_list(RefList<T>& list, std::vector<T*> targets) {
  list.resize(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) list.bind(i, targets[i]);
}

// Five items, of which the test switches some on; each has a Lit and a Passed mark but the
// last, which has none. A loop sound moves the spotlight; a lamp goes out on each move.
struct ItemRun {
  Runtime runtime{types()};
  SceneBuilder b{runtime};
  std::vector<SceneObject*> items;
  Spotlight* spot = nullptr;
  SoundSource* loop = nullptr;
  SceneObject *lamp = nullptr, *none = nullptr, *done = nullptr, *any = nullptr;

  ItemRun() {
    for (int i = 0; i < 5; ++i) {
      const std::string path = "Items/I" + std::to_string(i);
      items.push_back(&b.object(path, false));
      if (i < 4) {
        b.object(path + "/Lit", false);
        b.object(path + "/Passed", false);
      }
    }
    loop = &b.sound("Loop");
    lamp = &b.object("Lamp");
    none = &b.object("None", false);
    any = &b.object("Any", false);
    done = &b.object("Done", false);
    b.add<AnimationPlayer>("Done");
    spot = &b.add<Spotlight>("Follow");
    spot->Items.bind(&b.object("Items"));
    bind_list(spot->Advance_On, {loop});
    bind_list(spot->Show_If_None, {none});
    bind_list(spot->Show_If_Any, {any});
    bind_list(spot->Show_At_End, {done});
    bind_list(spot->Hide_On_Leave, {lamp});
    b.install();
    runtime.frame(0);
  }
  // "L" lit, "P" passed, "." neither, per item with marks.
  std::string marks() const {
    std::string s;
    for (int i = 0; i < 4; ++i) {
      const bool lit = items[std::size_t(i)]->child("Lit")->active_self();
      const bool passed = items[std::size_t(i)]->child("Passed")->active_self();
      s += lit ? (passed ? '?' : 'L') : (passed ? 'P' : '.');
    }
    return s;
  }
};

TEST(Spotlight, FollowsTheRunThroughTheItemsThatAreOnAsTheSoundsPlay) {
  ItemRun r;
  r.items[1]->set_active(true);
  r.items[3]->set_active(true);
  r.spot->Begin();
  EXPECT_EQ(r.marks(), ".L..");
  EXPECT_TRUE(r.any->active_self());
  EXPECT_FALSE(r.none->active_self());

  r.items[0]->set_active(true);  // before the run's place: passed over, as a scan would
  r.items[2]->set_active(true);  // after it: visited
  r.loop->play();
  EXPECT_EQ(r.marks(), ".PL.");
  EXPECT_FALSE(r.lamp->active_self()) << "leaving an item puts the lamp out";
  r.lamp->set_active(true);
  r.loop->play();
  EXPECT_EQ(r.marks(), ".PPL");
  EXPECT_FALSE(r.done->active_self());

  r.items[4]->set_active(true);  // an item without marks is visited all the same
  r.loop->play();
  EXPECT_EQ(r.marks(), ".PPP");
  EXPECT_TRUE(r.spot->running());
  r.done->component<AnimationPlayer>()->advance(400'000);
  r.loop->play();
  EXPECT_FALSE(r.spot->running());
  EXPECT_TRUE(r.done->active_self()) << "the end is said";
  EXPECT_EQ(r.done->component<AnimationPlayer>()->position(), 0) << "shown afresh: from its start";

  r.loop->play();  // not running: the sound moves nothing
  EXPECT_EQ(r.marks(), ".PPP");
  r.spot->Clear();
  EXPECT_EQ(r.marks(), "....");
}

TEST(Spotlight, BeginWithNothingOnSaysSoAndAFaultStaysWithTheSpotlight) {
  ItemRun r;
  r.spot->Begin();
  EXPECT_TRUE(r.none->active_self());
  EXPECT_FALSE(r.any->active_self());
  EXPECT_FALSE(r.spot->running());

  r.items[0]->set_active(true);
  r.spot->Begin();
  r.spot->Items.bind(nullptr);  // broken content: the next move fails...
  EXPECT_NO_THROW(r.loop->play()) << "...inside the spotlight, not in the run that played";
}

TEST(Pager, StepsThroughThePileAndSaysWhereItIs) {
  Runtime runtime{types()};
  SceneBuilder b{runtime};
  SceneObject& pages = b.object("Pages");
  pages.edit_ui().arrange.paged = true;
  std::vector<SceneObject*> page;
  for (int i = 0; i < 3; ++i) page.push_back(&b.object("Pages/P" + std::to_string(i), false));
  SceneObject& label = b.object("Label", false);
  Pager& pager = b.add<Pager>("Pages");
  pager.Pages.bind(&pages);
  pager.Label.bind(&label);
  b.install();
  Micros t = 0;
  auto frame = [&] { runtime.frame(t += 16'667); };

  page[2]->set_active(true);
  frame();
  EXPECT_FALSE(label.active_self()) << "one display: nowhere to step";
  page[0]->set_active(true);
  page[1]->set_active(true);
  frame();
  ASSERT_TRUE(label.active_self());
  EXPECT_EQ(label.ui.text, "1 of 3");
  EXPECT_EQ(pages.ui.arrange.page, 0);
  pager.Previous();
  EXPECT_EQ(label.ui.text, "3 of 3") << "wraps round";
  pager.Next();
  pager.Next();
  EXPECT_EQ(label.ui.text, "2 of 3");
  page[1]->set_active(false);
  page[0]->set_active(false);  // closed: the page is kept within the pile
  frame();
  EXPECT_EQ(pages.ui.arrange.page, 0);
  EXPECT_FALSE(label.active_self());
}

// Three displays, each closed by its button as a tap would (switched off, its mark set), and one
// whose button does nothing; switched on in the order 2, 0, 3, 1.
TEST(Pager, CloseAllClosesThePileAsTapsWouldInTheOrderItCameUp) {
  Runtime runtime{types()};
  SceneBuilder b{runtime};
  SceneObject& pages = b.object("Pages");
  pages.edit_ui().arrange.paged = true;
  std::vector<SceneObject*> page;
  for (int i = 0; i < 4; ++i) {
    SceneObject& p = b.object("Pages/P" + std::to_string(i), false);
    if (i < 3) {
      SceneObject& mark = b.object("Marks/M" + std::to_string(i), false);
      p.edit_ui().is_button = true;
      auto set = [](SceneObject& o, bool on) {
        Action a;
        a.kind = Action::Kind::SetActive;
        a.target = &o;
        a.value = on;
        return a;
      };
      p.edit_ui().on_click = {set(p, false), set(mark, true)};
    }
    page.push_back(&p);
  }
  SceneObject& label = b.object("Label", false);
  Pager& pager = b.add<Pager>("Pages");
  pager.Pages.bind(&pages);
  pager.Label.bind(&label);
  b.install();
  TraceRecorder trace;
  runtime.add_trace_sink(trace);
  auto switched = [&] {
    std::vector<std::string> out;
    for (const TraceEvent* e : trace.of("set_active"))
      out.push_back(e->obj() + (e->data["value"].get<bool>() ? " on" : " off"));
    trace.clear();
    return out;
  };

  pager.CloseAll();
  EXPECT_TRUE(switched().empty()) << "an empty pile: nothing to close, nothing traced";

  for (int i : {2, 0, 3, 1}) page[std::size_t(i)]->set_active(true);
  runtime.frame(16'667);
  switched();
  pager.CloseAll();
  EXPECT_EQ(switched(),
            (std::vector<std::string>{"Pages/P2 off", "Marks/M2 on", "Pages/P0 off", "Marks/M0 on",
                                      "Pages/P3 off", "Pages/P1 off", "Marks/M1 on"}));
  runtime.frame(33'333);
  EXPECT_FALSE(label.active_self()) << "the pile is empty: the pager says nothing";
}

// A display whose own button only asks the pager to close the pile: the call within the call
// does nothing, so the display stays up rather than the close going round for ever.
TEST(Pager, CloseAllFromAPagesOwnButtonEnds) {
  Runtime runtime{types()};
  SceneBuilder b{runtime};
  SceneObject& pages = b.object("Pages");
  SceneObject& stubborn = b.object("Pages/Stubborn");
  SceneObject& label = b.object("Label", false);
  Pager& pager = b.add<Pager>("Pages");
  pager.Pages.bind(&pages);
  pager.Label.bind(&label);
  Action close_all;
  close_all.component = &pager;
  close_all.operation = runtime.types().of<Pager>().operation("CloseAll");
  stubborn.edit_ui().is_button = true;
  stubborn.edit_ui().on_click = {close_all};
  b.install();
  pager.CloseAll();
  EXPECT_TRUE(stubborn.active_self());
}

// Three parts on a stage, each with its mark in a notice.
struct ThreeParts {
  Runtime runtime{types()};
  SceneBuilder b{runtime};
  std::vector<SceneObject*> parts, marks;
  SceneObject* stage = &b.object("Stage");
  SceneObject* notice = &b.object("Notice", false);
  Checklist* checklist = &b.add<Checklist>("Checker");
  TraceRecorder trace;

  ThreeParts() {
    for (const char* name : {"A", "B", "C"}) {
      parts.push_back(&b.object(std::string("Stage/") + name, false));
      marks.push_back(&b.object(std::string("Notice/Marks/") + name, false));
    }
    bind_list(checklist->Needed, parts);
    bind_list(checklist->Missing, marks);
    bind_list(checklist->Show_If_Missing, {notice});
    b.install();
    runtime.add_trace_sink(trace);
  }
  // The marks on.
  std::string marked() const {
    std::string out;
    for (const SceneObject* m : marks)
      if (m->active_self()) out += m->name();
    return out;
  }
  bool notice_shown_again() {
    bool shown = false;
    for (const TraceEvent* e : trace.of("set_active"))
      shown |= e->obj() == "Notice" && e->data["value"].get<bool>();
    trace.clear();
    return shown;
  }
};

TEST(Checklist, MarksWhatIsMissingAndShowsTheNoticeEachTime) {
  ThreeParts p;
  p.checklist->Check();
  EXPECT_EQ(p.marked(), "ABC");
  EXPECT_TRUE(p.notice_shown_again());

  p.parts[0]->set_active(true);
  p.parts[2]->set_active(true);
  p.checklist->Check();
  EXPECT_EQ(p.marked(), "B");
  EXPECT_TRUE(p.notice_shown_again()) << "still something missing: the notice stays its time";

  p.parts[0]->set_active(false);  // taken out again
  p.checklist->Check();
  EXPECT_EQ(p.marked(), "AB");

  p.parts[0]->set_active(true);
  p.parts[1]->set_active(true);
  p.stage->set_active(false);  // on, but not shown: missing all the same
  p.checklist->Check();
  EXPECT_EQ(p.marked(), "ABC");
}

TEST(Checklist, WithEverythingThereItChangesNothing) {
  ThreeParts p;
  for (SceneObject* part : p.parts) part->set_active(true);
  p.trace.clear();
  p.checklist->Check();
  EXPECT_TRUE(p.trace.events.empty()) << "a press that succeeds is traced as before";
  EXPECT_FALSE(p.notice->active_self());
}

}  // namespace
}  // namespace toydeck
