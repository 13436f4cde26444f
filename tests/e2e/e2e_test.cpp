// SPDX-License-Identifier: MIT
// Scripts run through the real executable. Each case in cases/ is a script NAME.txt and an
// excerpt NAME.expect: the trace must contain the excerpt's events, in order (other events may
// stand between them). An excerpt line is `FRAME EV [OBJ-or-NAME] [VALUE]`; a first line
// `# fps N` runs the script at N frames a second, `# scene NAME` starts in that scene; a line
// `never EV [OBJ]` says that no such event happens at all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using toydeck::test_support::run_toydeck;
using toydeck::test_support::RunResult;
using toydeck::test_support::ScratchFolder;

std::string event_line(const nlohmann::json& e) {
  std::string line = std::to_string(e["frame"].get<long>()) + " " + e["ev"].get<std::string>();
  if (e.contains("obj"))
    line += " " + e["obj"].get<std::string>();
  else if (e.contains("name"))
    line += " " + e["name"].get<std::string>();
  else if (e.contains("text"))
    line += " " + e["text"].get<std::string>();
  else if (e.contains("op"))
    line += " " + e["op"].get<std::string>();
  if (e.contains("value")) line += e["value"].get<bool>() ? " on" : " off";
  return line;
}

class Script : public ::testing::TestWithParam<std::string> {};

TEST_P(Script, TraceHoldsTheExcerptInOrder) {
  fs::path dir = E2E_CASES_DIR;
  std::ifstream expect_file(dir / (GetParam() + ".expect"));
  ASSERT_TRUE(expect_file) << "missing " << GetParam() << ".expect";
  std::vector<std::string> expected;
  std::vector<std::string> never;  // `never EV [OBJ]`: no such event at any frame
  std::string options;
  for (std::string line; std::getline(expect_file, line);) {
    if (line.rfind("# fps ", 0) == 0)
      options += " --fps " + line.substr(6);
    else if (line.rfind("# scene ", 0) == 0)
      options += " --scene " + line.substr(8);
    else if (line.rfind("never ", 0) == 0)
      never.push_back(line.substr(6));
    else if (!line.empty() && line[0] != '#')
      expected.push_back(line);
  }
  RunResult r =
      run_toydeck("run " + (dir / (GetParam() + ".txt")).string() + " --trace -" + options);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> trace;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    trace.push_back(event_line(nlohmann::json::parse(line)));
  std::size_t at = 0;
  for (const std::string& want : expected) {
    while (at < trace.size() && trace[at] != want) ++at;
    ASSERT_LT(at, trace.size()) << "not found in order: " << want;
    ++at;
  }
  for (const std::string& unwanted : never)
    for (const std::string& line : trace)
      EXPECT_NE(line.substr(line.find(' ') + 1), unwanted) << "in the trace: " << line;
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(E2E_CASES_DIR))
    if (entry.path().extension() == ".expect") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, Script, ::testing::ValuesIn(case_names()),
                         [](const auto& info) { return info.param; });

// Bad scripts stop the run with SCRIPT:LINE and exit code 2; a scene that cannot load, 1.
struct BadScript {
  const char* name;
  const char* text;
  int exit_code;
  const char* message;  // found in stderr after "SCRIPT:"
};

const BadScript bad_scripts[] = {
    {"UnknownCommand", "wait 1\njump 3\n", 2, ":2: unknown command 'jump'"},
    {"BadNumber", "wait soon\n", 2, ":1: not a number: 'soon'"},
    {"UnknownPath", "set Nowhere/At_All on\n", 2, ":1: no object 'Nowhere/At_All' in scene 'Menu'"},
    {"UnknownComponent", "call Nothing.Driver\n", 2, ":1: expected Component.Operation"},
    {"UnknownOperation", "call Loadscene.Explode\n", 2, ":1: Loadscene has no operation 'Explode'"},
    {"PrivateOperation", "call Ads_Banner.RequestBanner\n", 2,
     ":1: Ads_Banner has no operation 'RequestBanner'"},
    {"MissingArgument", "call Loadscene.LoadScene\n", 2,
     ":1: Loadscene.LoadScene needs an argument"},
    {"BadSwitch", "set Menu on-ish\n", 2, ":1: expected on or off"},
    {"UnknownScene", "scene Attic\n", 2, ":1: no scene named 'Attic'"},
    {"UnknownKey", "key hyperspace\n", 2, ":1: unknown key 'hyperspace'"},
    {"TypingWithNothingToTypeInto", "scene Belt\ntype phoe\n", 2, ":2: nothing takes typing here"},
    {"AResultThatIsNotShown", "scene Gun\nkey /\ntype V6\nlocate result 12\n", 2,
     ":4: the search shows 8 result(s), not '12'"},
    {"ScrollingNoResults", "scene Belt\nscroll 2\n", 2, ":2: no search results are shown"},
    {"ChoosingARowNotShown", "scene Gun\nkey /\ntype V06\nchoose 2\n", 2,
     ":4: the search shows no result 2 to choose"},
    {"ChoosingRowNought", "choose 0\n", 2, ":1: out of range: '0'"},
};

void PrintTo(const BadScript& b, std::ostream* os) {
  *os << b.name;
}

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, StopWithTheLineAndExitCode) {
  const BadScript& b = GetParam();
  const ScratchFolder scratch;
  const fs::path script = scratch.write(std::string("bad-") + b.name + ".txt", b.text);
  RunResult r = run_toydeck("run " + script.string());
  EXPECT_EQ(r.exit_code, b.exit_code) << r.err;
  EXPECT_NE(r.err.find(script.string() + b.message), std::string::npos) << r.err;
}

// A script types into the search and finds where its first result is drawn, to click it from
// outside the way the window tests click buttons.
TEST(Search, ALocatedResultIsTheBestMatchInsideTheWindow) {
  const ScratchFolder scratch;
  const fs::path script = scratch.write(
      "search-locate.txt", "scene Gun\nkey /\ntype v6\nlocate result 1\nlocate result 2\n");
  RunResult r = run_toydeck("run " + script.string());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::istringstream out(r.out);
  std::string word, what, code;
  int n = 0, x = 0, y = 0;
  std::vector<std::string> codes;
  while (out >> word >> what >> n >> x >> y >> code) {
    EXPECT_EQ(word + " " + what, "locate result");
    EXPECT_TRUE(x > 0 && x < 540 && y > 0 && y < 960) << x << "," << y;
    codes.push_back(code);
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"V06", "V60"}));
}

INSTANTIATE_TEST_SUITE_P(Table, BadScripts, ::testing::ValuesIn(bad_scripts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
