// SPDX-License-Identifier: MIT
#include "platform/log/terminal_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace toydeck::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A FILE* whose contents the test can read back.
class MemoryFile {
 public:
  MemoryFile() : file_(open_memstream(&data_, &size_)) {}
  ~MemoryFile() {
    std::fclose(file_);
    std::free(data_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::FILE* get() const { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

struct Written {
  LogLevel level;
  std::string line;
  int times = 1;
};

const Written A{LogLevel::Info, "A"};
const Written B{LogLevel::Info, "B"};
const Written E{LogLevel::Error, "E"};
Written times(Written w, int n) {
  w.times = n;
  return w;
}

void write_all(TerminalLog& log, const std::vector<Written>& input) {
  for (const Written& w : input) {
    for (int i = 0; i < w.times; ++i) log.write(w.level, w.line);
  }
}

struct Case {
  const char* what;
  std::vector<Written> input;
  std::string file_before_flush;
  std::string file_after_flush;
  // On a terminal with the clock standing still: no count is drawn until the run ends.
  std::string terminal_after_flush;
};

const Case kCases[] = {
    {"one line", {A}, "A\n", "A\n", "A\n"},
    {"a run, then another line",
     {times(A, 600), B},
     "A\nA (×600)\nB\n",
     "A\nA (×600)\nB\n",
     "A\rA (×600)\nB\n"},
    {"a run still going", {times(A, 3)}, "A\n", "A\nA (×3)\n", "A\rA (×3)\n"},
    {"alternating lines are not folded", {A, B, A}, "A\nB\nA\n", "A\nB\nA\n", "A\nB\nA\n"},
    {"error lines are never folded", {times(E, 3)}, "E\nE\nE\n", "E\nE\nE\n", "E\nE\nE\n"},
    {"an error line ends a run",
     {times(A, 2), E, times(A, 2)},
     "A\nA (×2)\nE\nA\n",
     "A\nA (×2)\nE\nA\nA (×2)\n",
     "A\rA (×2)\nE\nA\rA (×2)\n"},
    {"an error repeating the running line is still written",
     {times(A, 2), {LogLevel::Error, "A"}},
     "A\nA (×2)\nA\n",
     "A\nA (×2)\nA\n",
     "A\rA (×2)\nA\n"},
    {"info after an error of the same text starts a run",
     {{LogLevel::Error, "A"}, times(A, 2)},
     "A\nA\n",
     "A\nA\nA (×2)\n",
     "A\nA\rA (×2)\n"},
};

TEST(TerminalLog, FoldsRepeatsInAFile) {
  for (const Case& c : kCases) {
    MemoryFile file;
    TerminalLog log({.out = file.get(), .terminal = false});
    write_all(log, c.input);
    EXPECT_EQ(file.text(), c.file_before_flush) << c.what;
    log.flush();
    EXPECT_EQ(file.text(), c.file_after_flush) << c.what;
  }
}

TEST(TerminalLog, FoldsRepeatsOnATerminal) {
  for (const Case& c : kCases) {
    MemoryFile file;
    const Clock::time_point frozen{};
    TerminalLog log({.out = file.get(), .terminal = true, .clock = [&] { return frozen; }});
    write_all(log, c.input);
    log.flush();
    EXPECT_EQ(file.text(), c.terminal_after_flush) << c.what;
  }
}

TEST(TerminalLog, FlushEndsTheRunAndDestructionFlushes) {
  MemoryFile file;
  {
    TerminalLog log(file.get());  // a memory stream is no terminal
    write_all(log, {times(A, 2)});
    log.flush();
    write_all(log, {times(A, 3)});
  }
  EXPECT_EQ(file.text(), "A\nA (×2)\nA\nA (×3)\n");
}

TEST(TerminalLog, RewritesTheCountInPlaceAtMostEveryInterval) {
  MemoryFile file;
  Clock::time_point now{};
  TerminalLog log({.out = file.get(), .terminal = true, .redraw_interval = 250ms, .clock = [&] {
                     return now;
                   }});
  write_all(log, {times(A, 10)});
  EXPECT_EQ(file.text(), "A");  // too soon to redraw; the line stays open
  now += 250ms;
  write_all(log, {A});
  EXPECT_EQ(file.text(), "A\rA (×11)");
  write_all(log, {times(A, 4), B});
  EXPECT_EQ(file.text(), "A\rA (×11)\rA (×15)\nB");
}

TEST(TerminalLog, TenSecondsOfFramesRedrawAFewTimesASecond) {
  MemoryFile file;
  Clock::time_point now{};
  TerminalLog log({.out = file.get(), .terminal = true, .clock = [&] { return now; }});
  for (int frame = 0; frame < 600; ++frame, now += 16'667us) {
    log.write(LogLevel::Info, "internet connection!");
  }
  log.write(LogLevel::Info, "Error. Check internet connection!");
  const std::string text = file.text();
  const auto redraws = std::count(text.begin(), text.end(), '\r');
  EXPECT_GE(redraws, 30);
  EXPECT_LE(redraws, 41);  // four a second over ten seconds, plus the final count
  EXPECT_TRUE(text.ends_with("\rinternet connection! (×600)\nError. Check internet connection!"))
      << text;
}

}  // namespace
}  // namespace toydeck::platform
