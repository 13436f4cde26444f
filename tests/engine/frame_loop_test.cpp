// SPDX-License-Identifier: MIT
// The frame loop's timing rules: waits land on exact frames, delayed calls run on inactive
// objects, sequences interleave, errors stay inside their entry point, scene loads apply at the
// end of the frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/trace.h"

namespace toydeck {
namespace {

// A component whose operations record the frame they run in.
class Probe final : public Component {
 public:
  // No test here binds this, so HalfDone stops at its dereference.
  Ref<SceneObject> target{"target"};
  // Kept in call order, so marks made in the same frame still show which came first.
  std::vector<std::pair<std::string, std::int64_t>> log;

  void mark(const std::string& what) { log.emplace_back(what, runtime().frame_index()); }
  void Chain() { start(chain()); }
  void Twice() { start(twice()); }
  void ShowLater() { invoke("Show", 0.25f); }
  void CallMissing() { invoke("NoSuchThing", 1.0f); }
  void Show() {
    object().set_active(true);
    mark("Show");
  }
  void HalfDone() {
    mark("before");
    target->set_active(false);  // throws when target is empty
    mark("after");
  }
  void on_create() override { mark("create"); }

 private:
  // Each mark is named after the wait that has just ended, not the total time. The totals are 0.3,
  // 1.5 and 2.0 s, so a start in frame 0 at 60 frames a second gives frames 18, 90 and 120.
  Sequence chain() {
    mark("start");
    co_await wait(0.3f);
    mark("0.3");
    co_await wait(1.2f);
    mark("1.2");
    co_await wait(0.5f);
    mark("0.5");
  }
  Sequence twice() {
    mark("a");
    co_await wait(1.0f);
    mark("b");
    co_await wait(1.0f);
    mark("c");
  }
};

class FrameLoop : public ::testing::Test {
 protected:
  // The runtime member is built from `types` while that is still empty, and the types are
  // registered here in the body. This must be done before a test adds a Probe or a SoundSource.
  FrameLoop() {
    register_engine_types(types);
    types.add(TypeBuilder<Probe>("Probe")
                  .ref(&Probe::target)
                  .op("Chain", &Probe::Chain)
                  .op("Twice", &Probe::Twice)
                  .op("ShowLater", &Probe::ShowLater)
                  .op("CallMissing", &Probe::CallMissing)
                  .op("HalfDone", &Probe::HalfDone)
                  .private_op("Show", &Probe::Show)
                  .build());
    // Attached before a test installs its scene, so the trace also holds the events of that first
    // installation.
    runtime.add_trace_sink(trace);
  }
  // Runs up to and including `last_frame`, going on from where the previous call stopped:
  // run_until(0) then run_until(200) plays frame 0, then 1 to 200. Code between two calls
  // therefore acts after one frame and before the next.
  void run_until(std::int64_t last_frame) {
    while (next_frame <= last_frame) runtime.frame(frame_time(next_frame++, 60));
  }
  // A mark made twice in one frame is listed twice, so the size of the result counts the calls.
  std::vector<std::int64_t> frames_of(const Probe& p, const std::string& what) {
    std::vector<std::int64_t> out;
    for (auto& [w, f] : p.log)
      if (w == what) out.push_back(f);
    return out;
  }

