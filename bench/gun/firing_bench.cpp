// SPDX-License-Identifier: MIT
// What firing costs: one run of all 94 cards to its end, and the frame loop with 1,000 firing
// sequences at once (time per frame, bytes per sequence).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/support/allocation_counter.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "gun/gun_keys.h"
#include "gun/gun_types.h"
#include "gun/veylan_card.h"

namespace toydeck::gun {
namespace {

// The gun scene with every card loaded and no trace sink, as the app runs it.
class LoadedGun {
 public:
  LoadedGun() {
    register_engine_types(types_);
    register_gun_types(types_);
    SceneBuilder b(runtime_, "Gun");
    for (std::string_view name : gun_call_names) b.sound("Gun/Calls/" + std::string(name));
    for (std::string_view name : gun_loop_names) b.sound("Gun/Loops/" + std::string(name));
    for (std::string_view name : voice_keys) b.sound("Gun/Voices/" + std::string(name));
    for (std::string_view name : gun_button_names)
      b.object("Gun/Buttons/" + std::string(name), false);
    for (std::string_view code : card_keys) b.object("Gun/Slot/" + std::string(code) + "_Card");
    gun_ = &b.add<VeylanCard>("Gun/Card");
    if (!b.bind(*gun_).empty()) throw std::logic_error("the bench scene misses a reference");
    b.install();
    next_frame();
  }

  VeylanCard& gun() { return *gun_; }
  std::size_t pending() { return runtime_.scene()->pending_sequences(); }
  void next_frame() { runtime_.frame(frame_time(frame_++, 60)); }

 private:
  TypeRegistry types_;
  Runtime runtime_{types_};
  VeylanCard* gun_ = nullptr;
  std::int64_t frame_ = 0;
};

void BM_OneDriverAllCardsToTheEnd(benchmark::State& state) {
  LoadedGun gun;
  std::int64_t frames = 0;
  for (auto _ : state) {
    gun.gun().Driver();
    frames = 0;
    while (gun.pending() > 0) {
      gun.next_frame();
      ++frames;
    }
  }
  state.counters["frames"] = double(frames);
}
BENCHMARK(BM_OneDriverAllCardsToTheEnd)->Unit(benchmark::kMicrosecond);

constexpr int sequences_at_once = 1000;

// One iteration is one frame; when the 1,000 sequences end, 1,000 more start (not timed). The
// time is the mean over every frame of a full run, most of which have no step due. The bytes
// are those of the first 1,000 starts: coroutine frames and the scene's growing sequence list.
void BM_FrameWithThousandSequences(benchmark::State& state) {
  LoadedGun gun;
  std::size_t bytes_per_sequence = 0;
  for (auto _ : state) {
    if (gun.pending() == 0) {
      state.PauseTiming();
      const std::size_t before = bench::allocations().new_bytes;
      for (int i = 0; i < sequences_at_once; ++i) gun.gun().Driver();
      if (bytes_per_sequence == 0)
        bytes_per_sequence = (bench::allocations().new_bytes - before) / sequences_at_once;
      state.ResumeTiming();
    }
    gun.next_frame();
  }
  state.counters["bytes_per_sequence"] = double(bytes_per_sequence);
}
BENCHMARK(BM_FrameWithThousandSequences)->Unit(benchmark::kMicrosecond);

// A frame in which all 1,000 sequences take a step (the calls 0.3 s after the buttons).
void BM_FrameWhereThousandSequencesStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto gun = std::make_unique<LoadedGun>();
    for (int i = 0; i < sequences_at_once; ++i) gun->gun().Driver();
    for (int k = 1; k < 18; ++k) gun->next_frame();
    state.ResumeTiming();
    gun->next_frame();  // frame 18: every sequence plays its call
    state.PauseTiming();
    gun.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameWhereThousandSequencesStep)->Unit(benchmark::kMicrosecond);

// The coroutine frame of one firing sequence alone.
void BM_SequenceFrameBytes(benchmark::State& state) {
  LoadedGun gun;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocations().new_bytes;
    Sequence sequence = VeylanCard::RemoveAfterSeconds(gun.gun());
    bytes = bench::allocations().new_bytes - before;
    benchmark::DoNotOptimize(sequence);
  }
  state.counters["frame_bytes"] = double(bytes);
}
BENCHMARK(BM_SequenceFrameBytes);

}  // namespace
}  // namespace toydeck::gun
