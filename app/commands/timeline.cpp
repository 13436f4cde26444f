// SPDX-License-Identifier: MIT
#include "app/commands/timeline.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "app/timeline/timeline.h"
#include "engine/printable_text.h"

namespace toydeck::app {

int run_timeline(const std::string& trace_file, const std::string& svg_file,
                 const TimelineView& view) {
  try {
    TraceCut cut;
    std::string svg = timeline_svg(read_trace(trace_file, &cut), cut, view);
    std::ofstream out(svg_file, std::ios::binary);
    out << svg;
    out.close();  // a full disk shows at the close
    if (!out) throw std::runtime_error("cannot write " + printable(svg_file));
    if (cut.events > 0)
      std::fprintf(stderr,
                   "toydeck timeline: the trace goes on to %.1f s; %s shows its first %.0f s\n",
                   cut.last_t, printable(svg_file).c_str(), kLongestTimelineSeconds);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "toydeck timeline: out of memory reading %s\n",
                 printable(trace_file).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "toydeck timeline: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace toydeck::app
