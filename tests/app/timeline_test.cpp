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

// An hour of busy play, made as it is read and never held: 40 lamps blinking in turn, one change
// a frame, in bursts of 20 s with a minute's pause between; a click sound ten times a second in
// each burst; a slow lamp set in each pause. The bursts fold into a band each (a frame is under a
// pixel at this scale), what comes a minute apart stays marks, and the drawing stays small.
TEST(Timeline, DenseStretchesOfAnHourFoldIntoBands) {
  constexpr int kFps = 60;
  constexpr std::int64_t kFrames = 3600LL * kFps;
  std::size_t dense_changes = 0;
  const TraceSource hour = [&](const TraceEventSink& sink) {
    dense_changes = 0;
    TraceEvent e;
    for (std::int64_t k = 0; k < kFrames; ++k) {
      e.frame = k;
      e.t = frame_time(k, kFps);
      const bool burst = k % (80 * kFps) < 20 * kFps;
      if (burst) {
        e.ev = "set_active";
        e.data = {{"obj", "Lamps/L" + std::to_string(k % 40)}, {"value", k % 80 < 40}};
        sink(e);
        ++dense_changes;
      }
      if (burst && k % 6 == 0) {
        e.ev = "play";
        e.data = {{"obj", "Sounds/Click"}, {"length", 0.05}};
        sink(e);
      }
      if (k % (80 * kFps) == 50 * kFps) {
        e.ev = "set_active";
        e.data = {{"obj", "Slow"}, {"value", k % (160 * kFps) == 50 * kFps}};
        sink(e);
      }
    }
  };
  TimelineFolds folds;
  const std::string svg = timeline_svg(hour, {}, &folds);

  EXPECT_EQ(folds.bands, 45u + 45u) << "a band of lamps and a band of clicks for each burst";
  EXPECT_EQ(folds.changes, dense_changes + 45u * 200u) << "every lamp change and every click";
  EXPECT_GT(folds.gap_seconds, 1.0 / kFps);
  EXPECT_LT(svg.size(), 200'000u);
  EXPECT_EQ(count(svg, "1200 changes from"), 45u);
  EXPECT_EQ(count(svg, "200 plays from"), 45u);
  EXPECT_EQ(count(svg, "stroke=\"#16a34a\"/>"), 23u)
      << "80 s apart: the slow lamp's marks one by one";
  EXPECT_NE(svg.find("are folded into 90 bands"), std::string::npos) << "the picture says so";
  const auto width = std::stod(svg.substr(svg.find("width=\"") + 7));
  EXPECT_LE(width, 32'767) << "what an SVG renderer draws across";
}

// Folding only ever takes what is too close to tell apart: a short trace's changes a frame
// apart are drawn one by one.
TEST(Timeline, AShortTraceFoldsNothing) {
  std::vector<TraceEvent> trace;
  for (int k = 0; k < 600; ++k)
    trace.push_back(
        event(frame_time(k, 60), "set_active", {{"obj", "Lamp"}, {"value", k % 2 == 0}}));
  TimelineFolds folds;
  const std::string svg = timeline_svg(trace, {}, {}, &folds);
  EXPECT_EQ(folds.bands, 0u);
  EXPECT_EQ(svg.find("folded into"), std::string::npos);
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
