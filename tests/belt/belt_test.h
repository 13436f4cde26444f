// SPDX-License-Identifier: MIT
#pragma once
// The belt tests' common ground: a runtime with the belt's types, a trace, operations run the
// way a button runs them (inside the runtime's guard), and what one call did, as short lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/component_type.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/trace.h"

namespace toydeck::belt {

class BeltTest : public ::testing::Test {
 protected:
  BeltTest();

  // Clears the trace, then runs the component's registered operation inside the guard.
  void call(Component& component, std::string_view operation);
  // What the trace holds, by object name: "play T01_DJ", "on T02.08_EEF", "off T01.01_Raer".
  std::vector<std::string> changes() const;
  // The details of the error events: "TavrinCard.cards[T05.01] is empty (in TavrinCard.Driver)".
  std::vector<std::string> errors() const;
  // The one object of that name in the running scene.
  SceneObject& named(std::string_view name);

  // Builds a scene of one component of class C below "Display", bound by convention, from a line
  // of objects: "C H -Trelk Trelk/P" makes C and H active, Trelk inactive and P active below it.
  template <class C>
  C& build_display(std::string_view objects, std::string_view without = {}) {
    SceneBuilder b(runtime, "Display");
    add_display_objects(b, objects, without);
    C& component = b.template add<C>("Display");
    b.bind(component);
    b.install();
    return component;
  }

  TypeRegistry types;
  Runtime runtime{types};
  TraceRecorder trace;

 private:
  static void add_display_objects(SceneBuilder& b, std::string_view objects,
                                  std::string_view without);
};

}  // namespace toydeck::belt
