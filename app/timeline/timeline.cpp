// SPDX-License-Identifier: MIT
#include "app/timeline/timeline.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/printable_text.h"

namespace toydeck::app {

namespace {

// The type each known field must have, and how a message names it.
struct FieldType {
  const char* field;
  nlohmann::json::value_t type;
  const char* expected;
};
// "length" is listed because the drawing reads it with a default of 0.0 as the length of a play's
// bar; text in its place would make that read throw without naming a line.
constexpr FieldType kFieldTypes[] = {
    {"frame", nlohmann::json::value_t::number_unsigned, "a whole number"},
    {"obj", nlohmann::json::value_t::string, "text"},
    {"name", nlohmann::json::value_t::string, "text"},
    {"text", nlohmann::json::value_t::string, "text"},
    {"kind", nlohmann::json::value_t::string, "text"},
    {"detail", nlohmann::json::value_t::string, "text"},
    {"op", nlohmann::json::value_t::string, "text"},
    {"value", nlohmann::json::value_t::boolean, "true or false"},
    {"length", nlohmann::json::value_t::number_float, "a number"},
};

const char* type_name(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::string:
      return "text";
    case nlohmann::json::value_t::boolean:
      return "true or false";
    case nlohmann::json::value_t::number_float:
      return "a number with a fraction";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "a number";
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::array:
      return "a list";
    default:
      return "an object";
  }
}

bool has_type(const nlohmann::json& j, nlohmann::json::value_t type) {
  if (type == nlohmann::json::value_t::number_unsigned) return j.is_number_unsigned();
  // A whole number such as 2 is parsed as an unsigned integer, not a float, so a plain comparison
  // of types would refuse a "length" of 2.
  if (type == nlohmann::json::value_t::number_float) return j.is_number();
  return j.type() == type;
}

// Far beyond any event the app writes; a longer line is not a trace.
constexpr std::size_t kLongestLine = 1 << 20;

}  // namespace

void read_trace_events(std::istream& in, const std::string& name, const TraceEventSink& sink,
                       TraceCut* cut) {
  TraceEvent e;  // one at a time: what the sink keeps is its own
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const auto fail = [&](const std::string& why) {
      throw std::runtime_error(printable(name) + ":" + std::to_string(n) + ": " + why);
    };
    if (line.empty()) continue;
    if (line.size() > kLongestLine) fail("the line is longer than 1 MiB: not a trace event");
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    // Malformed JSON arrives here as a discarded value, since parse was told not to throw, and
    // is_object turns it away. contains must precede operator[], which would insert a missing key.
    if (!j.is_object() || !j.contains("t") || !j.contains("ev") || !j["ev"].is_string())
      fail("not a trace event (a JSON object with \"t\" and \"ev\")");
    if (!j["t"].is_number())
      fail(std::string("\"t\" should be a number, not ") + type_name(j["t"]));
    const double t = j["t"].get<double>();
    if (!(t >= 0 && t <= 1e9)) fail("\"t\" is out of range (0 to 1e9 seconds)");
    for (const FieldType& f : kFieldTypes) {
      auto it = j.find(f.field);
      if (it != j.end() && !has_type(*it, f.type))
        fail(std::string("\"") + f.field + "\" should be " + f.expected + ", not " +
             type_name(*it));
    }
    // Updated for dropped events too, and as a maximum, so it holds the latest time even if lines
    // are out of order.
    if (cut) cut->last_t = std::max(cut->last_t, t);
    if (t > kLongestTimelineSeconds) {
      if (cut) ++cut->events;
      continue;
    }
    // The event is reused, so each of its fields is assigned anew for every line; a missing frame
    // becomes 0 rather than keeping the last line's value.
    e.frame = j.value("frame", std::int64_t{0});
    e.t = seconds_to_micros(t);
    e.ev = j["ev"].get<std::string>();
    j.erase("frame");
    j.erase("t");
    j.erase("ev");
    e.data = std::move(j);
    sink(e);
  }
  // The loop ends alike at the end of the file and on a read error, by which time the sink has
  // already received the earlier events.
  if (in.bad()) throw std::runtime_error("cannot read " + printable(name));
}

std::vector<TraceEvent> read_trace(std::istream& in, const std::string& name, TraceCut* cut) {
  std::vector<TraceEvent> events;
  read_trace_events(
      in, name, [&](const TraceEvent& e) { events.push_back(e); }, cut);
  return events;
}

namespace {
std::ifstream open_trace(const std::string& path) {
  std::error_code error;
  // The error_code overload reports a missing path as false instead of throwing, leaving it to the
  // open below.
  if (std::filesystem::is_directory(path, error))
    throw std::runtime_error("cannot read trace file " + printable(path) + ": it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read trace file " + printable(path));
  return in;
}
}  // namespace

std::vector<TraceEvent> read_trace(const std::string& path, TraceCut* cut) {
  std::ifstream in = open_trace(path);
  return read_trace(in, path, cut);
}

std::string timeline_svg_of_file(const std::string& path, const TimelineView& view, TraceCut* cut,
                                 TimelineFolds* folds) {
  TraceCut counted;
  const TraceSource source = [&](const TraceEventSink& sink) {
    // The drawing calls this source twice, so each call opens the file afresh to start at its
    // first line.
    std::ifstream in = open_trace(path);
    // Without this reset the second read would add to the first, and 5 events past the span would
    // be reported as 10.
    counted = {};
    read_trace_events(in, path, sink, &counted);
  };
  // counted is still empty when its address is passed; the drawing looks at it only after both
  // reads have filled it.
  std::string svg = timeline_svg(source, view, folds, &counted);
  // Copied out last, so if reading or drawing throws, the caller's value stays as it was.
  if (cut) *cut = counted;
  return svg;
}

}  // namespace toydeck::app
