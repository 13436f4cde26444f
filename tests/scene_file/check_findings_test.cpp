// SPDX-License-Identifier: MIT
// What `check` finds in scenes that load: a table of small scenes, each with the finding it
// must print and the exit code, without and with --strict.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene_file/check.h"
#include "tests/scene_file/test_types.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::scene_file::testing {
namespace {

namespace fs = std::filesystem;

struct Finding {
  // Also the source of the test's name, so it has to stay distinct after punctuation and spaces
  // become underscores.
  const char* what;
  const char* scene;    // the file of the scene "Case"; "Menu" is listed beside it
  // Empty means a clean scene: the test then wants the bare summary line and nothing else.
  const char* finding;  // part of the printed line
  int code;             // check's exit code
  int strict_code;      // with --strict
};
// gtest finds this by argument-dependent lookup and prints the entry's description for a parameter
// instead of the struct's raw bytes.
void PrintTo(const Finding& f, std::ostream* os) {
  *os << f.what;
}

const Finding kFindings[] = {
    {"a written path that names nothing",
     "objects:\n  - name: A\n    components: [{type: Probe, Target: A/Lef}]\n  - name: B\n",
     "case.yaml:3:40: A: Target: \"A/Lef\" names no object: A/Lef: no \"Lef\" under \"A\"", 1, 1},
    {"a scene name that is not in the scene list",
     "objects:\n  - name: A\n    components: [Navigator]\n    ui: {button: \"A: "
     "Navigator.Go(Menuu)\"}\n",
     "case.yaml:4:19: A: Navigator.Go(Menuu): no scene named \"Menuu\" in the scene list (did you "
     "mean "
     "\"Menu\"?)",
     1, 1},
    {"a scene name in an animation event",
     "objects:\n  - name: A\n    components:\n      - Navigator\n      - type: AnimationPlayer\n"
     "        events: [{time: 0.5, actions: \"A: Navigator.Go(Belt)\"}]\n",
     "case.yaml:6:40: A: Navigator.Go(Belt): no scene named \"Belt\" in the scene list (scenes: "
     "Menu, Case)",
     1, 1},
    {"a picture that does not decode",
     "objects:\n  - name: A\n    ui: {image: pictures/broken.png}\n",
     "case.yaml:3:17: A: ui.image: \"pictures/broken.png\" is not a picture: not a PNG at all", 1,
     1},
    {"a clip that does not decode",
     "objects:\n  - name: A\n    components: [{type: SoundSource, clip: sounds/broken.wav}]\n",
     "case.yaml:3:44: A: SoundSource.clip: \"sounds/broken.wav\" is not a clip: not a WAV at all",
     1, 1},
    {"a with key the template never uses",
     "templates:\n  T: {name: \"{id}\"}\nobjects:\n  - {use: T, with: {id: A, colour: red}}\n",
     "case.yaml:4:28: warning: with: template \"T\" never uses {colour}", 0, 1},
    {"a rect whose minimum exceeds its maximum",
     "objects:\n  - name: A\n    ui: {rect: {anchor_min: [0.6, 0], anchor_max: [0.4, 1]}}\n",
     "A: warning: ui.rect: anchor_min.x 0.6 is past anchor_max.x 0.4", 0, 1},
    {"equal anchors with offsets the wrong way round",
     "objects:\n  - name: A\n    ui: {rect: {anchor_min: [0, 0], anchor_max: [0, 0], "
     "offset_min: [0, 100], offset_max: [100, 0]}}\n",
     "A: warning: ui.rect: offset_min.y 100 is past offset_max.y 0 with equal anchors", 0, 1},
    {"an anchor outside 0..1",
     "objects:\n  - name: A\n    ui: {rect: {anchor_min: [0, -0.5], anchor_max: [1, 1]}}\n",
     "A: warning: ui.rect: anchor_min [0, -0.5] lies outside 0..1", 0, 1},
    {"an object wholly outside its parent",
     "objects:\n  - name: Panel\n    ui: {rect: {anchor_min: [0, 0], anchor_max: [0.5, 0.5]}}\n"
     "    children:\n      - name: Lost\n        transform: {position: [0, 1200]}\n",
     "Panel/Lost: warning: lies entirely outside its parent's area (at x 0–540, y 1200–2160; the "
     "parent covers x 0–540, y 0–960)",
     0, 1},
    {"a key on an object that is not a button", "objects:\n  - name: A\n    ui: {key: f}\n",
     "case.yaml:3:15: A: warning: ui.key: \"f\" on an object that is not a button does nothing", 0,
     1},
    {"one key on two buttons shown at once",
     "objects:\n  - name: A\n    ui: {key: f, button: \"A: SetActive(true)\"}\n"
     "  - name: B\n    ui: {key: f, button: \"B: SetActive(true)\"}\n",
     "B: warning: ui.key: \"f\" is also the key of A: one key should press one button", 0, 1},
    {"one key on buttons that take turns on screen",
     "objects:\n  - name: A\n    ui: {key: f, button: \"A: SetActive(true)\", rect: {anchor_min: "
     "[0, 0], "
     "anchor_max: [0.5, 0.5]}}\n  - name: B\n    active: false\n"
     "    ui: {key: f, button: \"B: SetActive(true)\"}\n",
     "", 0, 0},
    {"two controls over the same spot",
     "objects:\n  - name: A\n    ui: {button: \"A: SetActive(true)\", rect: {anchor_min: [0, 0], "
     "anchor_max: [0, 0], offset_min: [0, 0], offset_max: [200, 200]}}\n"
     "  - name: B\n    ui: {button: \"B: SetActive(true)\", rect: {anchor_min: [0, 0], "
     "anchor_max: [0, 0], offset_min: [150, 150], offset_max: [300, 300]}}\n",
     "B: warning: overlaps the control A (at x 150–300, y 150–300 and x 0–200, y 0–200)", 0, 1},
    {"a sound that nothing plays",
     "objects:\n  - name: A\n    components: [{type: SoundSource, clip: sounds/fine.wav}]\n",
     "case.yaml:3:25: A: warning: SoundSource \"sounds/fine.wav\" is never played", 0, 1},
    {"a sound a button plays",
     "objects:\n  - name: A\n    components: [{type: SoundSource, clip: sounds/fine.wav}]\n"
     "    ui: {button: \"A: SoundSource.Play\"}\n",
     "", 0, 0},
    {"a scaled panel keeps its children inside",
     "objects:\n  - name: Panel\n    transform: {scale: [0.5, 0.5]}\n"
     "    children:\n      - name: Kept\n        transform: {position: [0, 1000]}\n",
     "", 0, 0},
};

// Not derived from ::testing::Test: TestWithParam already brings that base in, and a second copy
// in the same fixture would make it ambiguous.
class CheckFolder {
 protected:
  virtual ~CheckFolder() = default;
  // Leaves case.yaml unwritten although the list names it; a test has to write it before calling
  // check.
  void SetUp() {
    fs::create_directories(folder / "pictures");
    fs::create_directories(folder / "sounds");
    // The order matters to the table: the message for an unknown scene prints the names as "Menu,
    // Case".
    write("scenes.yaml", "scenes:\n  Menu: menu.yaml\n  Case: case.yaml\n");
    write("menu.yaml", "objects: [{name: Menu}]\n");
    // The content doubles as the decoder's complaint, so this same text ends the expected finding.
    write("pictures/broken.png", "not a PNG at all");
    write("sounds/broken.wav", "not a WAV at all");
    write("sounds/fine.wav", "a clip");
    register_test_types(types);
    // scene_op registers the argument as a scene's name, which is what lets the check hold
    // Go(Menuu) against the scene list.
    types.add(TypeBuilder<Navigator>("Navigator").scene_op("Go", &Navigator::Go).build());
  }
  // Replaces any earlier file of that name, so a loop can reuse case.yaml. The temporary stream
  // closes at the end of the statement, and the text is on disk before a check reads it.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  // A component whose one operation takes a scene's name.
  class Navigator final : public Component {
   public:
    // Empty because the check judges the name written in the scene; no test here runs the
    // operation.
    void Go(const std::string&) {}
  };
  // Returns the exit code and replaces `printed` with this run's output alone. With no
  // way_back_types the finding about a scene without a way back stays out, which the table's clean
  // entries rely on: they have no such way and still expect 0 warnings.
  int check(bool strict, std::string& printed, std::vector<std::string> way_back_types = {}) {
    LoadOptions options = test_options();
    options.strict = strict;
    options.way_back_types = std::move(way_back_types);
    // Clip paths such as sounds/broken.wav are written relative to this folder.
    options.clip_folder = folder;
    // The decoders say what the file holds: these stand in for the picture and clip decoders.
    auto decoder = [](const fs::path& file) {
      std::ifstream in(file);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The result is the reason for refusing the file; an empty string means it decoded.
      return text.starts_with("not") ? text : std::string();
    };
    options.decode_picture = decoder;
    options.decode_clip = decoder;
    std::ostringstream out;
    std::vector<Problem> list_problems;
    SceneList list = load_scene_list(folder / "scenes.yaml", list_problems);
    // Only Case is checked, hence "1 scene checked" in the clean summary. Problems from reading
    // the list are handed on so that they count in the same report.
    int code = check_scenes(SceneLoader(types, options, list), list_problems, {"Case"}, out);
    printed = out.str();
    return code;
  }

