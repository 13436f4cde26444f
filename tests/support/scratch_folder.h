// SPDX-License-Identifier: MIT
#pragma once
// A fresh folder for one test below the system's temporary folder, its own even when ctest runs
// the tests of a suite side by side, removed with everything in it afterwards.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace toydeck::test_support {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const {
    return path_ / relative;
  }

  // Writes `relative` below the folder, making the folders on the way; its full path.
  std::filesystem::path write(const std::filesystem::path& relative, std::string_view text) const;
  std::filesystem::path write(const std::filesystem::path& relative,
                              std::span<const std::byte> bytes) const;

 private:
  std::filesystem::path path_;
};

// A file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace toydeck::test_support
