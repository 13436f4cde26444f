// SPDX-License-Identifier: MIT
// One mistake in a copy of the shipped scenes, checked as an author checks: `check --strict`
// names it at its place in the author's words, once, and exits 1. (The unclosed quote once
// passed with no error, the rest of its object read as the text; a key in a template was said
// once for every row.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using toydeck::test_support::read_file;
using toydeck::test_support::run_toydeck;
using toydeck::test_support::RunResult;
using toydeck::test_support::ScratchFolder;

struct Mistake {
  const char* name;
  const char* file;     // in the scenes folder
  const char* written;  // its first occurrence is replaced; "": the file is new, all `mistyped`
  const char* mistyped;
  const char* message;  // in what check prints, after the place: "file:line:column: "
  // Where it is said, when not at the mistake's own line: a file of the folder and the text that
  // starts the line ("": the file as a whole, no line).
  const char* said_in = nullptr;
  const char* said_at = nullptr;
  // A second file the mistake needs: written whole.
  const char* also_file = nullptr;
  const char* also_text = nullptr;
  // A second mistake in the same file, of another stage: both are said by one run. Without
  // one, more_message is more of what the first is said with.
  const char* more_written = nullptr;
  const char* more_mistyped = nullptr;
  const char* more_message = nullptr;
};

