// SPDX-License-Identifier: MIT
// One mistake in a copy of the shipped scenes, checked as an author checks: `check --strict`
// names it at its place in the author's words, once, and exits 1. (The unclosed quote once
// passed with no error, the rest of its object read as the text.)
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
  const char* written;  // its first occurrence is replaced
  const char* mistyped;
  const char* message;  // in what check prints, after the place: "file:line:column: "
};

const Mistake kMistakes[] = {
    {"UnclosedQuote", "menu.yaml", "text: \"Loading…\"", "text: \"Loading…",
     "YAML syntax: wrongly indented double-quoted scalar (the quote \" opened here is never "
     "closed"},
    {"MisspeltPlaceholder", "belt.yaml", "name: \"{code}_Control\"", "name: \"{cod}_Control\"",
     "Belt/Deck/OpenDeck/Pages/T01_Page/T01.01_Pick: placeholder {cod} has no value here (did "
     "you mean {code}?) (in 269 uses"},
};

void PrintTo(const Mistake& m, std::ostream* os) {
  *os << m.name;
}

class SceneMistakes : public ::testing::TestWithParam<Mistake> {};

TEST_P(SceneMistakes, AreSaidOnceAtTheirPlace) {
  const Mistake& m = GetParam();
  const ScratchFolder scratch;
  const fs::path dir = scratch / "scenes";
  fs::copy(TOYDECK_SCENES, dir, fs::copy_options::recursive);
  std::string yaml = read_file(dir / m.file);
  const std::size_t at = yaml.find(m.written);
  ASSERT_NE(at, std::string::npos) << m.written;
  yaml.replace(at, std::string(m.written).size(), m.mistyped);
  scratch.write(fs::path("scenes") / m.file, yaml);

  const RunResult r = run_toydeck("check --strict --scenes " + dir.string());
  const std::string said = r.out + r.err;
  EXPECT_EQ(r.exit_code, 1) << said;
  // At the line of the mistake, in the copy's file.
  const auto line =
      1 + std::count(yaml.begin(), yaml.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  const std::string place = (dir / m.file).string() + ":" + std::to_string(line) + ":";
  const std::size_t said_at = said.find(place);
  ASSERT_NE(said_at, std::string::npos) << place << "\n" << said;
  EXPECT_NE(said.find(m.message, said_at), std::string::npos) << said;
  EXPECT_NE(said.find("1 error, 0 warnings"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, SceneMistakes, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
