// SPDX-License-Identifier: MIT
#pragma once
// Log lines to a terminal (or any FILE*), with runs of the same line folded into one: some
// lines come every frame, and sixty copies a second would bury everything else.
//
// The first line of a run is written at once and its repeats are counted. On a terminal the
// line is then rewritten in place as "text (×count)", a few times a second at most; elsewhere
// "text (×count)" is written once, when the run ends (another line, flush() or destruction).
// Error lines are never folded.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log_sink.h"

namespace toydeck::platform {

struct TerminalLogOptions {
  std::FILE* out = stderr;  // not owned
  // Whether `out` is a terminal, so lines may be rewritten in place; unset asks isatty().
  std::optional<bool> terminal{};
  // Shortest time between two in-place rewrites of the count.
  std::chrono::milliseconds redraw_interval{250};
  std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
};

class TerminalLog final : public LogSink {
 public:
  explicit TerminalLog(TerminalLogOptions options = {});
  explicit TerminalLog(std::FILE* out) : TerminalLog(TerminalLogOptions{.out = out}) {}
  ~TerminalLog() override;  // flush()
  TerminalLog(const TerminalLog&) = delete;
  TerminalLog& operator=(const TerminalLog&) = delete;

  void write(LogLevel level, std::string_view line) override;

  // Ends the current run (writing its count) and the current line.
  void flush();

 private:
  void end_run();
  void draw_count();
  void start_line(std::string_view line);

  TerminalLogOptions options_;
  bool terminal_;
  std::mutex mutex_;
  // The Info line being repeated, if any.
  bool in_run_ = false;
  std::string run_line_;
  std::int64_t run_count_ = 0;
  std::int64_t shown_count_ = 0;  // what the terminal shows; 1 is shown as the bare line
  std::chrono::steady_clock::time_point last_draw_;
  // Terminal only: the last line has been written without its newline, so that it can still
  // be rewritten after a carriage return.
  bool line_open_ = false;
};

}  // namespace toydeck::platform
