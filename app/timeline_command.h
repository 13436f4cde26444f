#pragma once
#include <string>

namespace toydeck::app {

// `toydeck timeline TRACE -o FILE.svg`: 0 when written, 1 when the trace cannot be read.
int run_timeline(const std::string& trace_file, const std::string& svg_file);

}  // namespace toydeck::app
