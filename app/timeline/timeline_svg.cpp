// SPDX-License-Identifier: MIT
// Drawing a trace as an SVG timeline. First the lanes are worked out from the events (what each
// sound and object did when), then they are drawn in one pass; nothing here reads files.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/timeline/timeline.h"
#include "engine/printable_text.h"

namespace toydeck::app {

namespace {

// Layout, in SVG pixels.
constexpr double kLabelWidth = 300;
constexpr double kLaneHeight = 20;
constexpr double kTop = 48;           // room for the note and the time ticks
constexpr double kDrawnWidth = 1400;  // a short trace is spread over about this width
// An hour at the fewest fits the 32,767 pixels an SVG renderer draws across at most.
constexpr double kFewestPixelsPerSecond = 9, kMostPixelsPerSecond = 140;
constexpr double kCharWidth = 7;         // of the 12 px font, for placing labels
constexpr double kSmallestFrameGap = 6;  // the frame grid is drawn once frames are this far apart
constexpr std::size_t kFoldAfterChanges = 12;  // an object set more often shares a lane
// Changes of a shared lane closer together than a pixel, this many in a row, become a band.
constexpr std::size_t kBandAfter = 8;

// Colours, one per kind of mark; the legend shows each.
constexpr const char* kSound = "#2563eb";
constexpr const char* kSoundUnknown = "#93c5fd";
constexpr const char* kAtOnce = "#7c3aed";
constexpr const char* kShown = "#16a34a";
constexpr const char* kHidden = "#dc2626";
constexpr const char* kFolded = "#6b7280";
constexpr const char* kScene = "#9333ea";
constexpr const char* kError = "#b91c1c";

// Text for SVG: control bytes, which XML forbids, and bytes that are not UTF-8 shown as \xNN.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : printable(s, 1000)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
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

// Seconds as a tick or a tooltip writes them: no more decimals than the step needs.
std::string seconds_text(double t, int decimals) {
  std::ostringstream s;
  s.precision(decimals);
  s << std::fixed << t << "s";
  return s.str();
}

// The end of a long path, so the label fits its column: ".../Lamp/Active_Shoot_Button".
std::string short_label(const std::string& path) {
  constexpr std::size_t fits = 40;
  if (path.size() <= fits) return path;
  auto cut = path.find('/', path.size() - fits);
  return "\u2026" + path.substr(cut == std::string::npos ? path.size() - fits : cut);
}

struct Bar {
  double start, end;  // seconds; end == start when the length is not known
  bool cut = false;   // a restart of the same source ended it early
};

struct Mark {
  double t;
  bool on;
};

// Changes too close together to draw one by one.
struct Band {
  double start, end;
  std::size_t changes = 0, on = 0;
};

struct Lane {
  enum class Kind { Sound, Object, Folded, Errors } kind;
  std::string label;  // the full name; the column shows its end
  std::string title;  // what hovering the label tells
  std::vector<Bar> bars;
  std::vector<Mark> marks;
  std::vector<Band> bands;
  bool foldable = false;     // a lane many objects share, or the errors'
  std::size_t run_from = 0;  // marks from here on are each within a gap of the one before
};

Lane lane(Lane::Kind kind, std::string label, std::string title) {
  Lane l{kind, std::move(label), std::move(title), {}, {}, {}, false, 0};
  return l;
}

// A lane's next change. In a lane of many objects (or of errors) changes within `gap` of each
// other, kBandAfter in a row, are folded into a band, which takes the ones that follow within
// the gap too; `gap` 0 folds nothing.
void add_mark(Lane& l, Mark m, double gap) {
  if (gap <= 0 || !l.foldable) {
    l.marks.push_back(m);
    return;
  }
  if (!l.bands.empty() && l.run_from == l.marks.size() && m.t - l.bands.back().end <= gap) {
    Band& b = l.bands.back();
    b.end = m.t;
    ++b.changes;
    b.on += m.on ? 1 : 0;
    return;
  }
  if (!l.marks.empty() && m.t - l.marks.back().t > gap) l.run_from = l.marks.size();
  l.marks.push_back(m);
  if (l.marks.size() - l.run_from < kBandAfter) return;
  Band b{l.marks[l.run_from].t, m.t};
  for (std::size_t i = l.run_from; i < l.marks.size(); ++i) {
    ++b.changes;
    b.on += l.marks[i].on ? 1 : 0;
  }
  l.marks.resize(l.run_from);
  l.bands.push_back(b);
  l.run_from = l.marks.size();
}

// A tick step of 1, 2 or 5 times a power of ten that gives at most about a dozen ticks.
double tick_step(double span) {
  for (double decade = 1e-3;; decade *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (span / (m * decade) <= 12) return m * decade;
}

struct Timeline {
  std::vector<Lane> lanes;  // sounds first, then objects, each in order of first appearance
  std::vector<std::pair<double, std::string>> scenes;
  std::vector<std::pair<double, int>> at_once;  // steps of the count of sounds playing
  double end = 0;                               // the last event's time
  double fps = 60;                              // as the trace's frames and times say
  bool lengths_unknown = false;
};

// A sound played again and again, each play starting within `gap` of the last, kBandAfter in a
// row or more: one band for the run. Done once the lane is complete (and counted in the sounds
// at once), since a later play may still cut the bar before it.
void fold_bars(Lane& l, double gap) {
  std::vector<Bar> kept;
  std::size_t run_from = 0;
  const auto close_run = [&](std::size_t end) {
    if (end - run_from >= kBandAfter) {
      l.bands.push_back({l.bars[run_from].start, l.bars[end - 1].end, end - run_from, 0});
    } else {
      kept.insert(kept.end(), l.bars.begin() + std::ptrdiff_t(run_from),
                  l.bars.begin() + std::ptrdiff_t(end));
    }
    run_from = end;
  };
  for (std::size_t i = 1; i < l.bars.size(); ++i)
    if (l.bars[i].start - l.bars[i - 1].start > gap) close_run(i);
  close_run(l.bars.size());
  l.bars = std::move(kept);
}

// The drawn span, from..to in seconds, and pixels a second, for a trace that ends at `end`.
struct Span {
  double from, to, pps;
};
Span span_of(const TimelineView& view, double end) {
  const double from = std::max(0.0, view.from);
  double to = view.to > from ? view.to : std::max(end + 0.5, from + 1.0);
  to = std::min(to, from + kLongestTimelineSeconds);
  const double span = to - from;
  const double pps = std::clamp(kDrawnWidth / span, kFewestPixelsPerSecond,
                                std::max(kMostPixelsPerSecond, kDrawnWidth / span));
  return {from, to, pps};
}

// Two reads of the trace: the first counts each object's changes (which decides its lane) and
// finds where the trace ends at the latest (which sets the scale, and so how close is too
// close); the second lays out the lanes.
Timeline build(const TraceSource& source, const TimelineView& view) {
  Timeline tl;
  std::map<std::string, std::size_t> sound_lane, object_lane;
  std::map<std::string, std::size_t> changes, shown;
  double latest = 0;
  source([&](const TraceEvent& e) {
    const double t = micros_to_seconds(e.t);
    latest = std::max(latest, t);
    if (e.ev == "play") latest = std::max(latest, t + e.data.value("length", 0.0));
    if (e.ev != "set_active") return;
    const std::string obj = e.obj();
    ++changes[obj];
    if (e.data.value("value", false)) shown[obj] = 1;
  });
  // A pixel at the scale of the latest end, which is at most the scale drawn.
  const double gap = 1.0 / span_of(view, latest).pps;
  std::size_t hidden_only = 0, folded_objects = 0, folded_changes = 0, errors = 0;
  std::set<std::string> hidden_counted, folded_counted;
  std::optional<std::size_t> hidden_lane, folded_lane, error_lane;
  auto lane_at = [&](std::optional<std::size_t>& at, Lane::Kind kind) -> Lane& {
    if (!at) {
      at = tl.lanes.size();
      tl.lanes.push_back(lane(kind, "", ""));
      tl.lanes.back().foldable = true;
    }
    return tl.lanes[*at];
  };

  source([&](const TraceEvent& e) {
    const double t = micros_to_seconds(e.t);
    tl.end = std::max(tl.end, t);
    // The step the trace was run at, from its frames; a hand-made trace may say anything.
    if (e.frame > 0 && t > 0) tl.fps = std::clamp(std::round(double(e.frame) / t), 1.0, 1000.0);
    if (e.ev == "play") {
      auto [it, fresh] = sound_lane.emplace(e.obj(), tl.lanes.size());
      if (fresh) tl.lanes.push_back(lane(Lane::Kind::Sound, e.obj(), e.obj()));
      Lane& l = tl.lanes[it->second];
      const double length = e.data.value("length", 0.0);
      if (length <= 0) tl.lengths_unknown = true;
      if (!l.bars.empty() && l.bars.back().start == t) {  // played twice at once: heard once
        l.bars.back().end = t + std::max(length, 0.0);
        return;
      }
      if (!l.bars.empty() && l.bars.back().end > t) {  // a restart cuts the clip that plays
        l.bars.back().end = t;
        l.bars.back().cut = true;
      }
      l.bars.push_back({t, t + std::max(length, 0.0)});
    } else if (e.ev == "set_active") {
      const bool on = e.data.value("value", false);
      if (changes[e.obj()] > kFoldAfterChanges) {
        Lane& l = lane_at(folded_lane, Lane::Kind::Folded);
        if (folded_counted.insert(e.obj()).second) {
          ++folded_objects;
          l.title += e.obj() + " (" + std::to_string(changes[e.obj()]) + " times)\n";
        }
        ++folded_changes;
        add_mark(l, {t, on}, gap);
      } else if (shown.count(e.obj())) {
        auto [it, fresh] = object_lane.emplace(e.obj(), tl.lanes.size());
        if (fresh) tl.lanes.push_back(lane(Lane::Kind::Object, e.obj(), e.obj()));
        tl.lanes[it->second].marks.push_back({t, on});
      } else {
        // Objects only ever hidden (a reader reset clears hundreds) share one lane.
        Lane& l = lane_at(hidden_lane, Lane::Kind::Object);
        if (hidden_counted.insert(e.obj()).second) ++hidden_only;
        const bool again = (!l.marks.empty() && l.marks.back().t == t) ||
                           (!l.bands.empty() && l.bands.back().end == t);
        if (!again) add_mark(l, {t, false}, gap);
      }
    } else if (e.ev == "scene") {
      tl.scenes.push_back({t, e.data.value("name", std::string())});
    } else if (e.ev == "error") {
      Lane& l = lane_at(error_lane, Lane::Kind::Errors);
      ++errors;
      add_mark(l, {t, false}, gap);
      if (errors <= 20) l.title += e.data.value("detail", std::string()) + "\n";
    }
  });
  if (hidden_lane) {
    Lane& l = tl.lanes[*hidden_lane];
    l.label = "(" + std::to_string(hidden_only) + " objects only hidden)";
    l.title = "objects that were hidden and never shown share this lane";
  }
  if (folded_lane)
    tl.lanes[*folded_lane].label = "(" + std::to_string(folded_objects) + " objects set " +
                                   std::to_string(folded_changes) + " times)";
  if (error_lane) tl.lanes[*error_lane].label = "(" + std::to_string(errors) + " errors)";
  std::stable_partition(tl.lanes.begin(), tl.lanes.end(),
                        [](const Lane& l) { return l.kind == Lane::Kind::Sound; });

  // How many sounds play at once, step by step.
  std::vector<std::pair<double, int>> edges;
  for (const Lane& l : tl.lanes)
    for (const Bar& b : l.bars)
      if (b.end > b.start) edges.push_back({b.start, 1}), edges.push_back({b.end, -1});
  std::sort(edges.begin(), edges.end());
  int count = 0;
  for (auto [t, d] : edges) {
    count += d;
    if (!tl.at_once.empty() && tl.at_once.back().first == t)
      tl.at_once.back().second = count;
    else
      tl.at_once.push_back({t, count});
  }
  for (Lane& l : tl.lanes) {
    for (const Bar& b : l.bars) tl.end = std::max(tl.end, b.end);
    if (l.kind == Lane::Kind::Sound) fold_bars(l, 2 * gap);
  }
  return tl;
}

}  // namespace

std::string timeline_svg(const std::vector<TraceEvent>& events, const TraceCut& cut,
                         const TimelineView& view, TimelineFolds* folds) {
  const TraceSource source = [&](const TraceEventSink& sink) {
    for (const TraceEvent& e : events) sink(e);
  };
  return timeline_svg(source, view, folds, &cut);
}

std::string timeline_svg(const TraceSource& source, const TimelineView& view, TimelineFolds* folds,
                         const TraceCut* cut_or_null) {
  const Timeline tl = build(source, view);
  const TraceCut cut = cut_or_null ? *cut_or_null : TraceCut{};
  // Plain names, not a structured binding: clang 14 (the browser build's) cannot capture one.
  const Span drawn = span_of(view, tl.end);
  const double from = drawn.from, to = drawn.to, pps = drawn.pps;
  const double span = to - from;
  auto x_of = [&](double t) { return kLabelWidth + (std::clamp(t, from, to) - from) * pps; };
  TimelineFolds folded{0, 0, 1.0 / pps};
  for (const Lane& l : tl.lanes)
    for (const Band& b : l.bands) {
      ++folded.bands;
      folded.changes += b.changes;
    }
  if (folds) *folds = folded;
  const bool with_at_once = !tl.at_once.empty();
  const double lanes_top = kTop + (with_at_once ? 2 * kLaneHeight : 0);
  const double lanes_bottom = lanes_top + double(tl.lanes.size()) * kLaneHeight;

  // Scene names in rows, so that names close in time do not cover each other.
  std::vector<double> row_end;
  std::vector<std::size_t> scene_row;
  for (const auto& [t, name] : tl.scenes) {
    const double x = x_of(t), w = kCharWidth * double(name.size() + 7);
    std::size_t r = 0;
    while (r < row_end.size() && row_end[r] > x) ++r;
    if (r == row_end.size()) row_end.push_back(0);
    row_end[r] = x + w;
    scene_row.push_back(r);
  }
  const double scenes_bottom = lanes_bottom + 8 + 16 * double(row_end.size());
  const double legend_top = scenes_bottom + 16;
  const double width = kLabelWidth + span * pps + 20;
  const double height = legend_top + 70 + (folded.bands > 0 ? 20 : 0);

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width) << "\" height=\""
      << number(height) << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  if (cut.events > 0)
    svg << "<text x=\"6\" y=\"14\" fill=\"" << kError << "\">The trace goes on to "
        << number(cut.last_t) << " s: " << cut.events << " later events are not drawn.</text>\n";
  else if (view.to > from || view.from > 0)
    svg << "<text x=\"6\" y=\"14\" fill=\"#6b7280\">From " << seconds_text(from, 3) << " to "
        << seconds_text(to, 3) << "</text>\n";

