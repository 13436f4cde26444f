// SPDX-License-Identifier: MIT
// VisibilityTimer: a show or hide after the scene's own number of seconds, on the exact frame a
// fixed delay of that length would use; and its `seconds` as a scene file sets it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/loader.h"
#include "engine/trace.h"
#include "engine/visibility_timer.h"

namespace toydeck {
namespace {

using Writes = std::vector<std::pair<std::int64_t, bool>>;

// One run of the timer. The calls must be in ascending frame order, because the test only steps
// forward to reach them, and no write may be expected before the last call's frame.
struct TimerCase {
  const char* name;
  double seconds;
  int fps;
  bool starts_active;
  std::vector<std::pair<std::int64_t, const char*>> calls;  // (frame, operation)
  Writes writes;
};
// Found by GoogleTest through argument lookup, so a failing case prints its name rather than its
// raw bytes.
void PrintTo(const TimerCase& c, std::ostream* os) {
  *os << c.name;
}

// A write lands on the first frame at or after call time plus delay: 0.3 s at 60 fps is frame 18,
// while 0.01 s falls between frame 0 and frame 1 (16,667 us) and so waits for frame 1.
const TimerCase kCases[] = {
    {"ShowAfterAThirdOfASecond", 0.3, 60, false, {{0, "ShowLater"}}, {{18, true}}},
    {"HideAfterTwoAndAHalf", 2.5, 60, true, {{0, "HideLater"}}, {{150, false}}},
    {"AtThirtyFramesASecond", 0.3, 30, true, {{0, "HideLater"}}, {{9, false}}},
    {"BetweenFramesEndsOnTheNextOne", 0.01, 60, true, {{0, "HideLater"}}, {{1, false}}},
    {"ZeroSecondsIsTheSameFrame", 0, 60, false, {{5, "ShowLater"}}, {{5, true}}},
    {"EveryCallRunsItsOwnTimer",
     1.0,
     60,
     false,
     {{0, "ShowLater"}, {30, "ShowLater"}},
     {{60, true}, {90, true}}},
    {"AShowDoesNotCancelAHide",
     1.0,
     60,
     true,
     {{0, "HideLater"}, {10, "ShowLater"}},
     {{60, false}, {70, true}}},
};

class Timer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(Timer, WritesTheFlagOnTheExpectedFrames) {
  const TimerCase& c = GetParam();
  TypeRegistry types;
  register_engine_types(types);
  Runtime runtime(types);
  TraceRecorder trace;
  runtime.add_trace_sink(trace);
  SceneBuilder b(runtime);
  VisibilityTimer& timer = b.add<VisibilityTimer>("Obj");
  timer.seconds = c.seconds;
  timer.object().set_active(c.starts_active);
  b.install();
  std::int64_t frame = 0;
  for (const auto& [at, op] : c.calls) {
    while (frame < at) runtime.frame(frame_time(frame++, c.fps));
    const OperationInfo* info = timer.type().operation(op);
    ASSERT_TRUE(info);
    // Posted work runs inside the next frame, which is frame `at`: for a call at 30, frames 0 to
    // 29 have run by now. The pointer `info` is captured by value since the loop variable is gone
    // by then.
    runtime.post([&runtime, &timer, info] {
      runtime.run({Action::Kind::Call, nullptr, &timer, info, {}});
    });
  }
  // Drops what setup and the frames so far traced; the last posted call has not run yet. The four
  // seconds that follow outlast the longest case, which writes at 2.5 s.
  trace.clear();
  while (frame < 4 * c.fps) runtime.frame(frame_time(frame++, c.fps));
  Writes writes;
  for (const TraceEvent* e : trace.of("set_active"))
    writes.emplace_back(e->frame, e->data["value"].get<bool>());
  EXPECT_EQ(writes, c.writes);
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(VisibilityTimer, Timer, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VisibilityTimerSetting, TheSceneFileSetsTheSecondsWithinTheirRange) {
  TypeRegistry types;
  register_engine_types(types);
  scene_file::LoadOptions options;
  auto loaded =
      scene_file::SceneLoader(types, options)
          .load_text(
              "objects: [{name: Toast, components: [{type: VisibilityTimer, seconds: 0.35}]}]",
              "t.yaml");
  ASSERT_TRUE(loaded.plan);
  Runtime runtime(types);
  Scene scene(runtime, "T");
  scene_file::build_scene(*loaded.plan, scene);
  // Exact equality holds because the value stays a double; a trip through float would change 0.35.
  EXPECT_EQ(scene.find("Toast")->component<VisibilityTimer>()->seconds, 0.35);

  auto negative =
      scene_file::SceneLoader(types, options)
          .load_text("objects: [{name: Toast, components: [{type: VisibilityTimer, seconds: -1}]}]",
                     "t.yaml");
  ASSERT_FALSE(negative.plan);
  // Column 71 counts from one and is where the -1 starts, so editing the text before it moves the
  // number.
  EXPECT_EQ(
      to_string(negative.problems.at(0)),
      "t.yaml:1:71: Toast: VisibilityTimer.seconds: -1 is out of range; it is from 0 to 86400");
}

}  // namespace
}  // namespace toydeck
