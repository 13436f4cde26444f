// SPDX-License-Identifier: MIT
// The inspector shows the running scene without changing it: a lazy tree with both active
// flags, a filter over every name, and the selection's references and the scene's pending work.
#include "ui/scene_panel.h"

#include <gtest/gtest.h>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/trace.h"

namespace toydeck::platform {
namespace {

class Holder final : public Component {
 public:
  Ref<SceneObject> target{"target"};
  void Later() {}
};

TEST(Inspector, TreeFilterAndDetailsLeaveTheSceneAsItIs) {
  TypeRegistry types;
  register_engine_types(types);
  types.add(TypeBuilder<Holder>("Holder")
                .ref(&Holder::target)
                .private_op("Later", &Holder::Later)
                .build());
  Runtime runtime(types);
  TraceRecorder trace;
  runtime.add_trace_sink(trace);
  SceneBuilder b(runtime, "S");
  SceneObject& panel = b.object("Panel");
  for (int i = 0; i < 3000; ++i) b.object("Panel/Item" + std::to_string(i));
  b.object("Hidden", false);
  b.object("Hidden/Inner");
  Holder& holder = b.add<Holder>("Keeper");
  b.install();
  runtime.frame(0);
  holder.invoke("Later", 2.5f);
  const std::size_t events = trace.events.size();

  Inspector inspector;
  inspector.toggle();
  // Collapsed, the tree shows the three top objects only, whatever lies below them.
  auto rows = inspector.rows(*runtime.scene());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "Panel");
  EXPECT_TRUE(rows[0].has_children);
  EXPECT_FALSE(rows[1].active_self);

  // A click in the scene on an object deep inside opens its ancestors and shows it.
  SceneObject* inner = runtime.scene()->find("Hidden/Inner");
  inspector.select(*runtime.scene(), inner);
  rows = inspector.rows(*runtime.scene());
  ASSERT_EQ(rows.size(), 4u);  // Panel, Hidden opened, Inner, Keeper
  EXPECT_EQ(rows[2].object, inner);
  EXPECT_EQ(rows[2].depth, 1);
  EXPECT_TRUE(rows[2].selected);
  EXPECT_TRUE(rows[2].active_self);
  EXPECT_FALSE(rows[2].active_in_hierarchy);
  inspector.select(*runtime.scene(), runtime.scene()->find("Keeper"));
  auto details = inspector.details(*runtime.scene(), runtime.now());
  auto has = [&](const std::string& text, bool warning) {
    for (const auto& l : details)
      if (l.text.find(text) != std::string::npos) return l.empty_reference == warning;
    return false;
  };
  EXPECT_TRUE(has("Keeper  \u00b7  own on, in hierarchy on", false));
  EXPECT_TRUE(has("target: (empty)", true));
  EXPECT_TRUE(has("Delayed calls: 1", false));
  EXPECT_TRUE(has("Holder.Later  at 2.500 s", false));

  // The filter finds names anywhere in the tree, case aside.
  inspector.type("ITEM29");
  rows = inspector.rows(*runtime.scene());
  ASSERT_EQ(rows.size(), Inspector::kTreeRows);
  EXPECT_EQ(rows[0].text, "Panel/Item29");
  inspector.erase_last();
  inspector.erase_last();
  inspector.type("\u00e9");  // Backspace takes a whole character
  inspector.erase_last();
  EXPECT_EQ(inspector.filter(), "ITEM");
  inspector.type("29");
  rows = inspector.rows(*runtime.scene());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].text, "Panel/Item29");

  EXPECT_EQ(trace.events.size(), events) << "looking changed nothing";
  EXPECT_TRUE(panel.active_self());
}

}  // namespace
}  // namespace toydeck::platform
