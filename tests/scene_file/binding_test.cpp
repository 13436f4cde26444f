// SPDX-License-Identifier: MIT
// Reference binding: explicit paths and names, the naming convention for the rest, and names
// that resolve to nothing reported once per field (an error under strict).
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/check.h"
#include "engine/scene_file/loader.h"
#include "engine/scene_file/registered_scenes.h"
#include "engine/scene_file/scene_list.h"
#include "engine/trace.h"
#include "tests/scene_file/test_types.h"

namespace toydeck::scene_file::testing {
namespace {

// Loads small scenes and checks what their references end up pointing at. The fixture's build()
// turns YAML text into a plan, builds a new Scene from it and returns what build_scene reports;
// probe() then reads the component out of that scene. Names written in the file are settled while
// loading, so a bad one leaves no plan, whereas names filled in by convention are settled during
// the build and give warnings. The last two tests take the Gaps scene from a scene list and load
// it through the Runtime, with and without strict.
class Binding : public ::testing::Test {
 protected:
  Binding() { register_test_types(types); }

  // Builds the YAML text and returns the build's warnings, formatted.
  std::vector<std::string> build(const std::string& text,
                                 const LoadOptions& options = test_options()) {
    LoadResult loaded = SceneLoader(types, options).load_text(text, "b.yaml");
    // A text that fails to load ends the test with an exception carrying the first problem; at(0)
    // throws as well if the list is empty.
    if (!loaded.plan) throw std::runtime_error(to_string(loaded.problems.at(0)));
    // Replaces the scene of an earlier build in the same test, so a component reference taken
    // before this must not be used afterwards.
    scene = std::make_unique<Scene>(runtime, "B");
    std::vector<std::string> out;
    for (const Problem& p : build_scene(*loaded.plan, *scene)) out.push_back(to_string(p));
    return out;
  }
  Probe& probe() { return *scene->find_named("Probe")->component<Probe>(); }

