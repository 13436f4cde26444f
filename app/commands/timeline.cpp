// SPDX-License-Identifier: MIT
#include "app/commands/timeline.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "app/commands/file_clash.h"
#include "engine/printable_text.h"

namespace toydeck::app {

int run_timeline(const std::string& trace_file, const std::string& svg_file,
                 const TimelineView& view) {
  // Tested before anything is opened, because opening the output empties it, and with it the trace
  // if both are one file.
  if (std::string clash = file_clash({{"the trace read", trace_file}}, {{"-o", svg_file}});
      !clash.empty()) {
    std::fprintf(stderr, "toydeck timeline: %s\n", clash.c_str());
    return 2;
  }
  try {
    TraceCut cut;
    TimelineFolds folds;
    // The whole drawing is made before the output is opened, so a trace that cannot be read leaves
    // an earlier SVG as it was.
    std::string svg = timeline_svg_of_file(trace_file, view, &cut, &folds);
    // Reset so that the message below does not report an error left over from reading the trace.
    errno = 0;
    std::ofstream out(svg_file, std::ios::binary);
    out << svg;
    out.close();  // a full disk shows at the close
    // Thrown rather than returned, so that a failed write is reported by the handler below and
    // exits 1, like an unreadable trace; the clash above exits 2.
    if (!out)
      throw std::runtime_error("cannot write " + printable(svg_file) + ": " +
                               (errno ? std::strerror(errno) : "the write failed"));
    // This note and the next tell what the drawing leaves out or merges. They go to stderr after
    // the file is written and leave the exit code at 0.
    if (folds.bands > 0)
      std::fprintf(stderr,
                   "toydeck timeline: %zu changes and plays, each within a pixel (%.3f s) of "
                   "the last (plays: two), are folded into %zu bands\n",
                   folds.changes, folds.gap_seconds, folds.bands);
    if (cut.events > 0)
      std::fprintf(stderr,
                   "toydeck timeline: the trace goes on to %.1f s; %s shows its first %.0f s\n",
                   cut.last_t, printable(svg_file).c_str(), kLongestTimelineSeconds);
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so its handler has to come first; the general one
    // would print only what() and not name the trace.
    std::fprintf(stderr, "toydeck timeline: out of memory reading %s\n",
                 printable(trace_file).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "toydeck timeline: %s\n", e.what());
    return 1;
  }
  return 0;
}

namespace {

// Reads a trace file, not the content.
class TimelineCommand final : public Command {
 public:
  CLI::App* add_to(CLI::App& program, ProgramOptions&) override {
    CLI::App* timeline_cmd = program.add_subcommand(
        "timeline", "Draw a trace as an SVG timeline: sounds, activations and scene changes.");
    name_ = timeline_cmd->get_name();
    // The trace must exist when the command line is parsed, so a mistyped name is refused there
    // and run is not reached.
    timeline_cmd->add_option("TRACE", trace_file_, "Trace file written by 'toydeck run --trace'")
        ->required()
        ->check(CLI::ExistingFile);
    timeline_cmd->add_option("-o,--output", svg_file_, "SVG file to write")->required();
    // The bounds go straight into view_; one that is not given keeps the default of TimelineView.
    timeline_cmd->add_option("--from", view_.from, "Draw from this many seconds in (zoom in)")
        ->check(finite_number)
        ->check(CLI::Range(0.0, 1e9));
    timeline_cmd->add_option("--to", view_.to, "Draw up to this many seconds in")
        ->check(finite_number)
        ->check(CLI::Range(0.0, 1e9));
    return timeline_cmd;
  }
  // With false, run is handed an empty Content, so it must not use its parameter; it leaves it
  // unnamed.
  bool reads_content() const override { return false; }
  int run(const Content&) override { return run_timeline(trace_file_, svg_file_, view_); }

 private:
  std::string trace_file_, svg_file_;
  TimelineView view_;
};

}  // namespace

std::unique_ptr<Command> timeline_command() {
  return std::make_unique<TimelineCommand>();
}

}  // namespace toydeck::app