  TypeRegistry types;
  Runtime runtime{types};
  TraceRecorder trace;
  std::int64_t next_frame = 0;
};

TEST_F(FrameLoop, WaitsLandOnExactFramesWithoutDrift) {
  // Both sides must be 300000 us. If the float 0.3 were converted to one microsecond more, the
  // wait would miss frame 18 and end on frame 19.
  EXPECT_EQ(frame_time(18, 60), seconds_to_micros(0.3f));
  SceneBuilder b(runtime);
  Probe& p = b.add<Probe>("P");
  b.install();
  run_until(0);
  p.Chain();  // started during frame 0
  run_until(200);
  EXPECT_EQ(frames_of(p, "start"), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(frames_of(p, "0.3"), (std::vector<std::int64_t>{18}));
  EXPECT_EQ(frames_of(p, "1.2"), (std::vector<std::int64_t>{90}));
  EXPECT_EQ(frames_of(p, "0.5"), (std::vector<std::int64_t>{120}));
  EXPECT_EQ(runtime.scene()->pending_sequences(), 0u);
}

TEST_F(FrameLoop, WaitsEndOnTheFirstFrameAtOrAfterTheirTime) {
  SceneBuilder b(runtime);
  Probe& p = b.add<Probe>("P");
  b.install();
  // 30 fps: 0.3 s is frame 9 exactly; 1.5 s frame 45; 2.0 s frame 60.
  for (std::int64_t k = 0; k <= 70; ++k) {
    // Frames are driven by hand because run_until is fixed at 60 a second.
    runtime.frame(frame_time(k, 30));
    if (k == 0) p.Chain();
  }
  EXPECT_EQ(frames_of(p, "0.3"), (std::vector<std::int64_t>{9}));
  EXPECT_EQ(frames_of(p, "1.2"), (std::vector<std::int64_t>{45}));
  EXPECT_EQ(frames_of(p, "0.5"), (std::vector<std::int64_t>{60}));
  // 7 fps: frames fall at 0, 142857, 285714, 428571 us: 0.3 s ends on frame 3.
  Runtime slow{types};
  SceneBuilder b2(slow);
  Probe& q = b2.add<Probe>("Q");
  b2.install();
  slow.frame(0);
  q.Chain();
  for (int k = 1; k <= 4; ++k) slow.frame(frame_time(k, 7));
  EXPECT_EQ(frames_of(q, "0.3"), (std::vector<std::int64_t>{3}));
}

// The frames before the one next_work_due names change nothing, so a host may run them late:
// every frame that does something is at or after the time said before it, and each time said
// is a frame that does something (a delayed call, then each step of a sequence). Input waiting
// for the next frame makes it due at once; nothing scheduled is kNoWorkDue.
TEST_F(FrameLoop, TheSceneSaysWhenItsNextWorkIsDue) {
  SceneBuilder b(runtime);
  Probe& p = b.add<Probe>("P");
  b.install();
  run_until(0);
  p.Chain();      // steps at 0.3, 1.5 and 2.0 s
  p.ShowLater();  // at 0.25 s
  std::vector<Micros> said;
  for (std::int64_t k = 1; k <= 150; ++k) {
    const Micros due = runtime.next_work_due();
    if (said.empty() || said.back() != due) said.push_back(due);
    const std::size_t before = p.log.size();
    runtime.frame(frame_time(k, 60));
    if (p.log.size() != before) {
      EXPECT_GE(frame_time(k, 60), due) << "frame " << k;
    }
  }
  EXPECT_EQ(said, (std::vector<Micros>{250'000, 300'000, 1'500'000, 2'000'000, Scene::kNoWorkDue}));
  runtime.post([] {});
  EXPECT_EQ(runtime.next_work_due(), runtime.now());
}

TEST_F(FrameLoop, DelayedCallRunsWhileItsObjectIsInactive) {
  SceneBuilder b(runtime);
  Probe& p = b.add<Probe>("P");
  b.install();
  run_until(0);
  p.ShowLater();
  p.object().set_active(false);
  // Frame 14 falls at about 0.233 s, just short of the 0.25 s delay, so the call must not have run
  // yet.
  run_until(14);
  EXPECT_FALSE(p.object().active_self());
  run_until(15);  // 0.25 s
  EXPECT_TRUE(p.object().active_self());
  EXPECT_EQ(frames_of(p, "Show"), (std::vector<std::int64_t>{15}));
}

TEST_F(FrameLoop, UnknownDelayedCallIsALoggedErrorNotACrash) {
  SceneBuilder b(runtime);
  Probe& p = b.add<Probe>("P");
  b.install();
  run_until(0);
  p.CallMissing();
  // Two seconds of frames, well past the one second delay, so an error repeated on later frames
  // would break the count of one.
  run_until(120);
  auto errors = trace.of("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->data["kind"], "unknown_operation");
  EXPECT_NE(errors[0]->data["detail"].get<std::string>().find("Probe.NoSuchThing"),
            std::string::npos);
}

TEST_F(FrameLoop, SequencesStartedASecondApartInterleave) {
  SceneBuilder b(runtime);
  Probe& p = b.add<Probe>("P");
  b.install();
  run_until(0);
  p.Twice();
  run_until(60);
  p.Twice();
  run_until(200);
  std::vector<std::string> order;
  for (auto& [w, f] : p.log)
    if (w != "create") order.push_back(w + "@" + std::to_string(f));
  // In frame 60 the first sequence resumes inside the frame, and the second is started only after
  // run_until returns, so b comes before a. In frame 120 both are due, and the one started first
  // resumes first.
  EXPECT_EQ(order, (std::vector<std::string>{"a@0", "b@60", "a@60", "c@120", "b@120", "c@180"}));
}

TEST_F(FrameLoop, NullReferenceKeepsWhatRanBeforeAndTheNextFrameRuns) {
  SceneBuilder b(runtime);
  Probe& p = b.add<Probe>("P");
  b.object("Button").edit_ui().on_click.push_back(
      {Action::Kind::Call, nullptr, &p, runtime.types().find("Probe")->operation("HalfDone"), ""});
  b.install();
  run_until(0);
  runtime.click(*runtime.scene()->find("Button"));
  run_until(2);
  EXPECT_EQ(frames_of(p, "before"), (std::vector<std::int64_t>{1}));
  EXPECT_TRUE(frames_of(p, "after").empty());
  auto errors = trace.of("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->data["kind"], "null_reference");
  EXPECT_EQ(errors[0]->data["detail"], "Probe.target is empty (in Probe.HalfDone)");
  EXPECT_EQ(runtime.frame_index(), 2);
}

TEST_F(FrameLoop, SceneLoadAppliesAtTheEndOfTheFrameAndDropsPendingWork) {
  int built = 0;
  runtime.add_scene("Next", [&](Scene& s) {
    ++built;
    s.add_object(nullptr, "Fresh");
  });
  SceneBuilder b(runtime, "Old");
  Probe& p = b.add<Probe>("P");
  b.install();
  run_until(0);
  p.Chain();
  p.ShowLater();
  // The request only queues the load; frame 1 applies it at its end. The chain and the delayed
  // Show are still waiting then, and both must go with the old scene. `p` belongs to that scene,
  // so it is not used after the load.
  runtime.load_scene("Next");
  EXPECT_EQ(runtime.scene()->name(), "Old");  // still the old scene inside the frame
  run_until(1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(runtime.scene()->name(), "Next");
  EXPECT_NE(runtime.scene()->find("Fresh"), nullptr);
  EXPECT_EQ(runtime.scene()->pending_sequences(), 0u);
  EXPECT_EQ(runtime.scene()->pending_delayed_calls(), 0u);
  run_until(200);
  // Running to frame 200 passes the times at which the dropped work was due. The two scene events
  // are the installation of Old and the load of Next.
  ASSERT_EQ(trace.of("scene").size(), 2u);
  EXPECT_EQ(trace.of("scene")[1]->data["name"], "Next");
}

// Each scene's sound sources get voices when it is built; a scene load gives the old ones back,
// so entering scenes again and again never runs the output out of voices.
TEST_F(FrameLoop, SceneLoadClearsTheOldScenesVoices) {
  struct CountingOutput final : SoundOutput {
    VoiceId add_voice(const SoundSourceSettings&) override { return live++; }
    void clear_voices(Micros) override { live = 0; }
    void play(VoiceId, Micros) override {}
    void end_frame(Micros) override {}
    Micros length(VoiceId) const override { return 0; }
    VoiceId live = 0;
  } output;
  Runtime rt{types, RuntimeServices{.sound = &output}};
  rt.add_scene("Room", [&](Scene& s) {
    for (const char* name : {"A", "B", "C"})
      s.add_component(s.add_object(nullptr, name), *types.find("SoundSource"));
  });
  for (int visit = 0; visit < 5; ++visit) {
    rt.load_scene("Room");
    rt.frame(frame_time(visit, 60));
  }
  EXPECT_EQ(output.live, 3);
}

TEST_F(FrameLoop, UnknownSceneNameLeavesTheSceneAsItWas) {
  runtime.add_scene("Menu", [](Scene&) {});
  SceneBuilder b(runtime, "Belt");
  b.object("Deck");
  b.install();
  run_until(0);
  // Menu is registered, so this would load if the name were reduced like a path; scene names have
  // to match whole.
  runtime.load_scene("../Menu");
  runtime.load_scene("Nowhere");
  run_until(3);
  EXPECT_EQ(runtime.scene()->name(), "Belt");
  ASSERT_EQ(trace.of("error").size(), 2u);
  EXPECT_EQ(trace.of("error")[1]->data["kind"], "unknown_scene");
}

TEST_F(FrameLoop, CreationIsDeferredUntilTheObjectIsFirstActive) {
  SceneBuilder b(runtime);
  Probe& hidden = b.add<Probe>("Panel/Hidden");
  // Only the parent is switched off. Hidden's own flag is untouched, yet its creation must wait,
  // because what counts is being active through all its parents.
  b.object("Panel").set_active(false);
  Probe& shown = b.add<Probe>("Shown");
  b.install();
  EXPECT_EQ(frames_of(shown, "create").size(), 1u);
  EXPECT_TRUE(frames_of(hidden, "create").empty());
  run_until(5);
  runtime.scene()->find("Panel")->set_active(true);
  // Creation happens inside set_active itself, with no further frame run, so it is marked with
  // frame 5.
  EXPECT_EQ(frames_of(hidden, "create"), (std::vector<std::int64_t>{5}));
  runtime.scene()->find("Panel")->set_active(false);
  runtime.scene()->find("Panel")->set_active(true);
  EXPECT_EQ(frames_of(hidden, "create").size(), 1u);
}

TEST_F(FrameLoop, EveryActivationIsTracedChangedOrNot) {
  SceneBuilder b(runtime);
  b.object("A");
  b.install();
  // Drops what the installation traced, leaving just the three calls below.
  trace.clear();
  SceneObject& a = *runtime.scene()->find("A");
  a.set_active(true);
  a.set_active(false);
  a.set_active(false);
  auto sets = trace.of("set_active");
  // Only the second call changes anything: A starts active, and the third call repeats false.
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[2]->data["value"], false);
  EXPECT_EQ(sets[0]->obj(), "A");
}

}  // namespace
}  // namespace toydeck
