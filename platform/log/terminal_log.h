// SPDX-License-Identifier: MIT
#pragma once
// Log lines to a terminal (or any FILE*), each information line once per change: some lines
// come every frame (the connectivity line), and a person wants to read when it changed, not
// sixty copies a second or a running count. An information line equal to the last one written
// is left out; error lines are always written and leave that memory as it is. The trace keeps
// every line as the app wrote it.
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/log_sink.h"

namespace toydeck::platform {

class TerminalLog final : public LogSink {
 public:
  explicit TerminalLog(std::FILE* out = stderr) : out_(out) {}  // not owned
  TerminalLog(const TerminalLog&) = delete;
  TerminalLog& operator=(const TerminalLog&) = delete;

  void write(LogLevel level, std::string_view line) override;

 private:
  std::FILE* out_;
  std::mutex mutex_;
  bool said_ = false;
  std::string last_info_;
};

}  // namespace toydeck::platform
