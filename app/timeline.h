#pragma once
// Draws a trace as an SVG timeline: a lane per sound source and per object whose flag was set,
// time along the x axis with second ticks, scene changes as vertical lines.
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

std::string timeline_svg(const std::vector<TraceEvent>& events, const TraceCut& cut = {});

}  // namespace toydeck::app