  // Must stay declared before `folder`, which is initialised from it; members are initialised in
  // the order of declaration.
  const test_support::ScratchFolder scratch;
  const fs::path folder = scratch.path();
  TypeRegistry types;
};
class CheckFindings : public CheckFolder, public ::testing::TestWithParam<Finding> {
 protected:
  // gtest calls the virtual Test::SetUp, which CheckFolder::SetUp does not override despite its
  // name. Without this forwarding the folder would stay empty.
  void SetUp() override { CheckFolder::SetUp(); }
};
class CheckedFolder : public CheckFolder, public ::testing::Test {
 protected:
  void SetUp() override { CheckFolder::SetUp(); }
};

// A scene must be left somehow: with the app's Back-key types named, a scene with neither one of
// them nor a button that loads another scene is found; either one is a way back.
TEST_F(CheckedFolder, AScenePersonCannotLeave) {
  struct Case {
    const char* scene;
    // The third scene is the subtle one: its button loads Case, the very scene being checked, so
    // it does not count as a way out, while loading Menu does.
    bool found;
  } cases[] = {
      {"objects:\n  - name: A\n", true},
      {"objects:\n  - name: A\n    components: [Probe]\n", false},
      {"objects:\n  - name: A\n    components: [Navigator]\n    ui: {button: \"A: "
       "Navigator.Go(Case)\"}\n",
       true},
      {"objects:\n  - name: A\n    components: [Navigator]\n    ui: {button: \"A: "
       "Navigator.Go(Menu)\"}\n",
       false},
  };
  for (const Case& c : cases) {
    write("case.yaml", c.scene);
    std::string printed;
    // Probe plays the part of the Back-key type here; the exit code is left aside since only the
    // message matters.
    check(false, printed, {"Probe"});
    EXPECT_EQ(printed.find("the scene has no way back: nothing gives it the Back key (Probe) and "
                           "no button loads another scene") != std::string::npos,
              c.found)
        << c.scene << printed;
  }
}

// With every scene checked, the list as a whole: a scene is reached through any chain of loads
// from the first scene, and one nothing leads to is named; while a scene on the way does not
// load, nothing is said of what only it might reach.
TEST_F(CheckedFolder, ScenesNothingLeadsTo) {
  // Builds a scene whose single button loads the scene named `to`, one link of the chain.
  auto go = [](const char* to) {
    return std::string(
               "objects:\n  - name: A\n    components: [Navigator]\n    ui: {button: "
               "\"A: Navigator.Go(") +
           to + ")\"}\n";
  };
  struct Case {
    const char* what;
    std::string menu, a, b;
    // In the second case Menu loads A and A loads Menu again. B loads A, but a link out of B does
    // not make B reachable, so B is the one named.
    const char* unreached;  // "": none named
  } cases[] = {
      {"a chain reaches the last", go("A"), go("B"), go("Menu"), ""},
      {"a scene only the unreached lead to", go("A"), go("Menu"), go("A"), "scene B is never"},
      {"a scene on the way that does not load", go("A"), "objects: [{nam: A}]\n", go("Menu"), ""},
  };
  // Replaces the list from SetUp, keeping Menu as the first scene and adding two to chain behind
  // it.
  write("scenes.yaml", "scenes:\n  Menu: menu.yaml\n  A: a.yaml\n  B: b.yaml\n");
  for (const Case& c : cases) {
    write("menu.yaml", c.menu);
    write("a.yaml", c.a);
    write("b.yaml", c.b);
    LoadOptions options = test_options();
    options.start_scene = "Menu";
    std::vector<Problem> list_problems;
    SceneList list = load_scene_list(folder / "scenes.yaml", list_problems);
    std::ostringstream out;
    // The empty list of names asks for every scene, which the finding about unreached scenes
    // needs.
    check_scenes(SceneLoader(types, options, list), list_problems, {}, out);
    const std::string printed = out.str();
    const bool named = printed.find("is never reached from Menu") != std::string::npos;
    // Compares both ways: a finding that is missing and one that should not be there each fail.
    // The first character is zero just when the expected text is empty.
    EXPECT_EQ(named, *c.unreached != 0) << c.what << "\n" << printed;
    if (*c.unreached) {
      EXPECT_NE(printed.find(c.unreached), std::string::npos) << printed;
    }
  }
}

TEST_P(CheckFindings, PrintsTheFindingWithItsExitCode) {
  const Finding& f = GetParam();
  write("case.yaml", f.scene);
  std::string printed;
  EXPECT_EQ(check(false, printed), f.code) << printed;
  // Has to come before the strict run, which overwrites `printed`.
  if (*f.finding)
    EXPECT_NE(printed.find(f.finding), std::string::npos) << printed;
  else
    EXPECT_EQ(printed, "1 scene checked: 0 errors, 0 warnings\n");
  EXPECT_EQ(check(true, printed), f.strict_code) << printed;
}

INSTANTIATE_TEST_SUITE_P(Check, CheckFindings, ::testing::ValuesIn(kFindings),
                         [](const ::testing::TestParamInfo<Finding>& info) {
                           // gtest accepts only letters, digits and underscores here and wants
                           // each name unique: "an anchor outside 0..1" becomes
                           // an_anchor_outside_0__1.
                           std::string name;
                           // The cast to unsigned char below is needed because isalnum is
                           // undefined for negative values, which a plain char can hold.
                           for (char c : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace toydeck::scene_file::testing
