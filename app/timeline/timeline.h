// SPDX-License-Identifier: MIT
#pragma once
// Draws a trace as an SVG timeline: a lane per sound source, each play a bar as long as its clip
// (a restart cuts it short), a graph of how many sounds play at once, a lane per object whose
// flag was set (objects set again and again share one lane with a count), runtime errors, scene
// changes as vertical lines, time ticks that suit the span, the frame grid when zoomed in, and
// a legend for every mark. Changes that come closer together than a pixel, many in a row, are
// folded into one band each, so an hour of busy play draws in a few megabytes.
#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/trace.h"

namespace toydeck::app {

// The timeline draws at most this much of a trace, from its start; what the trace holds past it
// is counted and said in a note, so its cost follows what is drawn, not what the last `t` says.
inline constexpr double kLongestTimelineSeconds = 3600;

// What read_trace left out past the drawn span.
struct TraceCut {
  std::size_t events = 0;  // events after kLongestTimelineSeconds
  double last_t = 0;       // the latest time in the trace, in seconds
};

using TraceEventSink = std::function<void(const TraceEvent&)>;

// Reads a JSON Lines trace one event at a time, giving each to `sink` (the event is reused for
// the next: a sink copies what it keeps); throws std::runtime_error naming the line of a
// malformed event and what was expected. Events past the drawn span are counted in `cut`, not
// given.
void read_trace_events(std::istream& in, const std::string& name, const TraceEventSink& sink,
                       TraceCut* cut = nullptr);
// The same, every event kept.
std::vector<TraceEvent> read_trace(std::istream& in, const std::string& name,
                                   TraceCut* cut = nullptr);
std::vector<TraceEvent> read_trace(const std::string& path, TraceCut* cut = nullptr);

// The part of the trace to draw, in seconds; `to` <= `from` draws up to the end.
struct TimelineView {
  double from = 0;
  double to = 0;
};

// What was folded: changes of one shared lane each within `gap_seconds` (a pixel of the
// drawing) of the last, or plays of one sound each within two, many in a row, drawn as one band
// each instead of a mark or bar each.
struct TimelineFolds {
  std::size_t bands = 0;
  std::size_t changes = 0;  // the changes the bands hold
  double gap_seconds = 0;
};

// Gives every event of a trace to the sink, in order, each time it is called: the timeline
// reads its trace twice (first the counts that decide the lanes, then the lanes), holding
// neither the events nor more than a band for each dense stretch.
using TraceSource = std::function<void(const TraceEventSink&)>;

// `cut` is read once the source has been read (the source may fill it).
std::string timeline_svg(const TraceSource& source, const TimelineView& view = {},
                         TimelineFolds* folds = nullptr, const TraceCut* cut = nullptr);
std::string timeline_svg(const std::vector<TraceEvent>& events, const TraceCut& cut = {},
                         const TimelineView& view = {}, TimelineFolds* folds = nullptr);
// The trace file read as a stream, twice; `cut` says what lay past the drawn span.
std::string timeline_svg_of_file(const std::string& path, const TimelineView& view = {},
                                 TraceCut* cut = nullptr, TimelineFolds* folds = nullptr);

}  // namespace toydeck::app
