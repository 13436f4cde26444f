// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/log/terminal_log.h"
#include "platform/net/interface_reader.h"
#include "platform/net/linux_reachability.h"

namespace toydeck::platform {
namespace {

// What the frame thread pays: one call through the engine's interface.
void BM_ReachabilityCall(benchmark::State& state) {
  LinuxReachability provider;
  ReachabilityProvider* seen = &provider;
  benchmark::DoNotOptimize(seen);  // keep the call virtual
  for (auto _ : state) benchmark::DoNotOptimize(seen->reachability());
}
BENCHMARK(BM_ReachabilityCall);

// One second of frames at 60 a second.
void BM_SixtyFramesOfCalls(benchmark::State& state) {
  LinuxReachability provider;
  ReachabilityProvider* seen = &provider;
  benchmark::DoNotOptimize(seen);
  for (auto _ : state) {
    for (int frame = 0; frame < 60; ++frame) benchmark::DoNotOptimize(seen->reachability());
  }
}
BENCHMARK(BM_SixtyFramesOfCalls);

// What the background thread pays per refresh: the frame thread never waits for this.
void BM_ReadAndClassifyInterfaces(benchmark::State& state) {
  for (auto _ : state) {
    const auto facts = read_system_interfaces();
    benchmark::DoNotOptimize(classify(*facts));
  }
}
BENCHMARK(BM_ReadAndClassifyInterfaces);

// The indicator's line, repeated every frame: written once, then left out.
void BM_LogRepeatedLine(benchmark::State& state) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  {
    TerminalLog log(sink);
    for (auto _ : state) log.write(LogLevel::Info, "internet connection!");
  }
  std::fclose(sink);
}
BENCHMARK(BM_LogRepeatedLine);

}  // namespace
}  // namespace toydeck::platform
