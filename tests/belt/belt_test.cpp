// SPDX-License-Identifier: MIT
#include "tests/belt/belt_test.h"

#include "belt/belt_types.h"
#include "engine/action.h"
#include "engine/engine_types.h"
#include "engine/object.h"

namespace toydeck::belt {

namespace {

// Runs belt operations through the runtime and turns the recorded trace into short lines tests can
// compare. `call` empties the trace before each run, so `changes` and `errors` describe the latest
// call only. Scene objects are found by name, or made from a one-line description.
std::string_view last_name(std::string_view path) {
  return path.substr(path.rfind('/') + 1);  // npos + 1 == 0: the whole path
}

}  // namespace

BeltTest::BeltTest() {
  register_engine_types(types);
  register_belt_types(types);
  runtime.add_trace_sink(trace);
}

void BeltTest::call(Component& component, std::string_view operation) {
  // A failed lookup returns from here only, before the trace is cleared; the calling test goes on.
  const OperationInfo* op = component.type().operation(operation);
  ASSERT_NE(op, nullptr) << operation;
  trace.clear();
  runtime.run(Action{Action::Kind::Call, nullptr, &component, op, ""});
}

std::vector<std::string> BeltTest::changes() const {
  std::vector<std::string> out;
  for (const TraceEvent& e : trace.events) {
    const std::string name(last_name(e.obj()));
    if (e.ev == "play") out.push_back("play " + name);
    if (e.ev == "set_active") out.push_back((e.data["value"] ? "on " : "off ") + name);
  }
  return out;
}

std::vector<std::string> BeltTest::errors() const {
  std::vector<std::string> out;
  for (const TraceEvent* e : trace.of("error")) out.push_back(e->data["detail"]);
  return out;
}

SceneObject& BeltTest::named(std::string_view name) {
  SceneObject* o = runtime.scene()->find_named(name);
  // Throws because gtest's fatal assertions need a void function, and there is no reference to
  // return.
  if (!o) throw std::invalid_argument("no object named " + std::string(name));
  return *o;
}

void BeltTest::add_display_objects(SceneBuilder& b, std::string_view objects,
                                   std::string_view without) {
  while (!objects.empty()) {
    const std::size_t space = objects.find(' ');
    std::string_view token = objects.substr(0, space);
    objects = space == std::string_view::npos ? std::string_view() : objects.substr(space + 1);
    // "-Trelk" becomes an inactive "Display/Trelk". The dash goes before the comparison below, so
    // `without` is given as "Trelk"; for "Trelk/P" it is just "P".
    const bool active = !token.starts_with('-');
    if (!active) token.remove_prefix(1);
    if (last_name(token) != without) b.object("Display/" + std::string(token), active);
  }
}

}  // namespace toydeck::belt
