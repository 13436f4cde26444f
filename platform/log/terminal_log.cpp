// SPDX-License-Identifier: MIT
#include "platform/log/terminal_log.h"

#include <unistd.h>

#include <utility>

namespace toydeck::platform {
namespace {

bool is_terminal(std::FILE* out) {
  return ::isatty(::fileno(out)) == 1;
}

void put(std::FILE* out, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

void put_count(std::FILE* out, std::string_view line, std::int64_t count) {
  put(out, line);
  std::fprintf(out, " (\u00d7%lld)", static_cast<long long>(count));
}

}  // namespace

TerminalLog::TerminalLog(TerminalLogOptions options)
    : options_(std::move(options)),
      terminal_(options_.terminal.value_or(is_terminal(options_.out))) {}

TerminalLog::~TerminalLog() {
  flush();
}

void TerminalLog::write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  if (level == LogLevel::Info && in_run_ && line == run_line_) {
    ++run_count_;
    if (terminal_ && options_.clock() - last_draw_ >= options_.redraw_interval) {
      draw_count();
      std::fflush(options_.out);
    }
    return;
  }
  end_run();
  start_line(line);
  if (level == LogLevel::Info) {
    in_run_ = true;
    run_line_.assign(line);
    run_count_ = shown_count_ = 1;
    if (terminal_) last_draw_ = options_.clock();
  }
  std::fflush(options_.out);
}

void TerminalLog::flush() {
  std::lock_guard lock(mutex_);
  end_run();
  if (line_open_) std::fputc('\n', options_.out);
  line_open_ = false;
  std::fflush(options_.out);
}

void TerminalLog::end_run() {
  if (!in_run_) return;
  in_run_ = false;
  if (terminal_) {
    if (run_count_ != shown_count_) draw_count();  // leave the final count on screen
  } else if (run_count_ > 1) {
    put_count(options_.out, run_line_, run_count_);
    std::fputc('\n', options_.out);
  }
}

void TerminalLog::draw_count() {
  std::fputc('\r', options_.out);  // the count only grows, so the new text covers the old
  put_count(options_.out, run_line_, run_count_);
  shown_count_ = run_count_;
  last_draw_ = options_.clock();
}

void TerminalLog::start_line(std::string_view line) {
  if (line_open_) std::fputc('\n', options_.out);
  put(options_.out, line);
  if (terminal_) {
    line_open_ = true;
  } else {
    std::fputc('\n', options_.out);
  }
}

}  // namespace toydeck::platform
