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

// A FILE* whose contents the test can read back.
class MemoryFile {
 public:
  // Members are initialised in the order they are declared, so data_ and size_ are already empty
  // when the stream is given their addresses.
  MemoryFile() : file_(open_memstream(&data_, &size_)) {}
  ~MemoryFile() {
    // Closing can still write to the buffer and update data_, so the buffer, which belongs to the
    // caller, is freed only afterwards.
    std::fclose(file_);
    std::free(data_);
  }
  // A copy would close the same stream and free the same buffer a second time.
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::FILE* get() const { return file_; }
  std::string text() {
    // The stream brings data_ and size_ up to date only on a flush or a close.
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
// Works on its own copy, so the shared constants keep a count of 1 for the other cases.
Written times(Written w, int n) {
  w.times = n;
  return w;
}

void write_all(TerminalLog& log, const std::vector<Written>& input) {
  for (const Written& w : input) {
    for (int i = 0; i < w.times; ++i) log.write(w.level, w.line);
  }
}

// What reaches the terminal for what the app logs: each information line once per change.
struct Case {
  const char* what;
  std::vector<Written> input;
  std::string written;
};

// In the case with an error between equal lines, the second pair of A writes nothing: an error
// line does not make the log forget the last information line.
const Case kCases[] = {
    {"one line", {A}, "A\n"},
    {"a line every frame, then another", {times(A, 600), B}, "A\nB\n"},
    {"each change is written", {A, B, A, times(B, 3)}, "A\nB\nA\nB\n"},
    {"error lines are always written", {times(E, 3)}, "E\nE\nE\n"},
    {"an error between equal lines", {times(A, 2), E, times(A, 2)}, "A\nE\n"},
    {"an error with the information line's text", {A, {LogLevel::Error, "A"}, A}, "A\nA\n"},
};

TEST(TerminalLog, WritesEachInformationLineOncePerChange) {
  for (const Case& c : kCases) {
    MemoryFile file;
    TerminalLog log(file.get());
    write_all(log, c.input);
    EXPECT_EQ(file.text(), c.written) << c.what;
  }
}

TEST(TerminalLog, TenSecondsOfFramesAreOneLinePerChange) {
  MemoryFile file;
  TerminalLog log(file.get());
  // 1200 writes in all, of which two may reach the file: the first of each run of 600.
  for (int frame = 0; frame < 600; ++frame) log.write(LogLevel::Info, "internet connection!");
  for (int frame = 0; frame < 600; ++frame)
    log.write(LogLevel::Info, "Error. Check internet connection!");
  EXPECT_EQ(file.text(), "internet connection!\nError. Check internet connection!\n");
}

}  // namespace
}  // namespace toydeck::platform
