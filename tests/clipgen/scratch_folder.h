// SPDX-License-Identifier: MIT
#pragma once
// A fresh folder for one test, removed afterwards, and a way to run a program in it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace toydeck::clipgen::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to `relative` below the folder, making folders on the way.
  std::filesystem::path write(std::string_view relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int exit_code = -1;
  std::string output;  // standard output and standard error together
};

// Runs `argv` (no shell) with `folder` as its working folder.
RunResult run(const std::vector<std::string>& argv, const std::filesystem::path& folder);

std::string read_file(const std::filesystem::path& path);

}  // namespace toydeck::clipgen::testing
