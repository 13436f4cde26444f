/*
 * Turns a JSON Lines trace into TraceEvent values and those into the text of one SVG picture. The
 * path overload of read_trace opens the file and hands the stream to the other one, which checks a
 * line in full before it keeps or counts it. timeline_svg works only from the events and the
 * TraceCut it is given: it collects lanes, marks and scenes first, because the picture's size
 * depends on them, and then writes the drawing. Events should come in time order, since marks at
 * one instant are merged by comparing with the last mark alone.
 */
#include "app/timeline.h"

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

// Layout, in SVG pixels.
constexpr double label_width = 300;
constexpr double pixels_per_second = 140;
constexpr double lane_height = 20;
constexpr double top = 40;
constexpr double bottom_margin = 44;  // room for the scene names

// Text for SVG: control bytes, which XML forbids, and bytes that are not UTF-8 shown as \xNN.
std::string escape(const std::string& s) {
  // printable runs first, so whatever it writes is escaped too. One pass over its result means the
  // & of an entity added here is not escaped again.
  std::string out;
  for (char c : printable(s, 1000)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string number(double v) {
  // Without std::fixed a precision of 1 would count significant digits, and 300 would come out as
  // 3e+02 instead of 300.0.
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << v;
  return s.str();
}

// The end of a long path, so the label fits its column: ".../Lamp/Active_Shoot_Button".
std::string short_label(const std::string& path) {
  // For a path of 50 bytes the search for a slash starts at byte 10, so the label begins at a
  // whole path segment. With no slash in the last 40 bytes, exactly those 40 are kept.
  constexpr std::size_t fits = 40;
  if (path.size() <= fits) return path;
  auto cut = path.find('/', path.size() - fits);
  return "\u2026" + path.substr(cut == std::string::npos ? path.size() - fits : cut);
}

struct Lane {
  std::string label;
  // Picks both the key prefix in lane_of and the shape drawn: triangles for sounds, diamonds for
  // objects.
  bool sound;
  std::vector<std::pair<double, bool>> marks;  // time, and for objects the flag set
};

// The type each known field must have, and how a message names it.
struct FieldType {
  const char* field;
  nlohmann::json::value_t type;
  const char* expected;
};
// A field is checked only when it is present. timeline_svg later reads "value" and "name" with
// typed defaults, and json::value throws on a mismatched type, so a wrong type is reported here
// with its line number instead.
constexpr FieldType kFieldTypes[] = {
    {"frame", nlohmann::json::value_t::number_unsigned, "a whole number"},
    {"obj", nlohmann::json::value_t::string, "text"},
    {"name", nlohmann::json::value_t::string, "text"},
    {"text", nlohmann::json::value_t::string, "text"},
    {"kind", nlohmann::json::value_t::string, "text"},
    {"detail", nlohmann::json::value_t::string, "text"},
    {"op", nlohmann::json::value_t::string, "text"},
    {"value", nlohmann::json::value_t::boolean, "true or false"},
};

const char* type_name(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::string: return "text";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::number_float: return "a number with a fraction";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a number";
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::array: return "a list";
    default: return "an object";
  }
}

bool has_type(const nlohmann::json& j, nlohmann::json::value_t type) {
  if (type == nlohmann::json::value_t::number_unsigned) return j.is_number_unsigned();
  return j.type() == type;
}

// Far beyond any event the app writes; a longer line is not a trace.
constexpr std::size_t kLongestLine = 1 << 20;

}  // namespace

