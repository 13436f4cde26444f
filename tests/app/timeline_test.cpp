// The timeline keeps one lane per sound and per object that was shown, and folds objects that
// were only hidden into one lane, so a reader reset of hundreds of objects stays one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/timeline.h"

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

}  // namespace
}  // namespace toydeck::app