  // Must stay ahead of runtime: members are initialised in declaration order, and runtime's
  // initialiser takes it.
  TypeRegistry types;
  Runtime runtime{types};
  // Declared after runtime so that it is destroyed first, as the Scene is made with that runtime.
  std::unique_ptr<Scene> scene;
};

TEST_F(Binding, MissingConventionalNamesAreOneWarningPerField) {
  // The filter leaves out the 60 slots with an effect.
  std::vector<std::string> warnings = build(R"(objects:
  - name: Rack
    components: [CardRack]
  - name: Slots
    children:
      - repeat: main
        where: {effect: no}
        object: {name: "{code}_Card"}
)");
  ASSERT_EQ(warnings.size(), 1u);
  const std::string& w = warnings[0];
  // rfind from position 0 can match only at the start, so a result of 0 means the warning begins
  // with this text.
  EXPECT_EQ(w.rfind("b.yaml:3:18: Rack: warning: CardRack.cards: 60 names resolve to nothing: "
                    "T01.02_Card, T01.03_Card, T02.02_Card, ",
                    0),
            0u)
      << w;
  EXPECT_TRUE(w.ends_with(", T34.02_Card, T35.02_Card")) << w;
  EXPECT_NE(scene->find_named("Rack")->component<CardRack>()->cards.target(0), nullptr);
}

TEST_F(Binding, ExplicitNamesAndPathsResolve) {
  std::vector<std::string> warnings = build(R"(objects:
  - name: Probe
    components:
      - type: Probe
        Target: A/Leaf            # a path from the root
        Voice: ~
        cards: {T01.01: Leaf, T01.02: B/Twin, T01.03: ~, T01.04: ~}
  - name: A
    children: [{name: Leaf}, {name: Twin}]
  - name: B
    children: [{name: Twin}]
)");
  EXPECT_EQ(probe().Target.target(), scene->find("A/Leaf"));
  EXPECT_EQ(probe().cards.target(0), scene->find("A/Leaf"));
  // Twin exists under both A and B, so a path is needed to pick one; Leaf is unique, and its bare
  // name is enough.
  EXPECT_EQ(probe().cards.target(1), scene->find("B/Twin"));
  EXPECT_EQ(probe().cards.target(2), nullptr);
  EXPECT_TRUE(warnings.empty());
}

// A name the author wrote meant an object: finding nothing usable is an error, with the reason.
TEST_F(Binding, ExplicitNamesThatFindNothingAreErrorsWithTheReason) {
  LoadResult loaded = SceneLoader(types, test_options())
                          .load_text(R"(objects:
  - name: Probe
    components:
      - type: Probe
        Target: A/Lef/Deep
        Voice: Plain
        cards: {T01.01: Leaf, T01.02: Nowhere, T01.03: Twin, T01.04: ~}
  - name: A
    children: [{name: Leaf}, {name: Twin}]
  - name: B
    children: [{name: Twin}]
  - name: Plain
)",
                                     "b.yaml");
  // Of the six references four fail: Leaf is found, and ~ asks for no object.
  EXPECT_EQ(loaded.plan, nullptr);
  std::vector<std::string> errors;
  for (const Problem& p : loaded.problems) errors.push_back(to_string(p));
  EXPECT_EQ(errors,
            (std::vector<std::string>{
                "b.yaml:5:17: Probe: Target: \"A/Lef/Deep\" names no object: A/Lef/…: no "
                "\"Lef\" under \"A\" (did you mean \"Leaf\"?)",
                "b.yaml:6:16: Probe: Voice: \"Plain\" has no SoundSource to bind",
                "b.yaml:7:39: Probe: cards[T01.02]: \"Nowhere\" names no object: no object "
                "named \"Nowhere\"",
                "b.yaml:7:56: Probe: cards[T01.03]: \"Twin\" names no object: 2 objects are "
                "named \"Twin\": give its path from the scene root",
            }));
}

TEST_F(Binding, AnEmptyListIsSetAndANullOneIsNot) {
  build("objects:\n  - {name: Probe, components: [{type: Probe, shown: []}]}\n");
  EXPECT_FALSE(probe().shown.unset());
  EXPECT_EQ(probe().shown.size(), 0u);
  build("objects:\n  - {name: Probe, components: [{type: Probe, shown: ~}]}\n");
  EXPECT_TRUE(probe().shown.unset());
}

TEST_F(Binding, StrictMakesUnresolvedNamesErrorsAndTheRuntimeKeepsItsScene) {
  std::vector<Problem> problems;
  SceneList list = load_scene_list(std::string(SCENE_FILE_TEST_DATA) + "/scenes.yaml", problems);
  LoadOptions strict = test_options();
  strict.strict = true;

  std::vector<Problem> found = check_scene(SceneLoader(types, strict, list), *list.find("Gaps"));
  // Problems are counted per field, not per name: Voice lacks one name and cards two, which makes
  // 2.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(count_errors(found), 2u);
  EXPECT_NE(to_string(found[0]).find("Probe.Voice: 1 name resolves to nothing: Voice"),
            std::string::npos);
  EXPECT_NE(
      to_string(found[1]).find("Probe.cards: 2 names resolve to nothing: T01.02_Card, T01.04_Card"),
      std::string::npos);

  TraceRecorder trace;
  // Attached before the loads so that it records the error from the second one.
  runtime.add_trace_sink(trace);
  register_scenes(runtime, SceneLoader(types, strict, list));
  runtime.load_scene("RoundTrip");
  runtime.frame(frame_time(0, 60));
  runtime.load_scene("Gaps");
  runtime.frame(frame_time(1, 60));
  EXPECT_EQ(runtime.scene()->name(), "RoundTrip");
  // The two problems found above become a single error event for the whole failed load.
  ASSERT_EQ(trace.of("error").size(), 1u);
  EXPECT_EQ(trace.of("error")[0]->data["kind"], "scene_load");
}

TEST_F(Binding, WithoutStrictAGappyScenesLoadsWithItsReferencesEmpty) {
  std::vector<Problem> problems;
  SceneList list = load_scene_list(std::string(SCENE_FILE_TEST_DATA) + "/scenes.yaml", problems);
  LoadOptions options = test_options();
  std::vector<std::string> warnings;
  options.on_warning = [&](const Problem& p) { warnings.push_back(p.message); };
  register_scenes(runtime, SceneLoader(types, options, list));
  runtime.load_scene("Gaps");
  runtime.frame(frame_time(0, 60));
  // An ASSERT, because the next line dereferences what it looks up in this scene.
  ASSERT_EQ(runtime.scene()->name(), "Gaps");
  Probe& p = *runtime.scene()->find("Probe")->component<Probe>();
  EXPECT_NE(p.cards.target(0), nullptr);
  // Index 1 is T01.02, one of the two card names the strict test reports as missing.
  EXPECT_EQ(p.cards.target(1), nullptr);
  EXPECT_TRUE(p.Voice.empty());
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace toydeck::scene_file::testing
