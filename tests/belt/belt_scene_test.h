// SPDX-License-Identifier: MIT
#pragma once
// A test on the whole belt scene (see belt_scene.h), built once per test.
#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/belt/belt_test.h"
#include "tests/test_scenes/belt_scene.h"

namespace toydeck::belt {

class BeltSceneTest : public BeltTest {
 protected:
  // `without` leaves one object out, so the references bound to it stay empty; every other
  // reference must bind.
  void build(std::string_view without = {}) {
    SceneBuilder b(runtime, "Belt");
    belt = build_belt_scene(b, without);
    for (const UnboundReference& u : belt.unbound)
      EXPECT_EQ(u.name, without) << "field " << u.field << ", entry " << u.entry;
    EXPECT_EQ(belt.unbound.empty(), without.empty());
    b.install();
  }

  // Puts cards in the belt (or takes them out): sets their `_Card` objects' own flags.
  void put(std::initializer_list<std::string_view> codes, bool in = true) {
    for (std::string_view code : codes) named(std::string(code) + "_Card").set_active(in);
  }

  TavrinCard& card() { return *belt.card; }
  TavrinTitle& title() { return *belt.title; }
  TavrinRaerControl& reset() { return *belt.reset; }

  BeltScene belt;
};

}  // namespace toydeck::belt