std::vector<TraceEvent> read_trace(std::istream& in, const std::string& name, TraceCut* cut) {
  std::vector<TraceEvent> events;
  std::string line;
  // Empty lines are skipped but still counted, so the number in a message is the line's real place
  // in the file.
  for (int n = 1; std::getline(in, line); ++n) {
    // Throws and so never returns; the checks below rely on this and have no else branches.
    const auto fail = [&](const std::string& why) {
      throw std::runtime_error(printable(name) + ":" + std::to_string(n) + ": " + why);
    };
    if (line.empty()) continue;
    if (line.size() > kLongestLine) fail("the line is longer than 1 MiB: not a trace event");
    // With exceptions turned off, malformed JSON gives a discarded value, which is_object rejects
    // below, so it gets the same message as JSON of the wrong shape.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    // The order matters: operator[] on a non-const object inserts a missing key as null, so
    // contains has to come first.
    if (!j.is_object() || !j.contains("t") || !j.contains("ev") || !j["ev"].is_string())
      fail("not a trace event (a JSON object with \"t\" and \"ev\")");
    if (!j["t"].is_number()) fail(std::string("\"t\" should be a number, not ") + type_name(j["t"]));
    const double t = j["t"].get<double>();
    // The upper bound keeps the conversion small: 1e9 seconds are 1e15 microseconds, well within
    // 64 bits.
    if (!(t >= 0 && t <= 1e9)) fail("\"t\" is out of range (0 to 1e9 seconds)");
    for (const FieldType& f : kFieldTypes) {
      auto it = j.find(f.field);
      if (it != j.end() && !has_type(*it, f.type))
        fail(std::string("\"") + f.field + "\" should be " + f.expected + ", not " + type_name(*it));
    }
    // Taken before the span check, so it covers kept and dropped events alike. It only ever grows,
    // so a caller reusing a TraceCut carries the earlier value along.
    if (cut) cut->last_t = std::max(cut->last_t, t);
    // An event at exactly 3600 s is kept, one at 3600.5 s is only counted. Either way it has
    // passed the checks above.
    if (t > kLongestTimelineSeconds) {
      if (cut) ++cut->events;
      continue;
    }
    TraceEvent e;
    e.frame = j.value("frame", std::int64_t{0});
    e.t = seconds_to_micros(t);
    e.ev = j["ev"].get<std::string>();
    // The three fields now live in the event itself; erasing them leaves only the event's own
    // fields in data.
    j.erase("frame");
    j.erase("t");
    j.erase("ev");
    e.data = std::move(j);
    events.push_back(std::move(e));
  }
  // getline stops in the same way at the end of the file and on a read error; only bad() tells a
  // broken read from a complete one.
  if (in.bad()) throw std::runtime_error("cannot read " + printable(name));
  return events;
}

std::vector<TraceEvent> read_trace(const std::string& path, TraceCut* cut) {
  std::error_code error;
  // Some platforms let a folder be opened as a stream, so it is ruled out first. With the
  // error_code overload a missing path gives false rather than an exception, and the open below
  // reports it.
  if (std::filesystem::is_directory(path, error))
    throw std::runtime_error("cannot read trace file " + printable(path) + ": it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read trace file " + printable(path));
  return read_trace(in, path, cut);
}

