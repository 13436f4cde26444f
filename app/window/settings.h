// SPDX-License-Identifier: MIT
#pragma once
// The person's settings, kept between runs in a small YAML file (settings.yaml in the config
// folder): a map of names to plain values. It is the person's file, so it is treated as one:
//
// - Saving writes back only what changed, each changed name's line edited in place (or added at
//   the end): every other line — unknown names, lists, maps and comments — stays as written.
// - A file with a mistake in it (not YAML, not a map, not a regular file, too large) is reported
//   once when read and then left as it is: the defaults are used and nothing is saved to it
//   until it is mended.
// - Saving writes a new file beside the old one (created afresh, never through a link) and
//   renames it over; a settings.yaml that is a symbolic link is written through to its target.
// - With no file to keep them in (no home folder), the settings live for this run only.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace toydeck::app {

class Settings {
 public:
  // Settings files are small: a larger one is a mistake, refused before it is read.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  // Reads `file` (empty: nowhere to keep them); a problem is put into `problem`, and then the
  // map stays empty and the file untouched.
  static Settings load(const std::filesystem::path& file, std::string& problem);
  // The settings file in the person's config folder; empty when there is none (no home folder).
  static std::filesystem::path default_file();

  std::optional<std::string> get(std::string_view name) const;
  bool get_bool(std::string_view name, bool fallback) const;
  // A whole number within int's range; anything else is `fallback`.
  int get_int(std::string_view name, int fallback) const;

  void set(const std::string& name, std::string value);
  void set_bool(const std::string& name, bool value) { set(name, value ? "true" : "false"); }
  void set_int(const std::string& name, int value) { set(name, std::to_string(value)); }

  // Writes the changed names back to the file (see above); creates the folder. True when there
  // was nothing to write or nowhere to write it; false with `problem` (and its reason) when the
  // write failed.
  bool save(std::string& problem);

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::string text_;  // the file as read: what saving edits
  bool keep_ = true;  // false for a file with a mistake in it, or none to keep them in
  std::map<std::string, std::string, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;
};

}  // namespace toydeck::app