const Mistake kMistakes[] = {
    {"UnclosedQuote", "menu.yaml", "text: \"Loading…\"", "text: \"Loading…",
     "YAML syntax: wrongly indented double-quoted scalar (the quote \" opened here is never "
     "closed"},
    {"MisspeltPlaceholder", "belt.yaml", "name: \"{code}_Control\"", "name: \"{cod}_Control\"",
     "Belt/Deck/OpenDeck/Pages/T01_Page/T01.01_Pick: placeholder {cod} has no value here (did "
     "you mean {code}?) (in 269 uses"},
    {.name = "TruncatedSvg",
     .file = "menu.yaml",
     .written = "image: pictures/menu-burst.svg",
     .mistyped = "image: pictures/cut.svg",
     .message = "Menu/Title: ui.image: \"pictures/cut.svg\" is not a picture: not whole XML: "
                "line 1, column 59: unclosed token",
     .also_file = "pictures/cut.svg",
     .also_text = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8'><rect x='1'"},
    {"ButtonUnderTheCaptionButton", "belt.yaml", "offset_min: [20, 10], offset_max: [270, 130]",
     "offset_min: [810, 10], offset_max: [1060, 130]",
     "Belt/TopBar/Menu_Button: the button (x 810–1060, y 10–130) meets the CC button's "
     "corner (x 948–1060, y 20–120)"},
    {.name = "ButtonUnderTheBanner",
     .file = "menu.yaml",
     .written = "y: 1160}}",
     .mistyped = "y: 1640}}",
     .message = "Menu/Scenes/Combinations_Button: the button (x 60–1020, y 1640–1910) meets the "
                "banner advert's corner",
     .said_in = "menu.yaml",  // at the template's rect
     .said_at = "      rect: {anchor_min: [0, 0], anchor_max: [0, 0], offset_min: [60, \"{y}\"]"},
    {.name = "LabelTooLargeForItsBox",
     .file = "menu.yaml",
     .written = "font_size: 170",
     .mistyped = "font_size: 260",
     .message = "Menu/Title/Name: ui.text: \"toydeck\" does not fit its box at font size 260",
     .said_in = "menu.yaml",  // at the text, the line before
     .said_at = "              text: toydeck"},
    {"KeyOnALabelInATemplate", "belt.yaml", "          text: \"{code}\"\n",
     "          key: f\n          text: \"{code}\"\n",
     "Belt/Deck/OpenDeck/Pages/T01_Page/T01.01_Pick/Code: ui.key: \"f\" on an object "
     "that is not a button does nothing (give it a ui.button, or move the key to the button it "
     "means) (in 269 uses"},
    {"ActionMisspeltInATemplate", "belt.yaml", "- \"{code}_Card: SetActive(true)\"",
     "- \"{code}_Crad: SetActive(true)\"",
     "Belt/Deck/OpenDeck/Pages/T01_Page/T01.01_Pick: \"T01.01_Crad: SetActive(true)\": "
     "\"T01.01_Crad\" names no object: no object named \"T01.01_Crad\" (did you mean "
     "\"T01.01_Card\"?) (in 269 uses"},
    {"SceneNameMisspeltInAButton", "belt.yaml", "Loadscene.LoadScene(Menu)",
     "Loadscene.LoadScene(Manu)",
     "Belt/TopBar/Menu_Button: Loadscene.LoadScene(Manu): no scene named \"Manu\" in the scene "
     "list (did you mean \"Menu\"?)"},
    {.name = "SceneNothingLeadsTo",
     .file = "scenes.yaml",
     .written = "  Combinations: combinations.yaml\n",
     .mistyped = "  Combinations: combinations.yaml\n  Attic: attic.yaml\n",
     .message = "scene Attic is never reached from Menu",
     .said_in = "scenes.yaml",
     .said_at = "  Attic:",
     .also_file = "attic.yaml",
     .also_text = "objects:\n  - name: Attic\n    components: [Backtomenu]\n"},
    {.name = "SceneFileNotInTheList",
     .file = "attic.yaml",
     .written = "",
     .mistyped = "objects:\n  - name: Attic\n    components: [Backtomenu]\n",
     .message = "a scene file that the scene list does not name, so no scene can load it (add "
                "it to scenes.yaml as NAME: attic.yaml)",
     .said_in = "attic.yaml",  // the file as a whole
     .said_at = ""},
    {.name = "PictureNameInAnotherCase",
     .file = "menu.yaml",
     .written = "image: pictures/menu-burst.svg",
     .mistyped = "image: pictures/Menu-Burst.svg",
     .message = "Menu/Title: ui.image: \"pictures/Menu-Burst.svg\": no such file in ",
     .more_message = "(did you mean \"pictures/menu-burst.svg\"? the names differ in case, and "
                     "case counts)"},
    {"KindNoCardHas", "belt.yaml", "where: {voice: own}", "where: {voice: own, kind: final-atack}",
     "Belt/Voices: where.kind: no row of \"main\" has kind \"final-atack\", so it keeps no row "
     "(did you mean \"final-attack\"? expected one of: hero, final-form, final-attack, form, "
     "attack, grand-final)"},
    {"KeyNoButtonTakes", "belt.yaml", "key: escape", "key: esc",
     "ui.key: no key \"esc\" (expected one of: left, right, up, down, enter, f, r, c, escape)"},
    {"TrackPropertyMisspelt", "belt.yaml", "property: active,", "property: activ,",
     "Belt/Reading: track.property: no property \"activ\" (did you mean \"active\"? expected "
     "one of: position_x, position_y, scale_x, scale_y, alpha, active)"},
    {.name = "BadColourAndMissingPicture",
     .file = "menu.yaml",
     .written = "text_color: \"#d8e0f8\"",
     .mistyped = "text_color: \"#d8e0g8\"",
     .message = "Menu/Title/Line: ui.text_color:",
     .more_written = "image: pictures/menu-burst.svg",
     .more_mistyped = "image: pictures/menu-bust.svg",
     .more_message = "Menu/Title: ui.image: \"pictures/menu-bust.svg\": no such file"},
    {.name = "BadColourAndBrokenPicture",
     .file = "menu.yaml",
     .written = "text_color: \"#d8e0f8\"",
     .mistyped = "text_color: \"#d8e0g8\"",
     .message = "Menu/Title/Line: ui.text_color:",
     .also_file = "pictures/cut.svg",
     .also_text = "<svg xmlns='http://www.w3.org/2000/svg'><rect x='1'",
     .more_written = "image: pictures/menu-burst.svg",
     .more_mistyped = "image: pictures/cut.svg",
     .more_message = "Menu/Title: ui.image: \"pictures/cut.svg\" is not a picture: not whole XML"},
};

void PrintTo(const Mistake& m, std::ostream* os) {
  *os << m.name;
}

// The line of `text` holding `at`, 1-based.
std::ptrdiff_t line_of(const std::string& text, std::size_t at) {
  return 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
}

class SceneMistakes : public ::testing::TestWithParam<Mistake> {};

TEST_P(SceneMistakes, AreSaidOnceAtTheirPlace) {
  const Mistake& m = GetParam();
  const ScratchFolder scratch;
  const fs::path dir = scratch / "scenes";
  fs::copy(TOYDECK_SCENES, dir, fs::copy_options::recursive);
  std::string yaml = *m.written ? read_file(dir / m.file) : std::string();
  const std::size_t at = yaml.find(m.written);
  ASSERT_NE(at, std::string::npos) << m.written;
  yaml.replace(at, std::string(m.written).size(), m.mistyped);
  if (m.more_written) {
    const std::size_t more_at = yaml.find(m.more_written);
    ASSERT_NE(more_at, std::string::npos) << m.more_written;
    yaml.replace(more_at, std::string(m.more_written).size(), m.more_mistyped);
  }
  scratch.write(fs::path("scenes") / m.file, yaml);
  if (m.also_file) scratch.write(fs::path("scenes") / m.also_file, m.also_text);

  const RunResult r = run_toydeck("check --strict --scenes " + dir.string());
  const std::string said = r.out + r.err;
  EXPECT_EQ(r.exit_code, 1) << said;
  // At the line of the mistake (or where it is said), in the copy's file.
  std::string place = (dir / m.file).string() + ":" + std::to_string(line_of(yaml, at)) + ":";
  if (m.said_in) {
    const std::string text = read_file(dir / m.said_in);
    const std::size_t line_at = text.find(std::string("\n") + m.said_at);
    place = (dir / m.said_in).string() + ":";
    if (*m.said_at) {
      ASSERT_NE(line_at, std::string::npos) << m.said_at;
      place += std::to_string(line_of(text, line_at + 1)) + ":";
    }
  }
  const std::size_t said_at = said.find(place);
  ASSERT_NE(said_at, std::string::npos) << place << "\n" << said;
  EXPECT_NE(said.find(m.message, said_at), std::string::npos) << said;
  if (m.more_message) {
    EXPECT_NE(said.find(m.more_message), std::string::npos) << said;
  }
  const bool two = m.more_message && m.more_written;
  EXPECT_NE(said.find(two ? "2 errors, 0 warnings" : "1 error, 0 warnings"), std::string::npos)
      << said;
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, SceneMistakes, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
