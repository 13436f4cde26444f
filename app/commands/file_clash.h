// SPDX-License-Identifier: MIT
#pragma once
// Where a command writes must be neither where it reads nor where it writes something else: a
// run writing its trace over its own script loses the script, and two outputs in one file
// corrupt both. Files are told apart by device and inode, so another name for the same file (a
// link, `./x` and `x`) is the same file; a file not made yet by its full path. "-" (standard
// output) and empty names are no files.
#include <string>
#include <vector>

namespace toydeck::app {

struct NamedFile {
  std::string role;  // how the message names it: "the script", "--trace"
  std::string path;
};

// The first clash, as a message ("--trace gun.txt is the script"), or "" when there is none.
std::string file_clash(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs);

}  // namespace toydeck::app
