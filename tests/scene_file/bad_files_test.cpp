// SPDX-License-Identifier: MIT
// Bad scene files: each is refused with a clear message at its place, and never crashes.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene_file/loader.h"
#include "tests/scene_file/test_types.h"

namespace toydeck::scene_file::testing {
namespace {

// Runs a table of broken scene texts through SceneLoader and checks how each load fails. A row
// pairs a label and a text with the line and message fragment expected of its first error; some
// texts are literals, while the deep and multiplying ones come from small generator functions.
// gtest turns each row from bad_files() into one test, which fills a fresh TypeRegistry before
// handing it to the loader. The load must yield no plan, and its first error must match the row. A
// separate test pins down how a Problem is printed.
struct BadFile {
  // Also the source of the test's name, so two labels must still differ once spaces and
  // punctuation have become underscores.
  const char* what;
  std::string text;
  int line;             // of the first error
  // Matched as a substring, so a row may stop partway through a message, as the track property row
  // does after position_y.
  const char* message;  // part of the first error's message
};

// An object nested `depth` levels deep.
std::string nested(int depth) {
  std::string text = "objects:\n";
  std::string indent = "  ";
  for (int i = 0; i < depth; ++i) {
    text += indent + "- name: N" + std::to_string(i) + "\n" + indent + "  children:\n";
    // Two columns reach the children key, which lines up with name after the dash, and two more
    // indent the items of its list.
    indent += "    ";
  }
  return text + indent + "- name: Leaf\n";
}

// Each line ten times the one before: a hundred million nodes from under a kilobyte.
std::string alias_bomb() {
  std::string text = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
  for (int i = 1; i <= 7; ++i) {
    // The alias names the anchor of the line before, since a YAML alias can refer only to a node
    // that came earlier.
    std::string prev = "*a" + std::to_string(i - 1);
    text += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [";
    for (int k = 0; k < 10; ++k) text += (k ? ", " : "") + prev;
    text += "]\n";
  }
  return text;
}

// Each anchor holds the one before inside 100 more levels.
std::string alias_tower() {
  std::string text = "a0: &a0 x\n";
  for (int i = 1; i <= 4; ++i)
    text += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " " + std::string(100, '[') +
            "*a" + std::to_string(i - 1) + std::string(100, ']') + "\n";
  return text;
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<BadFile>& bad_files() {
  static const std::vector<BadFile> cases{
      {"malformed YAML", "objects:\n  - name: [A\n  - name: B\n", 2, "YAML syntax"},
      {"a byte that is not UTF-8, on a directive line", "objects: []\n%:\x98\n", 2,
       "not UTF-8 text"},
      {"a tab in the indentation", "objects:\n  - name: A\n\tactive: false\n", 3,
       "line 3 is indented with a tab; YAML indents with spaces only"},
      {"a colon in an unquoted text", "objects:\n  - name: A\n    ui:\n      text: Note: this\n", 4,
       "a text holding \": \" reads as a new key: put it in quotes"},
      {"a hash in an unquoted text", "objects:\n  - name: A\n    ui: {text: Press # now}\n", 3,
       "on line 3, \" #\" starts a comment"},
      {"two documents", "objects: []\n---\nobjects: []\n", 2, "holds one YAML document"},
      {"empty file", "", 1, "the file is empty"},
      {"a list at the top", "- name: A\n", 1, "scene file: expected a mapping, found a list"},
      {"no objects", "templates: {}\n", 1, "a scene file needs objects"},
      {"unknown top-level key", "objects: []\nobject: []\n", 2, "unknown key \"object\""},
      {"duplicate key", "objects:\n  - name: A\n    name: B\n", 3,
       "duplicate key \"name\" (first at line 2)"},
      {"a name that is not text", "objects:\n  - name: [A]\n", 2,
       "name: expected text, found a list"},
      {"a name with a slash", "objects:\n  - name: A/B\n", 2, "holds no '/'"},
      {"no name", "objects:\n  - active: true\n", 2, "an object needs a name"},
      {"unknown object key", "objects:\n  - name: A\n    colour: red\n", 3,
       "object: unknown key \"colour\" (known: name, active, transform, ui, components, children)"},
      {"a flag that is not", "objects:\n  - name: A\n    active: maybe\n", 3,
       "active: expected true or false, found \"maybe\""},
      {"a number that is not", "objects:\n  - name: A\n    transform: {position: {x: 1 +}}\n", 3,
       "transform.position.x: expected a number, found \"1 +\""},
      {"an unquoted colour", "objects:\n  - name: A\n    ui:\n      fill: #fff\n", 4,
       "ui.fill: expected a colour"},
      {"duplicate sibling names", "objects:\n  - name: A\n  - name: A\n", 3,
       "two objects named \"A\" under the scene root (the first at line 2)"},
      {"unknown component type", "objects:\n  - name: A\n    components: [Nope]\n", 3,
       "no component type \"Nope\" (types: AnimationPlayer, CardRack, Checklist, Pager, Probe, "
       "Slider, SoundSource, Spotlight, VisibilityTimer)"},
      {"unknown field", "objects:\n  - name: A\n    components:\n      - {type: Probe, Targt: A}\n",
       4, "Probe has no field \"Targt\" (did you mean \"Target\"?)"},
      {"unknown engine setting",
       "objects:\n  - name: A\n    components:\n      - {type: Slider, step: 1}\n", 4,
       "Slider: unknown key \"step\""},
      {"a list given a single path",
       "objects:\n  - name: A\n    components:\n      - {type: Probe, shown: A}\n", 4,
       "Probe.shown is a list: give [Path, ...]"},
      {"a fixed list of the wrong length",
       "objects:\n  - name: A\n    components:\n      - {type: Probe, cards: [A, A]}\n", 4,
       "Probe.cards takes 4 entries in order, found 2"},
      {"an unknown entry key",
       "objects:\n  - name: A\n    components:\n      - {type: Probe, cards: {T09.09: A}}\n", 4,
       "Probe.cards has no entry \"T09.09\" (entries T01.01 … T01.04)"},
      {"an action in no known form",
       "objects:\n  - name: A\n    ui: {button: [\"A Probe.Ping\"]}\n", 3,
       "an action is written \"Object/Path: Component.Operation(arg)\""},
      {"an action on no object",
       "objects:\n  - name: A\n    ui: {button: [\"B: SetActive(true)\"]}\n", 3,
       "\"B\" names no object: no object named \"B\""},
      {"SetActive without a flag",
       "objects:\n  - name: A\n    ui: {button: [\"A: SetActive(1x)\"]}\n", 3,
       "SetActive takes true or false"},
      {"an action on a missing component",
       "objects:\n  - name: A\n    ui: {button: [\"A: Probe.Ping\"]}\n", 3,
       "\"A\" has no Probe component"},
      {"unknown operation",
       "objects:\n  - name: A\n    components: [Probe]\n    ui: {button: [\"A: Probe.Pong\"]}\n", 4,
       "Probe has no operation \"Pong\" (did you mean \"Ping\"?)"},
      {"a private operation",
       "objects:\n  - name: A\n    components: [Probe]\n    ui: {button: [\"A: Probe.Secret\"]}\n",
       4, "Probe.Secret is private"},
      {"an argument to an operation that takes none",
       "objects:\n  - name: A\n    components: [Probe]\n    ui: {button: [\"A: "
       "Probe.Ping(now)\"]}\n",
       4, "Probe.Ping takes no argument, found (now)"},
      {"no argument to an operation that needs one",
       "objects:\n  - name: A\n    components: [Probe]\n    ui: {button: [\"A: Probe.Say()\"]}\n",
       4, "Probe.Say takes a text argument: Say(text)"},
      {"an event's action on a private operation",
       "objects:\n  - name: A\n    components:\n      - Probe\n      - type: AnimationPlayer\n"
       "        events: [{time: 0.1, actions: \"A: Probe.Secret\"}]\n",
       6, "Probe.Secret is private"},
      {"an unknown track property",
       "objects:\n  - name: A\n    components:\n      - type: AnimationPlayer\n"
       "        tracks: [{property: rotation, keys: [[0, 1]]}]\n",
       5, "track.property: no property \"rotation\" (expected one of: position_x, position_y"},
      {"an animation too short",
       "objects:\n  - name: A\n    components: [{type: AnimationPlayer, length: 0.001, loop: "
       "true}]\n",
       3, "AnimationPlayer.length: an animation lasts 0.01 s at least"},
      {"an animation too fast",
       "objects:\n  - name: A\n    components: [{type: AnimationPlayer, speed: 1e9}]\n", 3,
       "AnimationPlayer.speed: a speed is from 0 to 20"},
      {"a template that uses itself", "templates:\n  A: {use: A}\nobjects:\n  - use: A\n", 2,
       "template \"A\" uses itself: A → A"},
      {"templates that use each other",
       "templates:\n  A:\n    name: A\n    children: [{use: B}]\n  B:\n    name: B\n"
       "    children: [{repeat: main, template: A}]\nobjects:\n  - use: A\n",
       7, "template \"A\" uses itself: A → B → A"},
      {"an unknown template", "objects:\n  - use: Nope\n", 2, "no template named \"Nope\""},
      {"a repeat over a roster that does not exist",
       "objects:\n  - repeat: nope\n    object: {name: \"{code}\"}\n", 2,
       "repeat: no roster table named \"nope\" (tables: main; or write the rows"},
      {"a filter on a column that does not exist",
       "objects:\n  - repeat: main\n    where: {colour: red}\n    object: {name: \"{code}\"}\n", 3,
       "roster table \"main\" has no column \"colour\" (columns: code, block, position, "
       "title_call, voice, "
       "effect)"},
      {"a repeat with no body", "objects:\n  - repeat: main\n", 2,
       "repeat: give either template: NAME or object: {...}"},
      {"a placeholder with no row", "objects:\n  - name: \"{code}_Card\"\n", 2,
       "placeholder {code} has no value here"},
      {"objects nested too deep", nested(70), 130, "objects nested deeper than 64 levels"},
      {"too many objects",
       "templates:\n  Row:\n    name: \"{code}\"\n    children: [{repeat: main, object: {name: "
       "\"{code}\"}}]\n"
       "objects:\n  - repeat: main\n    template: Row\n",
       4, "more than 20000 objects"},
      {"an alias inside its own anchor", "objects: &a [*a]\n", 1,
       "an alias inside the node its anchor names"},
      {"aliases that multiply", alias_bomb(), 7,
       "more than 2000000 YAML nodes once aliases are followed"},
      {"aliases that nest deeper and deeper", alias_tower(), 4,
       "nested deeper than 256 levels, aliases followed"},
      {"lists nested too deep", "objects: " + std::string(300, '[') + std::string(300, ']') + "\n",
       1, "nested deeper than 256 levels"},
      {"a file too large", "objects: []\n#" + std::string(8u << 20, 'x') + "\n", 1,
       "a scene file may hold 8388608 bytes at most"},
      {"a missing picture", "objects:\n  - name: A\n    ui: {image: pictures/none.png}\n", 3,
       "ui.image: \"pictures/none.png\": no such file"},
      {"a picture outside the folder", "objects:\n  - name: A\n    ui: {image: ../secret.png}\n", 3,
       "ui.image: \"../secret.png\": the path leaves its folder"},
      {"an absolute picture path", "objects:\n  - name: A\n    ui: {image: /etc/hostname}\n", 3,
       "absolute paths are refused"},
      {"a missing clip",
       "objects:\n  - name: A\n    components: [{type: SoundSource, clip: sounds/none.wav}]\n", 3,
       "SoundSource.clip: \"sounds/none.wav\": no such file"},
  };
  return cases;
}

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreRefusedWithTheirPlace) {
  TypeRegistry types;
  // Has to come before the load: rows name types such as Probe and Slider, which would otherwise
  // fail as unknown types and hide the error the row is about.
  register_test_types(types);
  const BadFile& bad = GetParam();
  // The text comes from memory, and bad.yaml is just the name that problems carry back. The folder
  // given last is there for the rows with picture and clip paths.
  LoadResult loaded =
      SceneLoader(types, test_options()).load_text(bad.text, "bad.yaml", SCENE_FILE_TEST_DATA);
  EXPECT_EQ(loaded.plan, nullptr);
  // Warnings may stand before the first error, so the search goes by severity instead of taking
  // the first problem.
  auto error = std::find_if(loaded.problems.begin(), loaded.problems.end(),
                            [](const Problem& p) { return p.severity == Severity::Error; });
  // Ends the test when there is no error, because the checks below dereference the iterator.
  ASSERT_NE(error, loaded.problems.end());
  EXPECT_NE(error->message.find(bad.message), std::string::npos) << to_string(*error);
  EXPECT_EQ(error->line, bad.line) << to_string(*error);
  EXPECT_EQ(error->file, "bad.yaml");
}

// gtest accepts only letters, digits and underscores in these names and refuses duplicates, so the
// label is rewritten: "empty file" becomes empty_file.
INSTANTIATE_TEST_SUITE_P(Table, BadFiles, ::testing::ValuesIn(bad_files()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                           std::string name;
                           // The copy into a std::string gives the loop a range to walk, which a
                           // const char* is not. The cast in the body matters for characters with
                           // a negative value, for which isalnum is undefined.
                           for (char c : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(Problems, PrintAsFileLineColumnPathMessage) {
  // An error prints without a severity word; a warning, as below, carries one before its message.
  EXPECT_EQ(
      to_string({Severity::Error, "belt.yaml", 12, 5, "Belt/Deck", "two objects named \"A\""}),
      "belt.yaml:12:5: Belt/Deck: two objects named \"A\"");
  // An empty path is dropped together with its colon, so the severity follows the column directly.
  EXPECT_EQ(to_string({Severity::Warning, "belt.yaml", 3, 1, "", "the template is never used"}),
            "belt.yaml:3:1: warning: the template is never used");
}

}  // namespace
}  // namespace toydeck::scene_file::testing
