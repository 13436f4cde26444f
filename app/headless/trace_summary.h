// SPDX-License-Identifier: MIT
#pragma once
// What a run did, for a person at a terminal: scene changes, sounds, activations, errors and
// the log lines, each folded where it repeats. It is taken as the run goes and holds a bounded
// number of lines, so a run of many hours costs no more memory than a short one.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "engine/trace.h"

namespace toydeck::app {

class TraceSummary final : public TraceSink {
 public:
  void on_event(const TraceEvent& event) override;
  void print(std::ostream& out);

 private:
  struct Folded {
    std::string text;  // what the line says, without its time
    std::size_t times = 0;
  };
  void add_line(Micros t, std::string text, Folded& last);
  void close_fold(Folded& last);

  std::vector<std::string> lines_;
  Folded last_log_, last_event_;
  std::size_t left_out_ = 0, hidden_ = 0;
};

void print_summary(const std::vector<TraceEvent>& events, std::ostream& out);

}  // namespace toydeck::app
