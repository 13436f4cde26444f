/*
 * Renders a recorded trace as an SVG file, reporting any standard exception on stderr and
 * returning 1.
 */
#include "app/timeline_command.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "app/timeline.h"

namespace toydeck::app {

int run_timeline(const std::string& trace_file, const std::string& svg_file) {
  try {
    // Rendered before the output is opened, so a trace that throws leaves an existing file
    // untouched.
    std::string svg = timeline_svg(read_trace(trace_file));
    std::ofstream out(svg_file, std::ios::binary);
    if (!out || !(out << svg)) throw std::runtime_error("cannot write " + svg_file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "toydeck timeline: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace toydeck::app
