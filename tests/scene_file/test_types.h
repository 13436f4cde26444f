// SPDX-License-Identifier: MIT
#pragma once
// Component types for the scene file tests: a probe with one reference of every shape and
// operations that record their calls, and the registry and rosters the tests load with.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/component_type.h"
#include "engine/ref.h"
#include "engine/scene_file/options.h"
#include "engine/scene_file/roster_table.h"

namespace toydeck::scene_file::testing {

inline constexpr std::array<std::string_view, 4> probe_keys{"T01.01", "T01.02", "T01.03", "T01.04"};

class Probe final : public Component {
 public:
  Ref<SceneObject> Target{"Target"};
  Ref<SoundSource> Voice{"Voice"};
  RefArray<SceneObject, 4> cards{"cards", probe_keys};  // by convention "T01.01_Card", …
  RefList<SceneObject> shown{"shown"};

  // Each call as "Name" or "Name:argument", with "@frame" once frames run.
  std::vector<std::string> calls;
  void Ping() { record("Ping"); }
  void Say(const std::string& text) { record("Say:" + text); }
  void Secret() { record("Secret"); }

 private:
  void record(std::string call);
};

// A rack of 269 card references, keyed by the fake roster's codes, bound by convention to
// "{code}_Card".
class CardRack final : public Component {
 public:
  static std::span<const std::string_view> keys();
  RefArray<SceneObject, 269> cards{"cards", keys()};
};

// The engine's types, Probe and CardRack.
void register_test_types(TypeRegistry& registry);

// A roster shaped like the belt's: 269 rows in 35 blocks (T01.01 … T35.02), with the columns
// code, block, position, title_call, voice and effect; positions 2 and 3 of every block have an
// effect and are voiced by the block.
RosterTable fake_main_roster();

// Options with that roster as "main".
LoadOptions test_options();

}  // namespace toydeck::scene_file::testing
