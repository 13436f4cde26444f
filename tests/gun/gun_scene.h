// SPDX-License-Identifier: MIT
#pragma once
// The whole gun scene in a few lines, for the gun's tests: every `_Card`, voice line, call, loop
// sound, button, reader and control object, both components bound by convention, and the
// played/activated objects read back from the trace as "Name@frame".
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component_type.h"
#include "engine/runtime.h"
#include "engine/trace.h"
#include "gun/veylan_card.h"
#include "gun/veylan_raer_control.h"

namespace toydeck::gun {

class GunScene : public ::testing::Test {
 protected:
  GunScene();

  // Builds and installs the scene. The cards in `loaded` start active, the others inactive;
  // every reader and control starts active; the objects named in `left_out` are not made, so
  // the references to them stay empty.
  void build(const std::vector<std::string_view>& loaded,
             const std::vector<std::string_view>& left_out = {});
  // Runs the frames up to `last_frame` at 60 fps.
  void run_until(std::int64_t last_frame);
  // Runs a registered operation inside the runtime's guard, as scene content would.
  void call(Component& component, std::string_view operation);

  SceneObject& object(std::string_view name);  // by name, anywhere in the scene
  SceneObject& card(std::string_view code) { return object(std::string(code) + "_Card"); }

  // Every play and every activation since the scene was installed, in order, as "Name@frame".
  std::vector<std::string> timeline() const;
  // The error events' details, as "detail@frame".
  std::vector<std::string> errors() const;
  std::size_t pending() { return runtime.scene()->pending_sequences(); }

  TypeRegistry types;
  Runtime runtime{types};
  TraceRecorder trace;
  VeylanCard* gun = nullptr;
  VeylanRaerControl* reset = nullptr;
  std::int64_t next_frame = 0;
};

}  // namespace toydeck::gun
