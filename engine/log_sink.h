// SPDX-License-Identifier: MIT
#pragma once
// Where the runtime's log lines go: the terminal in the app, memory in tests.
#include <string>
#include <string_view>
#include <vector>

namespace toydeck {

enum class LogLevel { Info, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, std::string_view line) = 0;
};

class MemoryLog final : public LogSink {
 public:
  void write(LogLevel level, std::string_view line) override {
    lines.push_back({level, std::string(line)});
  }
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;
};

}  // namespace toydeck
