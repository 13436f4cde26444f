// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <string>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/reachability.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "platform/net/linux_reachability.h"
#include "shell/presentation.h"
#include "shell/shell_types.h"
#include "shell/timed_visibility.h"

namespace toydeck::shell {
namespace {

struct Types {
  Types() {
    register_engine_types(registry);
    register_shell_types(registry, {});
  }
  TypeRegistry registry;
};

// Whole frames of a scene whose only per-frame work is the indicator: the reachability
// question, one flag write and one log line.
void run_indicator_frames(benchmark::State& state, ReachabilityProvider& network) {
  Types types;
  Runtime runtime(types.registry, RuntimeServices{.reachability = &network});
  SceneBuilder b(runtime);
  b.object("Check");
  b.bind(b.add<Checkinternet>("Indicator"));
  b.install();
  std::int64_t frame = 0;
  for (auto _ : state) runtime.frame(frame_time(frame++, 60));
}

// Argument: 1 online, 0 offline.
void BM_CheckinternetFrame(benchmark::State& state) {
  FixedReachability network(state.range(0) ? Reachability::LocalAreaNetwork
                                           : Reachability::NotReachable);
  run_indicator_frames(state, network);
}
BENCHMARK(BM_CheckinternetFrame)->ArgName("online")->Arg(1)->Arg(0);

// The machine's real reachability: a cached answer kept fresh by a background thread that
// listens to route events.
void BM_CheckinternetFrameRealNetwork(benchmark::State& state) {
  platform::LinuxReachability network;
  run_indicator_frames(state, network);
}
BENCHMARK(BM_CheckinternetFrameRealNetwork);

// One list switch of 50 shown and 50 hidden objects: 2,500 (show, hide) pairs.
void BM_ListImpact(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Types types;
  Runtime runtime(types.registry);
  SceneBuilder b(runtime);
  auto& lists = b.add<ShowAndHideList>("Switch");
  lists.List_Show.resize(n);
  lists.List_Hide.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    lists.List_Show.bind(i, &b.object("Show" + std::to_string(i)));
    lists.List_Hide.bind(i, &b.object("Hide" + std::to_string(i)));
  }
  b.install();
  for (auto _ : state) lists.ListImpact();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n * n));
}
BENCHMARK(BM_ListImpact)->ArgName("entries")->Arg(50);

}  // namespace
}  // namespace toydeck::shell
