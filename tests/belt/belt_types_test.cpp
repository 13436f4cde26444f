// SPDX-License-Identifier: MIT
// The registered types: the fields a scene file binds, in declared order, with the object names
// they bind to by convention and the keys that name their entries in errors.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "belt/belt_types.h"
#include "engine/component_type.h"

namespace toydeck::belt {
namespace {

// One row per registered type, with its fields flattened to strings so that a mismatch prints
// readably.
struct TypeCase {
  std::string_view type;
  std::string_view operation;
  // Each field as "name" for a single reference or "name[count] first-key=first-name ...".
  std::vector<std::string> fields;
};

// A single field that binds to an object of its own name is just that name; any other gives
// "field=object". An array is described by its count and its two ends, as in "effects[53]
// T10.05=T10.05_EEF T10.12=T10.12_EEF".
std::string describe(const FieldInfo& f) {
  if (f.shape == FieldInfo::Shape::Single)
    return f.name + (f.default_names.at(0) == f.name ? "" : "=" + f.default_names.at(0));
  return f.name + "[" + std::to_string(f.count) + "] " + f.keys.front() + "=" +
         f.default_names.front() + " " + f.keys.back() + "=" + f.default_names.back();
}

// The two ends of an array may follow different naming: `voices` runs from a _Sound to a _DJ, and
// `effect_buttons` ends in a name without _Button. Both are expected as written.
const TypeCase kTypes[] = {
    {"TavrinCard",
     "Driver",
     {"voices[248] T01.01=T01.01_Sound T35=T35_DJ",
      "cards[269] T01.01=T01.01_Card T35.02=T35.02_Card",
      "effects[53] T10.05=T10.05_EEF T10.12=T10.12_EEF"}},
    {"TavrinTitle",
     "DriverCallTitle",
     {"HeroCall", "AttackCall", "FormCall", "FinalFormCall", "FinalAttackCall", "GrandFinalCall",
      "cards[269] T01.01=T01.01_Card T35.02=T35.02_Card"}},
    {"TavrinRaerControl",
     "DriverRaerControl",
     {"OpenDeck", "readers[269] T01.01=T01.01_Raer T35.02=T35.02_Raer",
      "controls[269] T01.01=T01.01_Control T35.02=T35.02_Control",
      "effect_buttons[53] T10.05=T10.05_EEF_Button T10.12=T10.12_EEF"}},
    {"TrelkMaximum", "Trelkmaximum", {"C", "H", "L", "J", "P", "Trelk", "Sword"}},
    {"Superfromcontroller",
     "SuperFromShow",
     {"AllWeapon", "Vorra", "Sillo", "Mullox", "VorraEyes", "SilloEyes", "MulloxEyes", "VorraLED",
      "SilloLED", "MulloxLED", "SoloWeapon", "Redeyes"}},
};

TEST(BeltTypes, FieldsInDeclaredOrderWithTheirConventionalNames) {
  TypeRegistry registry;
  register_belt_types(registry);
  // Counts the types both ways, so a newly registered type needs a row in the table.
  EXPECT_EQ(registry.all().size(), std::size(kTypes));
  for (const TypeCase& c : kTypes) {
    SCOPED_TRACE(c.type);
    const ComponentType* type = registry.find(c.type);
    ASSERT_NE(type, nullptr);
    std::vector<std::string> fields;
    for (const FieldInfo& f : type->fields) fields.push_back(describe(f));
    // Comparing whole vectors checks the number and order of the fields as well as their names.
    EXPECT_EQ(fields, c.fields);
    // Asserted, not just expected, because the next lines index the first operation.
    ASSERT_EQ(type->operations.size(), 1u);
    EXPECT_EQ(type->operations[0].name, c.operation);
    EXPECT_TRUE(type->operations[0].is_public);
  }
}

}  // namespace
}  // namespace toydeck::belt
