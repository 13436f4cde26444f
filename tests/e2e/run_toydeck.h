// SPDX-License-Identifier: MIT
#pragma once
// Runs the real toydeck executable and captures what it prints.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
  // Stays -1 when popen fails or a signal ends the child, a value no real exit status (0 to 255)
  // can take.
  int exit_code = -1;
  std::string out, err;
};

// Runs toydeck with `args`, capturing stdout and stderr.
Result run_toydeck(const std::string& args) {
  fs::path err_file =
      fs::temp_directory_path() / ("toydeck-e2e-" + std::to_string(::getpid()) + ".err");
  std::string command = std::string(TOYDECK_EXE) + " " + args + " 2>" + err_file.string();
  Result r;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buf;
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
      r.out.append(buf.data(), n);
    int status = ::pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream e(err_file);
  std::stringstream s;
  s << e.rdbuf();
  r.err = s.str();
  fs::remove(err_file);
  return r;
}

}  // namespace
