// SPDX-License-Identifier: MIT
// VisibilityTimer: a show or hide after the scene's own number of seconds, on the exact frame a
// fixed delay of that length would use.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/trace.h"
#include "engine/visibility_timer.h"

namespace toydeck {
namespace {

using Writes = std::vector<std::pair<std::int64_t, bool>>;

struct TimerCase {
  const char* name;
  double seconds;
  int fps;
  bool starts_active;
  std::vector<std::pair<std::int64_t, const char*>> calls;  // (frame, operation)
  Writes writes;
};
void PrintTo(const TimerCase& c, std::ostream* os) {
  *os << c.name;
}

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
    runtime.post([&runtime, &timer, info] {
      runtime.run({Action::Kind::Call, nullptr, &timer, info, {}});
    });
  }
  trace.clear();
  while (frame < 4 * c.fps) runtime.frame(frame_time(frame++, c.fps));
  Writes writes;
  for (const TraceEvent* e : trace.of("set_active"))
    writes.emplace_back(e->frame, e->data["value"].get<bool>());
  EXPECT_EQ(writes, c.writes);
}

INSTANTIATE_TEST_SUITE_P(VisibilityTimer, Timer, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toydeck
