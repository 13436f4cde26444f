// SPDX-License-Identifier: MIT
// A component type registered with a factory: its class needs no default constructor, and its
// field names are read from one component made for the purpose, not one per field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/component_type.h"
#include "engine/object.h"

namespace toydeck {
namespace {

class Configured final : public Component {
 public:
  explicit Configured(std::string setting) : setting(std::move(setting)) {}
  std::string setting;
  Ref<SceneObject> first{"first"};
  Ref<SceneObject> second{"second"};
  RefList<SceneObject> rest{"rest"};
};

TEST(TypeBuilder, AFactoryTypeNamesItsFieldsFromOneComponent) {
  int made = 0;
  ComponentType type = TypeBuilder<Configured>("Configured")
                           .factory([&made] {
                             ++made;
                             return std::make_unique<Configured>("from the factory");
                           })
                           .ref(&Configured::first)
                           .ref(&Configured::second)
                           .list(&Configured::rest)
                           .build();
  EXPECT_EQ(made, 1);
  ASSERT_EQ(type.fields.size(), 3u);
  EXPECT_EQ(type.fields[0].name, "first");
  EXPECT_EQ(type.fields[1].name, "second");
  EXPECT_EQ(type.fields[2].name, "rest");
  EXPECT_EQ(type.fields[1].default_names, std::vector<std::string>{"second"});

  auto component = type.create();
  EXPECT_EQ(static_cast<Configured&>(*component).setting, "from the factory");
}

}  // namespace
}  // namespace toydeck
