// SPDX-License-Identifier: MIT
#include "app/commands/file_clash.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "engine/printable_text.h"

namespace toydeck::app {
namespace {

// A file's identity: its device and inode when it exists, else its full path.
std::optional<std::string> identity(const std::string& path) {
  // No identity means nothing to compare: such an output is skipped, and such an input never
  // equals an output that has one.
  if (path.empty() || path == "-") return std::nullopt;
  struct stat s {};
  // stat follows symbolic links, so a link and its target give the same text. The "inode" and
  // "path" prefixes keep the two kinds of identity from matching by chance.
  if (::stat(path.c_str(), &s) == 0)
    return "inode " + std::to_string(s.st_dev) + ":" + std::to_string(s.st_ino);
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist yet; if it fails, the path as
  // typed stands in.
  std::filesystem::path full = std::filesystem::weakly_canonical(path, ec);
  return "path " + (ec ? path : full.string());
}

}  // namespace

std::string file_clash(const std::vector<NamedFile>& inputs,
                       const std::vector<NamedFile>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const std::optional<std::string> out = identity(outputs[i].path);
    if (!out) continue;
    for (const NamedFile& in : inputs)
      if (identity(in.path) == out)
        return outputs[i].role + " " + printable(outputs[i].path) + " is " + in.role +
               ": it would be written over";
    // Looking only at earlier outputs compares each pair once and never an output with itself.
    for (std::size_t j = 0; j < i; ++j)
      if (identity(outputs[j].path) == out)
        return outputs[i].role + " " + printable(outputs[i].path) + " is also where " +
               outputs[j].role + " goes: give each its own file";
  }
  return "";
}

}  // namespace toydeck::app
