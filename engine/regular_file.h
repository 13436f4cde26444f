// SPDX-License-Identifier: MIT
#pragma once
// Reads a file that outside input names (a scene, a picture, a clip) only when it is a regular
// file: a folder, a pipe or a device is refused by name, never opened for reading in a way that
// could wait. The file is opened without waiting and looked at through the open descriptor, so a
// pipe put in its place between a look and the read cannot hold the reader.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace toydeck {

// What stands at `path` when it is not a regular file ("a folder", "a pipe", ...), after links.
std::string kind_of_file(std::filesystem::file_type type);

// Why the file at `path` cannot be read as a file: "no such file", "not a regular file (a
// folder)", or empty when it is a regular file (links followed).
std::string not_a_readable_file(const std::filesystem::path& path);

struct FileBytes {
  std::vector<std::byte> bytes;
  std::string error;  // empty: read whole
};

// The whole file, when it is a regular file of at most `most` bytes; otherwise why not:
// "no such file", "not a regular file (a pipe)", "larger than ..." or the system's reason.
FileBytes read_regular_file(const std::filesystem::path& path, std::uintmax_t most);

}  // namespace toydeck
