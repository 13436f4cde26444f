// SPDX-License-Identifier: MIT
// The timeline keeps one lane per sound and per object that was shown, and folds objects that
// were only hidden into one lane, so a reader reset of hundreds of objects stays one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless/trace_summary.h"
#include "app/timeline/timeline.h"
#include "tests/support/scratch_folder.h"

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
    trace.push_back(
        event(2'000'000, "set_active", {{"obj", "Gun/R" + std::to_string(i)}, {"value", false}}));
  std::string svg = timeline_svg(trace);
  EXPECT_EQ(count(svg, ">Gun/Calls/HeroCall</text>"), 1u);
  EXPECT_EQ(count(svg, "plays at"), 2u);
  EXPECT_EQ(count(svg, ">Gun/Button</text>"), 1u);
  EXPECT_EQ(count(svg, ">(300 objects only hidden)</text>"), 1u);
  EXPECT_EQ(count(svg, "scene Gun"), 1u);
  EXPECT_EQ(count(svg, ">Gun/R1</text>"), 0u);
}

TEST(Timeline, ReadingAMalformedTraceNamesTheLine) {
  const test_support::ScratchFolder scratch;
  const auto file = scratch.write("toydeck-bad-trace.jsonl",
                                  "{\"frame\":0,\"t\":0.0,\"ev\":\"quit\"}\nnot json\n");
  try {
    read_trace(file.string());
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("toydeck-bad-trace.jsonl:2"), std::string::npos)
        << e.what();
  }
}

// Names come from scene files: whatever bytes they hold, the SVG stays well-formed XML.
TEST(Timeline, EveryNameIsEscaped) {
  const std::string hostile = std::string("A\x01<b>&\"'\x1b\xff", 10);
  std::vector<TraceEvent> trace{event(0, "scene", {{"name", hostile}}),
                                event(0, "play", {{"obj", hostile}}),
                                event(0, "set_active", {{"obj", hostile}, {"value", true}})};
  const std::string svg = timeline_svg(trace);
  for (char c : svg) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
  EXPECT_NE(svg.find("A\\x01&lt;b&gt;&amp;&quot;&apos;\\x1B\\xFF"), std::string::npos);
}

// Sounds are bars as long as their clips; a restart cuts the bar that plays; how many play at
// once is drawn above them.
TEST(Timeline, SoundsAreBarsAsLongAsTheirClips) {
  std::vector<TraceEvent> trace{
      event(0, "play", {{"obj", "Belt/Calls/HeroCall"}, {"length", 1.5}}),
      event(1'000'000, "play", {{"obj", "Belt/Calls/HeroCall"}, {"length", 1.5}}),
      event(500'000, "play", {{"obj", "Belt/Voices/T01.01_Sound"}, {"length", 2.0}}),
      event(700'000, "play", {{"obj", "Belt/Old"}})};
  std::string svg = timeline_svg(trace);
  EXPECT_EQ(count(svg, "HeroCall plays at 0.000s for 1.000s, cut by a restart"), 1u);
  EXPECT_EQ(count(svg, "HeroCall plays at 1.000s for 1.500s</title>"), 1u);
  EXPECT_EQ(count(svg, "Old plays at 0.700s, length unknown"), 1u);
  EXPECT_EQ(count(svg, "sounds at once (at most 2)"), 1u);
  EXPECT_EQ(count(svg, "a sound, as long as its clip"), 1u);  // the legend
}

// Ticks suit the span: whole seconds for a few seconds, a frame grid and finer ticks zoomed in.
TEST(Timeline, TicksFollowTheSpanAndZoomShowsFrames) {
  std::vector<TraceEvent> trace{event(0, "scene", {{"name", "Menu"}}),
                                event(0, "scene", {{"name", "Belt"}})};
  for (int k = 1; k <= 600; ++k)
    trace.push_back(
        TraceEvent{k, frame_time(k, 60), "set_active", {{"obj", "Blink"}, {"value", k % 2 == 0}}});
  std::string whole = timeline_svg(trace);
  EXPECT_EQ(count(whole, ">5s</text>"), 1u);
  EXPECT_EQ(count(whole, ">0.5s</text>"), 0u);
  EXPECT_EQ(count(whole, "stroke=\"#eef0f3\""), 0u) << "no frame grid";
  EXPECT_EQ(count(whole, ">(1 objects set 600 times)</text>"), 1u);
  // The two scenes of frame 0 are named on two rows, not on top of each other.
  EXPECT_NE(whole.find(">scene Menu<"), std::string::npos);
  auto y_of = [&](const std::string& label) {
    auto at = whole.rfind(" y=\"", whole.find(label));
    return std::stod(whole.substr(at + 4));
  };
  EXPECT_NE(y_of(">scene Menu<"), y_of(">scene Belt<"));

  std::string zoomed = timeline_svg(trace, {}, {1.0, 1.25});
  EXPECT_EQ(count(zoomed, "stroke=\"#eef0f3\""), 16u) << "frames 60 to 75";
  EXPECT_EQ(count(zoomed, ">1.10s</text>"), 1u);
  EXPECT_EQ(count(zoomed, "From 1.000s to 1.250s"), 1u);
}

TEST(TraceSummary, ARunOfManyHoursHoldsAFewLines) {
  TraceSummary summary;
  for (std::int64_t k = 0; k < 2'000'000; ++k)
    summary.on_event(event(k * 16'667, "log", {{"text", "internet connection!"}}));
  for (int i = 0; i < 3; ++i)
    summary.on_event(event(40'000'000'000, "play", {{"obj", "Menu/Click"}}));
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
