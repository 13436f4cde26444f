// SPDX-License-Identifier: MIT
#pragma once
// Draws a trace as an SVG timeline: a lane per sound source, each play a bar as long as its clip
// (a restart cuts it short), a graph of how many sounds play at once, a lane per object whose
// flag was set (objects set again and again share one lane with a count), runtime errors, scene
// changes as vertical lines, time ticks that suit the span, the frame grid when zoomed in, and
// a legend for every mark.
#include <cstddef>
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

// Reads a JSON Lines trace; throws std::runtime_error naming the line of a malformed event and
// what was expected. Events past the drawn span are counted in `cut`, not kept.
std::vector<TraceEvent> read_trace(std::istream& in, const std::string& name,
                                   TraceCut* cut = nullptr);
std::vector<TraceEvent> read_trace(const std::string& path, TraceCut* cut = nullptr);

// The part of the trace to draw, in seconds; `to` <= `from` draws up to the end.
struct TimelineView {
  double from = 0;
  double to = 0;
};

std::string timeline_svg(const std::vector<TraceEvent>& events, const TraceCut& cut = {},
                         const TimelineView& view = {});

}  // namespace toydeck::app