std::string timeline_svg(const std::vector<TraceEvent>& events, const TraceCut& cut) {
  std::vector<Lane> lanes;
  std::map<std::string, std::size_t> lane_of;
  std::vector<std::pair<double, std::string>> scenes;
  // Starting at 1 gives an empty trace a width too: ceil(1.5) makes 2 seconds.
  double end = 1;
  // Finds or creates a lane. The prefix keeps a sound and an object of the same path apart. The
  // reference lasts only until the next lane is added, and the stored indexes only until the lanes
  // are reordered below.
  auto lane = [&](const std::string& key, bool sound) -> Lane& {
    auto [it, fresh] = lane_of.emplace((sound ? "s:" : "o:") + key, lanes.size());
    if (fresh) lanes.push_back({key, sound, {}});
    return lanes[it->second];
  };
  // Objects that were only ever hidden (a reader reset clears hundreds) share one lane, so the
  // picture stays readable; objects that were shown get a lane each.
  std::set<std::string> shown;
  // This needs a pass of its own: an object may be hidden long before it is first shown, and its
  // lane has to be known at that first event.
  for (const TraceEvent& e : events)
    if (e.ev == "set_active" && e.data.value("value", false)) shown.insert(e.obj());
  std::size_t hidden_only = 0;
  std::set<std::string> counted;
  for (const TraceEvent& e : events) {
    double t = micros_to_seconds(e.t);
    if (!(t >= 0 && t <= kLongestTimelineSeconds)) continue;
    end = std::max(end, t);
    if (e.ev == "play") {
      lane(e.obj(), true).marks.push_back({t, true});
    } else if (e.ev == "set_active") {
      if (shown.count(e.obj())) {
        lane(e.obj(), false).marks.push_back({t, e.data.value("value", false)});
      } else {
        if (counted.insert(e.obj()).second) ++hidden_only;
        // One mark per instant is enough here: a hundred objects hidden at 2.5 s leave a single
        // diamond, while hidden_only still counts each object once.
        auto& marks = lane("(objects only hidden)", false).marks;
        if (marks.empty() || marks.back().first != t) marks.push_back({t, false});
      }
    } else if (e.ev == "scene") {
      scenes.push_back({t, e.data.value("name", std::string())});
    }
  }
  // The label can be completed only now that the count is final; until here it served as the
  // lane's key.
  if (hidden_only)
    for (Lane& l : lanes)
      if (l.label == "(objects only hidden)")
        l.label = "(" + std::to_string(hidden_only) + " objects only hidden)";
  // Sounds first, then objects, each in order of first appearance.
  std::stable_partition(lanes.begin(), lanes.end(), [](const Lane& l) { return l.sound; });

  // Leaves at least half a second after the last event: an end of 3.2 gives 4 seconds, 3.6 gives
  // 5. Four seconds make a width of 300 + 560 + 20 = 880.
  const double seconds = std::ceil(end + 0.5);
  const double width = label_width + seconds * pixels_per_second + 20;
  const double height = top + lanes.size() * lane_height + bottom_margin;
  auto x_of = [](double t) { return label_width + t * pixels_per_second; };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width) << "\" height=\""
      << number(height) << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  if (cut.events > 0)
    svg << "<text x=\"6\" y=\"14\" fill=\"#b91c1c\">The trace goes on to " << number(cut.last_t)
        << " s: " << cut.events << " later events are not drawn.</text>\n";
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    double y = top + i * lane_height;
    if (i % 2 == 0)
      svg << "<rect x=\"0\" y=\"" << number(y) << "\" width=\"" << number(width) << "\" height=\""
          << number(lane_height) << "\" fill=\"#f3f5f8\"/>\n";
    // The title element keeps the full path, which browsers show on hovering, while the column
    // shows the shortened one. Shortening comes before escaping so that no entity is cut in half.
    svg << "<text x=\"6\" y=\"" << number(y + 14) << "\" fill=\""
        << (lanes[i].sound ? "#1d4ed8" : "#374151") << "\"><title>" << escape(lanes[i].label)
        << "</title>" << escape(short_label(lanes[i].label)) << "</text>\n";
    for (auto [t, on] : lanes[i].marks) {
      // The marks are centred on the lane's middle; a sound's triangle has its left edge at the
      // time, a diamond its centre.
      double x = x_of(t), cy = y + lane_height / 2;
      if (lanes[i].sound)
        svg << "<path d=\"M" << number(x) << " " << number(cy - 7) << " l9 7 l-9 7 z\" fill=\"#2563eb\"><title>"
            << escape(lanes[i].label) << " plays at " << t << " s</title></path>\n";
      else  // a diamond: filled when shown, hollow when hidden
        svg << "<path d=\"M" << number(x) << " " << number(cy - 6) << " l6 6 l-6 6 l-6 -6 z\" fill=\""
            << (on ? "#16a34a" : "white") << "\" stroke=\"" << (on ? "#16a34a" : "#dc2626")
            << "\" stroke-width=\"2\"><title>" << escape(lanes[i].label) << (on ? " on" : " off")
            << " at " << t << " s</title></path>\n";
    }
  }
  // Second ticks along the top.
  for (int s = 0; s <= seconds; ++s) {
    // SVG paints in document order, so the tick lines lie over the lanes, and the scene lines
    // below over both.
    double x = x_of(s);
    svg << "<line x1=\"" << number(x) << "\" y1=\"" << number(top - 8) << "\" x2=\"" << number(x)
        << "\" y2=\"" << number(height - 24) << "\" stroke=\"#d1d5db\"/>\n"
        << "<text x=\"" << number(x - 4) << "\" y=\"" << number(top - 12) << "\" fill=\"#6b7280\">"
        << s << "s</text>\n";
  }
  for (std::size_t n = 0; n < scenes.size(); ++n) {
    auto& [t, name] = scenes[n];
    double x = x_of(t);
    // With a height of 144 the names stand at 132 and 118 in turn.
    double label_y = height - 12 - 14.0 * static_cast<double>(n % 2);  // neighbours don't overlap
    svg << "<line x1=\"" << number(x) << "\" y1=\"" << number(top - 30) << "\" x2=\"" << number(x)
        << "\" y2=\"" << number(height - 10) << "\" stroke=\"#9333ea\" stroke-width=\"2\"/>\n"
        << "<text x=\"" << number(x + 4) << "\" y=\"" << number(label_y)
        << "\" fill=\"#9333ea\">scene " << escape(name) << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace toydeck::app
