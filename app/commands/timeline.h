// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>

#include "app/commands/command.h"
#include "app/timeline/timeline.h"

namespace toydeck::app {

// `toydeck timeline TRACE -o FILE.svg [--from S] [--to S]`: 0 when written, 1 when the trace
// cannot be read.
int run_timeline(const std::string& trace_file, const std::string& svg_file,
                 const TimelineView& view = {});

std::unique_ptr<Command> timeline_command();

}  // namespace toydeck::app
