#pragma once
// What a run did, for a person at a terminal: scene changes, sounds, activations, errors and
// the log lines folded where they repeat.
#include <ostream>
#include <vector>

#include "engine/trace.h"

namespace toydeck::app {

void print_summary(const std::vector<TraceEvent>& events, std::ostream& out);

}  // namespace toydeck::app