  // Time ticks that suit the span and, zoomed in far enough, the frame grid.
  const double step = tick_step(span);
  const int decimals = step >= 1 ? 0 : step >= 0.1 ? 1 : step >= 0.01 ? 2 : 3;
  const double frame_gap = pps / tl.fps;
  if (frame_gap >= kSmallestFrameGap) {
    for (auto k = std::int64_t(std::ceil(from * tl.fps)); double(k) / tl.fps <= to; ++k) {
      const double x = x_of(micros_to_seconds(frame_time(k, int(tl.fps))));
      svg << "<line x1=\"" << number(x) << "\" y1=\"" << number(kTop - 4) << "\" x2=\"" << number(x)
          << "\" y2=\"" << number(lanes_bottom) << "\" stroke=\"#eef0f3\"/>\n";
    }
  }
  for (double t = std::ceil(from / step) * step; t <= to + 1e-9; t += step) {
    const double x = x_of(t);
    svg << "<line x1=\"" << number(x) << "\" y1=\"" << number(kTop - 8) << "\" x2=\"" << number(x)
        << "\" y2=\"" << number(lanes_bottom) << "\" stroke=\"#d1d5db\"/>\n"
        << "<text x=\"" << number(x - 4) << "\" y=\"" << number(kTop - 12) << "\" fill=\"#6b7280\">"
        << seconds_text(t, decimals) << "</text>\n";
  }

