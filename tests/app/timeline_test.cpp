// The timeline keeps one lane per sound and per object that was shown, and folds objects that
// were only hidden into one lane, so a reader reset of hundreds of objects stays one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/timeline.h"
#include "app/trace_summary.h"

namespace toydeck::app {
namespace {

TraceEvent event(Micros t, std::string ev, nlohmann::json data) {
  return TraceEvent{0, t, std::move(ev), std::move(data)};
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Timeline, LanesForSoundsAndShownObjectsHiddenOnesFolded) {
  std::vector<TraceEvent> trace{event(0, "scene", {{"name", "Gun"}}),
                                event(300'000, "play", {{"obj", "Gun/Calls/HeroCall"}}),
                                event(1'500'000, "play", {{"obj", "Gun/Calls/HeroCall"}}),
                                event(0, "set_active", {{"obj", "Gun/Button"}, {"value", true}})};
  for (int i = 0; i < 300; ++i)
    trace.push_back(event(2'000'000, "set_active", {{"obj", "Gun/R" + std::to_string(i)}, {"value", false}}));
  std::string svg = timeline_svg(trace);
  EXPECT_EQ(count(svg, ">Gun/Calls/HeroCall</text>"), 1u);
  EXPECT_EQ(count(svg, "plays at"), 2u);
  EXPECT_EQ(count(svg, ">Gun/Button</text>"), 1u);
  EXPECT_EQ(count(svg, ">(300 objects only hidden)</text>"), 1u);
  EXPECT_EQ(count(svg, "scene Gun"), 1u);
  EXPECT_EQ(count(svg, ">Gun/R1</text>"), 0u);
}

TEST(Timeline, ReadingAMalformedTraceNamesTheLine) {
  auto file = std::filesystem::temp_directory_path() / "toydeck-bad-trace.jsonl";
  std::ofstream(file) << "{\"frame\":0,\"t\":0.0,\"ev\":\"quit\"}\nnot json\n";
  try {
    read_trace(file.string());
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("toydeck-bad-trace.jsonl:2"), std::string::npos) << e.what();
  }
  std::filesystem::remove(file);
}

// Names come from scene files: whatever bytes they hold, the SVG stays well-formed XML.
TEST(Timeline, EveryNameIsEscaped) {
  const std::string hostile = std::string("A\x01<b>&\"'\x1b\xff", 10);
  std::vector<TraceEvent> trace{event(0, "scene", {{"name", hostile}}),
                                event(0, "play", {{"obj", hostile}}),
                                event(0, "set_active", {{"obj", hostile}, {"value", true}})};
  const std::string svg = timeline_svg(trace);
  for (char c : svg)
    EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
  EXPECT_NE(svg.find("A\\x01&lt;b&gt;&amp;&quot;&apos;\\x1B\\xFF"), std::string::npos);
}

TEST(TraceSummary, ARunOfManyHoursHoldsAFewLines) {
  TraceSummary summary;
  for (std::int64_t k = 0; k < 2'000'000; ++k)
    summary.on_event(event(k * 16'667, "log", {{"text", "internet connection!"}}));
  for (int i = 0; i < 3; ++i) summary.on_event(event(40'000'000'000, "play", {{"obj", "Menu/Click"}}));
  std::ostringstream out;
  summary.print(out);
  EXPECT_EQ(out.str(),
            "   0.000 s  log        internet connection!\n"
            "40000.000 s  plays      Menu/Click\n"
            "           (the line above 3 times)\n"
            "           (the line above 2000000 times, one a frame)\n");
}

}  // namespace
}  // namespace toydeck::app
