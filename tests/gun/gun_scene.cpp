// SPDX-License-Identifier: MIT
#include "tests/gun/gun_scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/engine_types.h"
#include "engine/scene_builder.h"
#include "gun/gun_keys.h"
#include "gun/gun_roster.h"
#include "gun/gun_types.h"

namespace toydeck::gun {

namespace {

// Builds a gun scene from the shared name lists, steps it frame by frame and turns the recorded
// trace into short strings a test can compare. A test calls build first, which fills the gun and
// reset pointers, then mixes call and run_until, and reads timeline or errors at the end. The
// trace recorder links these steps: the constructor attaches it to the runtime and build empties
// it once the scene is installed.
bool listed(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// For "Gun/Voices/V01_Sound" this gives "V01_Sound". Without a slash, rfind returns npos, npos + 1
// wraps to 0, and the whole string comes back.
std::string last_segment(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

GunScene::GunScene() {
  register_engine_types(types);
  register_gun_types(types);
  runtime.add_trace_sink(trace);
}

void GunScene::build(const std::vector<std::string_view>& loaded,
                     const std::vector<std::string_view>& left_out) {
  SceneBuilder b(runtime, "Gun");
  // Names in left_out are compared with the full object name, so "V40_Card" leaves the card out
  // while "V40" would not. For a sound the active argument is not used.
  auto make = [&](std::string_view parent, std::string_view name, bool active, bool sound) {
    if (listed(left_out, name)) return;
    const std::string path = std::string(parent) + "/" + std::string(name);
    if (sound)
      b.sound(path);
    else
      b.object(path, active);
  };
  for (std::string_view name : gun_call_names) make("Gun/Calls", name, true, true);
  for (std::string_view name : gun_loop_names) make("Gun/Loops", name, true, true);
  for (std::string_view name : voice_keys) make("Gun/Voices", name, true, true);
  for (std::string_view name : gun_button_names) make("Gun/Buttons", name, false, false);
  for (std::string_view code : card_keys) {
    const std::string c(code);
    // Here loaded is matched by bare code, such as "V01", unlike left_out.
    make("Gun/Slot", c + "_Card", listed(loaded, code), false);
    make("Gun/Readers", c + "_Raer", true, false);
    make("Gun/Controls", c + "_Control", true, false);
  }
  gun = &b.add<VeylanCard>("Gun/Card");
  reset = &b.add<VeylanRaerControl>("Gun/Reset");

  // Both lists are sorted because binding order and the caller's order may differ. A name in
  // left_out that no reference uses, or that is given twice, therefore fails the check too.
  std::vector<std::string> missing;
  for (Component* c : {static_cast<Component*>(gun), static_cast<Component*>(reset)})
    for (const UnboundReference& r : b.bind(*c)) missing.push_back(r.name);
  std::vector<std::string> wanted(left_out.begin(), left_out.end());
  std::sort(missing.begin(), missing.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(missing, wanted) << "the scene binds every reference but those left out";

  b.install();
  // Drops whatever building and installing recorded, so the timeline starts empty.
  trace.clear();
}

// The frame counter lives on between calls: run_until(0) then run_until(30) runs frame 0, then 1
// to 30. A frame already passed runs nothing.
void GunScene::run_until(std::int64_t last_frame) {
  while (next_frame <= last_frame) runtime.frame(frame_time(next_frame++, 60));
}

void GunScene::call(Component& component, std::string_view operation) {
  const OperationInfo* op = component.type().operation(operation);
  // A fatal assertion returns from this helper only; the calling test goes on.
  ASSERT_NE(op, nullptr) << operation;
  runtime.guarded(&component, operation, [&] { op->call(component, std::string()); });
}

SceneObject& GunScene::object(std::string_view name) {
  SceneObject* found = runtime.scene() ? runtime.scene()->find_named(name) : nullptr;
  if (!found) throw std::invalid_argument("no object named " + std::string(name));
  return *found;
}

std::vector<std::string> GunScene::timeline() const {
  std::vector<std::string> out;
  for (const TraceEvent& e : trace.events) {
    // The value is looked at only for set_active events, and deactivations are left out of the
    // timeline.
    const bool activation = e.ev == "set_active" && e.data["value"] == true;
    if (e.ev == "play" || activation)
      out.push_back(last_segment(e.obj()) + "@" + std::to_string(e.frame));
  }
  return out;
}

std::vector<std::string> GunScene::errors() const {
  std::vector<std::string> out;
  for (const TraceEvent* e : trace.of("error"))
    out.push_back(e->data.value("detail", std::string()) + "@" + std::to_string(e->frame));
  return out;
}

}  // namespace toydeck::gun
