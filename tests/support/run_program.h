// SPDX-License-Identifier: MIT
#pragma once
// Runs a program as a test would from a terminal, and what it printed; `run_toydeck` runs the
// toydeck the build made.
#include <filesystem>
#include <string>
#include <vector>

namespace toydeck::test_support {

struct RunResult {
  int exit_code = -1;  // -1: it did not start, or a signal ended it
  std::string out;     // standard output
  std::string err;     // standard error
  std::string output() const { return out + err; }
};

// Runs `argv` (no shell; argv[0] looked up on PATH), in `folder` when one is given.
RunResult run(const std::vector<std::string>& argv, const std::filesystem::path& folder = {});

// Runs the build's toydeck with `args`, words as a shell splits them: "run demo/gun.txt --trace -".
RunResult run_toydeck(const std::string& args);

}  // namespace toydeck::test_support
