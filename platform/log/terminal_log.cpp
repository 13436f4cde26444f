// SPDX-License-Identifier: MIT
#include "platform/log/terminal_log.h"

namespace toydeck::platform {

// Prints log lines whole under one lock, dropping repeated information; `said_` lets an empty
// first line through although `last_info_` starts empty.
void TerminalLog::write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  if (level == LogLevel::Info) {
    if (said_ && line == last_info_) return;
    said_ = true;
    last_info_.assign(line);
  }
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace toydeck::platform
