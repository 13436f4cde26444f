#pragma once
// Draws a trace as an SVG timeline: a lane per sound source and per object whose flag was set,
// time along the x axis with second ticks, scene changes as vertical lines.
#include <string>
#include <vector>

#include "engine/trace.h"

namespace toydeck::app {

// Reads a JSON Lines trace; throws std::runtime_error naming the line of a malformed event.
std::vector<TraceEvent> read_trace(const std::string& path);

std::string timeline_svg(const std::vector<TraceEvent>& events);

}  // namespace toydeck::app
