// SPDX-License-Identifier: MIT
// Invalid YAML inside the shipped scenes: each mistake an author can make by one keystroke is
// refused at its line, never read as some other scene. A parser that guessed would load these:
// the unclosed quote swallows the lines after it, `"#ffffff"#x` drops the rest of the line, a
// stray line becomes a key.
#include <gtest/gtest.h>

#include <tuple>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene_file/1_read_yaml.h"
#include "engine/scene_file/loader.h"
#include "tests/scene_file/test_types.h"

namespace toydeck::scene_file::testing {

using namespace std::string_literals;
namespace {

struct Mistake {
  const char* what;
  const char* file;      // a shipped scene
  const char* written;   // the text as shipped (its first occurrence)
  const char* mistyped;  // what replaces it
  const char* says;      // part of the message, in the author's words
  int lines_after = 0;   // the error's line, counted from the line of `written`
};

const Mistake kMistakes[] = {
    {"an unclosed quote", "menu.yaml", "text: \"Loading…\"", "text: \"Loading…",
     "the quote \" opened here is never closed"},
    {"text straight after a closing quote", "menu.yaml", "text_color: \"#ffd23f\"",
     "text_color: \"#ffd23f\"#x", "put a space before a # comment"},
    {"a stray line without a colon", "gun.yaml", "      font_size: 22",
     "      font_size: 22\nstray words", "neither `key: value` nor `- entry`", 1},
    {"an empty entry in a flow list", "menu.yaml", "offset_min: [36, 35]", "offset_min: [ , 35]",
     "leave the extra comma out"},
    {"an unclosed flow list", "belt.yaml", "[{use: Caption, with: {caption: HERO}}]",
     "[{use: Caption, with: {caption: HERO}}", "the [ here is not closed"},
    {"an escape YAML does not have", "menu.yaml", "text: \"OPENING…\"", "text: \"OPEN\\'ING\"",
     "in double quotes a backslash starts an escape"},
    {"an anchor before a list entry", "belt.yaml", "      - name: Code", "      &a - name: Code",
     "belongs after the \"- \" of the entry"},
    {"a tag before a list entry", "belt.yaml", "      - name: Code", "      !x - name: Code",
     "belongs after the \"- \" of the entry"},
    {"a tab in the indentation", "gun.yaml", "      font_size: 22", "\tfont_size: 22",
     "indented with a tab"},
    {"a colon in a plain text", "menu.yaml", "text: \"OPENING…\"", "text: Note: opening",
     "a text holding \": \" reads as a new key"},
    {"a key given twice", "menu.yaml", "          font_size: 52",
     "          font_size: 52\n          font_size: 50", "duplicate key \"font_size\"", 1},
    {"a second document", "menu.yaml", "objects:", "---\nobjects:", "holds one YAML document"},
    {"a list entry among keys", "gun.yaml", "      font_size: 22",
     "      font_size: 22\n      - 22", "YAML syntax", 1},
};

std::string read(const std::string& name) {
  std::ifstream in(std::string(TOYDECK_SCENES) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int line_at(const std::string& text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

class InvalidYaml : public ::testing::TestWithParam<Mistake> {};

TEST_P(InvalidYaml, IsRefusedAtItsLine) {
  const Mistake& m = GetParam();
  std::string text = read(m.file);
  YamlError none;
  ASSERT_TRUE(parse_yaml(text, Limits{}, none)) << m.file << ": " << none.message;
  const std::size_t at = text.find(m.written);
  ASSERT_NE(at, std::string::npos) << m.written;
  text.replace(at, std::string(m.written).size(), m.mistyped);

  TypeRegistry types;
  register_test_types(types);
  LoadResult loaded = SceneLoader(types, test_options()).load_text(text, m.file);
  EXPECT_EQ(loaded.plan, nullptr);
  ASSERT_FALSE(loaded.problems.empty());
  const Problem& error = loaded.problems.front();
  EXPECT_EQ(error.severity, Severity::Error);
  EXPECT_EQ(error.line, line_at(text, at) + m.lines_after) << to_string(error);
  EXPECT_GT(error.column, 0) << to_string(error);
  EXPECT_NE(error.message.find(m.says), std::string::npos) << to_string(error);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, InvalidYaml, ::testing::ValuesIn(kMistakes),
                         [](const ::testing::TestParamInfo<Mistake>& info) {
                           std::string name;
                           for (char c : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// A NUL byte is refused at its place before the parser sees it: one after a tab once crashed the
// parser as it was freed.
TEST(ReadYaml, ANulByteIsRefusedWhereItIs) {
  for (const auto& [text, line, column] :
       {std::tuple{"? d:\t\0"s, 1, 6}, {"a: 1\nb: x\0y\n"s, 2, 5}, {"\0"s, 1, 1}}) {
    YamlError error;
    EXPECT_FALSE(parse_yaml(text, Limits{}, error));
    EXPECT_EQ(error.message, "the file holds a NUL byte here: YAML text cannot hold one");
    EXPECT_EQ(error.at.line, line);
    EXPECT_EQ(error.at.column, column);
  }
}

// A tab before a block entry of a complex key is refused like any syntax error; the parser that
// refused it, which libfyaml 0.7 cannot free, is not freed (that crashed).
TEST(ReadYaml, ATabBeforeABlockEntryIsASyntaxError) {
  for (const char* text :
       {"? d:\t::", "? d:\t:: \"\nd:zEd: \"\nd:zEdze", "? a complex key\n:\t- x\n"}) {
    YamlError error;
    EXPECT_FALSE(parse_yaml(text, Limits{}, error)) << text;
    EXPECT_NE(error.message.find("YAML syntax:"), std::string::npos) << error.message;
  }
}

// An empty block scalar that ends the input reads as the empty text YAML makes of it, never as
// the NUL byte the parser library hands over for it.
TEST(ReadYaml, AnEmptyBlockScalarAtTheEndIsEmpty) {
  for (const char* text : {"l: |\n", "l: >\n", "l: |+\n", "l: |\nm: |\n"}) {
    YamlError error;
    const std::optional<Node> root = parse_yaml(text, Limits{}, error);
    ASSERT_TRUE(root && root->is_map()) << text << error.message;
    for (const MapEntry& entry : root->entries) EXPECT_EQ(entry.value.text, "") << text;
  }
}

}  // namespace
}  // namespace toydeck::scene_file::testing