  // How many sounds at once: a step graph two lanes high.
  if (with_at_once) {
    int most = 1;
    for (auto [t, n] : tl.at_once) most = std::max(most, n);
    const double base = kTop + 2 * kLaneHeight - 2, scale = (2 * kLaneHeight - 6) / most;
    std::ostringstream d;
    d << "M" << number(x_of(from)) << " " << number(base);
    // Steps closer together than a pixel share one column: the highest count in it, then the
    // last, so that a dense stretch costs a few bytes a pixel and its peaks still show.
    int n = 0, peak = 0;
    bool open = false;
    double column = 0;
    const auto close_column = [&] {
      if (peak > n) d << " V" << number(base - peak * scale);
      d << " V" << number(base - n * scale);
    };
    for (auto [t, count] : tl.at_once) {
      if (t > to) break;
      const double x = x_of(t);
      if (open && x - column < 1.0) {
        peak = std::max(peak, count);
        n = count;
        continue;
      }
      if (open) close_column();
      d << " H" << number(x) << " V" << number(base - n * scale);
      column = x;
      open = true;
      peak = n = count;
    }
    if (open) close_column();
    d << " H" << number(x_of(to)) << " V" << number(base) << " z";
    svg << "<text x=\"6\" y=\"" << number(kTop + 24) << "\" fill=\"" << kAtOnce
        << "\">sounds at once (at most " << most << ")</text>\n"
        << "<path d=\"" << d.str() << "\" fill=\"" << kAtOnce
        << "\" fill-opacity=\"0.35\" stroke=\"" << kAtOnce << "\"/>\n";
  }

