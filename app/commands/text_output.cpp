// SPDX-License-Identifier: MIT
#include "app/commands/text_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "engine/printable_text.h"

namespace toydeck::app {

int write_text_output(const std::string& text, const std::string& output) {
  if (output.empty() || output == "-") {
    std::cout << text;
    return 0;
  }
  // Cleared so that an older error is not blamed on this write. Streams need not set errno, hence
  // the plain wording as a fallback.
  errno = 0;
  std::ofstream file(output, std::ios::binary);
  file << text;
  // Closing flushes what is still buffered, so the one test below covers a failed open, write or
  // flush.
  file.close();
  if (!file) {
    std::fprintf(stderr, "cannot write %s: %s\n", printable(output).c_str(),
                 errno ? std::strerror(errno) : "the write failed");
    return 2;
  }
  return 0;
}

}  // namespace toydeck::app
