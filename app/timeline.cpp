#include "app/timeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace toydeck::app {

namespace {

// Layout, in SVG pixels.
constexpr double label_width = 300;
constexpr double pixels_per_second = 140;
constexpr double lane_height = 20;
constexpr double top = 40;
constexpr double bottom_margin = 44;  // room for the scene names

std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string number(double v) {
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << v;
  return s.str();
}

// The end of a long path, so the label fits its column: ".../Lamp/Active_Shoot_Button".
std::string short_label(const std::string& path) {
  constexpr std::size_t fits = 40;
  if (path.size() <= fits) return path;
  auto cut = path.find('/', path.size() - fits);
  return "\u2026" + path.substr(cut == std::string::npos ? path.size() - fits : cut);
}

struct Lane {
  std::string label;
  bool sound;
  std::vector<std::pair<double, bool>> marks;  // time, and for objects the flag set
};

}  // namespace

std::vector<TraceEvent> read_trace(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read trace file " + path);
  std::vector<TraceEvent> events;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty()) continue;
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("t") || !j.contains("ev") || !j["t"].is_number() ||
        !j["ev"].is_string())
      throw std::runtime_error(path + ":" + std::to_string(n) + ": not a trace event");
    TraceEvent e;
    e.frame = j.value("frame", std::int64_t{0});
    e.t = seconds_to_micros(j["t"].get<double>());
    e.ev = j["ev"].get<std::string>();
    j.erase("frame");
    j.erase("t");
    j.erase("ev");
    e.data = std::move(j);
    events.push_back(std::move(e));
  }
  return events;
}

std::string timeline_svg(const std::vector<TraceEvent>& events) {
  std::vector<Lane> lanes;
  std::map<std::string, std::size_t> lane_of;
  std::vector<std::pair<double, std::string>> scenes;
  double end = 1;
  auto lane = [&](const std::string& key, bool sound) -> Lane& {
    auto [it, fresh] = lane_of.emplace((sound ? "s:" : "o:") + key, lanes.size());
    if (fresh) lanes.push_back({key, sound, {}});
    return lanes[it->second];
  };
  // Objects that were only ever hidden (a reader reset clears hundreds) share one lane, so the
  // picture stays readable; objects that were shown get a lane each.
  std::set<std::string> shown;
  for (const TraceEvent& e : events)
    if (e.ev == "set_active" && e.data.value("value", false)) shown.insert(e.obj());
  std::size_t hidden_only = 0;
  std::set<std::string> counted;
  for (const TraceEvent& e : events) {
    double t = micros_to_seconds(e.t);
    end = std::max(end, t);
    if (e.ev == "play") {
      lane(e.obj(), true).marks.push_back({t, true});
    } else if (e.ev == "set_active") {
      if (shown.count(e.obj())) {
        lane(e.obj(), false).marks.push_back({t, e.data.value("value", false)});
      } else {
        if (counted.insert(e.obj()).second) ++hidden_only;
        auto& marks = lane("(objects only hidden)", false).marks;
        if (marks.empty() || marks.back().first != t) marks.push_back({t, false});
      }
    } else if (e.ev == "scene") {
      scenes.push_back({t, e.data.value("name", std::string())});
    }
  }
  if (hidden_only)
    for (Lane& l : lanes)
      if (l.label == "(objects only hidden)")
        l.label = "(" + std::to_string(hidden_only) + " objects only hidden)";
  // Sounds first, then objects, each in order of first appearance.
  std::stable_partition(lanes.begin(), lanes.end(), [](const Lane& l) { return l.sound; });

  const double seconds = std::ceil(end + 0.5);
  const double width = label_width + seconds * pixels_per_second + 20;
  const double height = top + lanes.size() * lane_height + bottom_margin;
  auto x_of = [](double t) { return label_width + t * pixels_per_second; };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width) << "\" height=\""
      << number(height) << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    double y = top + i * lane_height;
    if (i % 2 == 0)
      svg << "<rect x=\"0\" y=\"" << number(y) << "\" width=\"" << number(width) << "\" height=\""
          << number(lane_height) << "\" fill=\"#f3f5f8\"/>\n";
    svg << "<text x=\"6\" y=\"" << number(y + 14) << "\" fill=\""
        << (lanes[i].sound ? "#1d4ed8" : "#374151") << "\"><title>" << escape(lanes[i].label)
        << "</title>" << escape(short_label(lanes[i].label)) << "</text>\n";
    for (auto [t, on] : lanes[i].marks) {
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
    double x = x_of(s);
    svg << "<line x1=\"" << number(x) << "\" y1=\"" << number(top - 8) << "\" x2=\"" << number(x)
        << "\" y2=\"" << number(height - 24) << "\" stroke=\"#d1d5db\"/>\n"
        << "<text x=\"" << number(x - 4) << "\" y=\"" << number(top - 12) << "\" fill=\"#6b7280\">"
        << s << "s</text>\n";
  }
  for (std::size_t n = 0; n < scenes.size(); ++n) {
    auto& [t, name] = scenes[n];
    double x = x_of(t);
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