  for (std::size_t i = 0; i < tl.lanes.size(); ++i) {
    const Lane& l = tl.lanes[i];
    const double y = lanes_top + double(i) * kLaneHeight, cy = y + kLaneHeight / 2;
    if (i % 2 == 0)
      svg << "<rect x=\"0\" y=\"" << number(y) << "\" width=\"" << number(width) << "\" height=\""
          << number(kLaneHeight) << "\" fill=\"#f3f5f8\"/>\n";
    svg << "<text x=\"6\" y=\"" << number(y + 14) << "\" fill=\""
        << (l.kind == Lane::Kind::Sound ? "#1d4ed8" : "#374151") << "\"><title>"
        << escape(l.title.empty() ? l.label : l.title) << "</title>" << escape(short_label(l.label))
        << "</text>\n";
    for (const Bar& b : l.bars) {
      if (b.end < from || b.start > to) continue;
      const double x0 = x_of(b.start), x1 = x_of(b.end);
      const bool known = b.end > b.start;
      svg << "<rect x=\"" << number(x0) << "\" y=\"" << number(y + 3) << "\" width=\""
          << number(std::max(known ? x1 - x0 : 4.0, 1.0)) << "\" height=\""
          << number(kLaneHeight - 6) << "\" rx=\"2\" fill=\"" << (known ? kSound : kSoundUnknown)
          << "\"><title>" << escape(l.label) << " plays at " << seconds_text(b.start, 3)
          << (known ? " for " + seconds_text(b.end - b.start, 3) : std::string(", length unknown"))
          << (b.cut ? ", cut by a restart" : "") << "</title></rect>\n";
      if (b.cut)
        svg << "<line x1=\"" << number(x1) << "\" y1=\"" << number(y + 1) << "\" x2=\""
            << number(x1) << "\" y2=\"" << number(y + kLaneHeight - 1) << "\" stroke=\"" << kHidden
            << "\" stroke-width=\"2\"/>\n";
    }
    // Objects: a bar while shown, a filled diamond where set on, a hollow one where set off.
    if (l.kind == Lane::Kind::Object) {
      // A plain flag and time, not an optional: g++ 12 at -O2 takes the optional's value for
      // possibly unset where it is read.
      bool on = false;
      double on_since = 0;
      const auto shown_bar = [&](double start, double end) {
        svg << "<rect x=\"" << number(x_of(start)) << "\" y=\"" << number(cy - 3) << "\" width=\""
            << number(x_of(end) - x_of(start)) << "\" height=\"6\" fill=\"" << kShown
            << "\" fill-opacity=\"0.3\"/>\n";
      };
      for (const Mark& m : l.marks) {
        if (m.on && !on) {
          on = true;
          on_since = m.t;
        }
        if (!m.on && on) {
          if (m.t >= from && on_since <= to) shown_bar(on_since, m.t);
          on = false;
        }
      }
      if (on && on_since <= to) shown_bar(on_since, to);
    }
    for (const Mark& m : l.marks) {
      if (m.t < from || m.t > to) continue;
      const double x = x_of(m.t);
      if (l.kind == Lane::Kind::Object)
        svg << "<path d=\"M" << number(x) << " " << number(cy - 6)
            << " l6 6 l-6 6 l-6 -6 z\" fill=\"" << (m.on ? kShown : "white") << "\" stroke=\""
            << (m.on ? kShown : kHidden) << "\" stroke-width=\"2\"><title>" << escape(l.label)
            << (m.on ? " on" : " off") << " at " << seconds_text(m.t, 3) << "</title></path>\n";
      else if (l.kind == Lane::Kind::Folded)
        svg << "<line x1=\"" << number(x) << "\" y1=\"" << number(y + 4) << "\" x2=\"" << number(x)
            << "\" y2=\"" << number(y + kLaneHeight - 4) << "\" stroke=\""
            << (m.on ? kShown : kFolded) << "\"/>\n";
      else if (l.kind == Lane::Kind::Errors)
        svg << "<path d=\"M" << number(x - 5) << " " << number(cy - 5)
            << " l10 10 m0 -10 l-10 10\" stroke=\"" << kError
            << "\" stroke-width=\"2\"><title>error at " << seconds_text(m.t, 3)
            << "</title></path>\n";
    }
    for (const Band& b : l.bands) {
      if (b.end < from || b.start > to) continue;
      const double x0 = x_of(b.start), x1 = x_of(b.end);
      svg << "<rect x=\"" << number(x0) << "\" y=\"" << number(y + 4) << "\" width=\""
          << number(std::max(x1 - x0, 2.0)) << "\" height=\"" << number(kLaneHeight - 8)
          << "\" fill=\""
          << (l.kind == Lane::Kind::Errors  ? kError
              : l.kind == Lane::Kind::Sound ? kSound
                                            : kFolded)
          << "\" fill-opacity=\"0.55\"><title>" << b.changes
          << (l.kind == Lane::Kind::Sound ? " plays from " : " changes from ")
          << seconds_text(b.start, 3) << " to " << seconds_text(b.end, 3)
          << (b.on > 0 ? ", " + std::to_string(b.on) + " of them on" : std::string())
          << "</title></rect>\n";
    }
  }

