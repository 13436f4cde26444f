// SPDX-License-Identifier: MIT
#pragma once
// The runtime with every shell type registered, a fake advertising client, a network whose
// answer the test sets, and a trace of everything that happened.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/reachability.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/trace.h"
#include "shell/shell_types.h"
#include "tests/shell/fake_ad_client.h"

namespace toydeck::shell {

inline constexpr int kFps = 60;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    register_engine_types(types);
    register_shell_types(types, {.banner = "banner-unit", .full_screen = "full-screen-unit"});
    runtime.add_trace_sink(trace);
  }

  // Runs every frame up to and including `last`.
  void run_until(std::int64_t last) {
    while (next_frame <= last) runtime.frame(frame_time(next_frame++, kFps));
  }
  // Calls the named operation in the next frame's input step, inside the guard, as a button does.
  void press(Component& c, const std::string& op, std::string argument = {}) {
    const OperationInfo* info = c.type().operation(op);
    ASSERT_NE(info, nullptr) << op;
    runtime.post([this, &c, info, argument] {
      runtime.run({Action::Kind::Call, nullptr, &c, info, argument});
    });
  }
  // A scene for the scene list: one object "Shell" carrying components of the named types.
  Runtime::SceneBuild scene_with(std::vector<std::string> type_names) {
    return [this, type_names](Scene& scene) {
      SceneObject& shell = scene.add_object(nullptr, "Shell");
      for (const std::string& name : type_names) scene.add_component(shell, *types.find(name));
    };
  }
  // Every write of the object's own active flag, as (frame, value).
  std::vector<std::pair<std::int64_t, bool>> flag_writes(const std::string& path) const {
    std::vector<std::pair<std::int64_t, bool>> out;
    for (const TraceEvent* e : trace.of("set_active"))
      if (e->obj() == path) out.emplace_back(e->frame, e->data["value"].get<bool>());
    return out;
  }
  std::vector<std::string> field_of(const std::string& ev, const std::string& field) const {
    std::vector<std::string> out;
    for (const TraceEvent* e : trace.of(ev)) out.push_back(e->data[field].get<std::string>());
    return out;
  }
  std::vector<std::string> error_details() const { return field_of("error", "detail"); }

  TypeRegistry types;
  FakeAdClient ads;
  FixedReachability network;
  Runtime runtime{types, RuntimeServices{.reachability = &network, .ads = &ads}};
  TraceRecorder trace;
  std::int64_t next_frame = 0;
};

}  // namespace toydeck::shell
