// SPDX-License-Identifier: MIT
#include "tests/support/scratch_folder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace toydeck::test_support {

// Gives a test its own folder: `mkdtemp` fills in the pattern's last six characters with a unique
// name and creates the folder, which the destructor deletes. Both `write` overloads end in the
// byte version, and `read_file` returns content unchanged because both sides use binary mode.
ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "toydeck-test.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The overload taking an error code does not throw on a failed removal, which in a destructor
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::write(const std::filesystem::path& relative,
                                           std::string_view text) const {
  return write(relative, std::as_bytes(std::span(text.data(), text.size())));
}

std::filesystem::path ScratchFolder::write(const std::filesystem::path& relative,
                                           std::span<const std::byte> bytes) const {
  const std::filesystem::path file = path_ / relative;
  // For "a/b.txt" this makes "a"; for a plain name the parent is the scratch folder, which already
  // exists.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace toydeck::test_support