  for (std::size_t n = 0; n < tl.scenes.size(); ++n) {
    const auto& [t, name] = tl.scenes[n];
    if (t < from || t > to) continue;
    const double x = x_of(t), label_y = lanes_bottom + 20 + 16 * double(scene_row[n]);
    svg << "<line x1=\"" << number(x) << "\" y1=\"" << number(kTop - 30) << "\" x2=\"" << number(x)
        << "\" y2=\"" << number(label_y - 10) << "\" stroke=\"" << kScene
        << "\" stroke-width=\"2\"/>\n"
        << "<text x=\"" << number(x + 4) << "\" y=\"" << number(label_y) << "\" fill=\"" << kScene
        << "\">scene " << escape(name) << "</text>\n";
  }

  // The legend: one entry for every kind of mark.
  struct Entry {
    std::string shape, text;
  };
  const std::string y1 = number(legend_top + 18), y2 = number(legend_top + 46);
  auto at = [](double x, const std::string& y) {
    return "x=\"" + number(x) + "\" y=\"" + y + "\"";
  };
  std::vector<Entry> legend{
      {"<rect " + at(0, "0") + " width=\"28\" height=\"12\" rx=\"2\" fill=\"" + kSound + "\"/>",
       "a sound, as long as its clip"},
      {"<rect " + at(0, "0") + " width=\"4\" height=\"12\" fill=\"" + kSoundUnknown + "\"/>",
       "a sound whose length the trace does not say"},
      {"<line x1=\"14\" y1=\"-2\" x2=\"14\" y2=\"14\" stroke=\"" + std::string(kHidden) +
           "\" stroke-width=\"2\"/>",
       "cut short by a restart"},
      {"<rect " + at(0, "2") + " width=\"28\" height=\"10\" fill=\"" + kAtOnce +
           "\" fill-opacity=\"0.35\" stroke=\"" + kAtOnce + "\"/>",
       "sounds at once"},
      {"<path d=\"M8 0 l6 6 l-6 6 l-6 -6 z\" fill=\"" + std::string(kShown) + "\" stroke=\"" +
           kShown +
           "\" stroke-width=\"2\"/><rect x=\"14\" y=\"3\" width=\"16\" height=\"6\" fill=\"" +
           kShown + "\" fill-opacity=\"0.3\"/>",
       "set on, and shown while on"},
      {"<path d=\"M8 0 l6 6 l-6 6 l-6 -6 z\" fill=\"white\" stroke=\"" + std::string(kHidden) +
           "\" stroke-width=\"2\"/>",
       "set off"},
      {"<line x1=\"14\" y1=\"0\" x2=\"14\" y2=\"12\" stroke=\"" + std::string(kFolded) + "\"/>",
       "a change of an object set again and again"},
      {"<path d=\"M9 1 l10 10 m0 -10 l-10 10\" stroke=\"" + std::string(kError) +
           "\" stroke-width=\"2\"/>",
       "a runtime error"},
      {"<line x1=\"14\" y1=\"-2\" x2=\"14\" y2=\"14\" stroke=\"" + std::string(kScene) +
           "\" stroke-width=\"2\"/>",
       "a scene starts"},
  };
  svg << "<text x=\"6\" y=\"" << number(legend_top + 4)
      << "\" fill=\"#374151\" font-weight=\"bold\">Legend</text>\n";
  double lx = 70;
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const std::string& row_y = i < 5 ? y1 : y2;
    if (i == 5) lx = 70;
    svg << "<g transform=\"translate(" << number(lx) << " " << row_y << ")\">" << legend[i].shape
        << "<text x=\"36\" y=\"11\" fill=\"#374151\">" << legend[i].text << "</text></g>\n";
    lx += 50 + kCharWidth * double(legend[i].text.size());
  }
  if (folded.bands > 0)
    svg << "<g transform=\"translate(70 " << number(legend_top + 74) << ")\"><rect x=\"0\" y=\"0\" "
        << "width=\"28\" height=\"12\" fill=\"" << kFolded << "\" fill-opacity=\"0.55\"/>"
        << "<text x=\"36\" y=\"11\" fill=\"#374151\">a band: " << kBandAfter
        << " or more changes in a row, each within a pixel (" << seconds_text(folded.gap_seconds, 3)
        << ") of the last, or plays within two; " << folded.changes
        << " changes and plays are folded into " << folded.bands << " bands</text></g>\n";
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace toydeck::app
