// SPDX-License-Identifier: MIT
#pragma once
// The person's settings, kept between runs in a small YAML file (settings.yaml in the config
// folder): a flat map of names to plain values. Names this program does not know are kept and
// written back, so an older build does not drop what a newer one saved. A missing file is an
// empty map; an unreadable one is reported once and treated as empty, never fatal.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace toydeck::app {

class Settings {
 public:
  // Reads `file`; a problem (unreadable, not a map) is put into `problem` and the map stays empty.
  static Settings load(const std::filesystem::path& file, std::string& problem);
  // The settings file in the person's config folder.
  static std::filesystem::path default_file();

  std::optional<std::string> get(std::string_view name) const;
  bool get_bool(std::string_view name, bool fallback) const;
  int get_int(std::string_view name, int fallback) const;

  void set(const std::string& name, std::string value);
  void set_bool(const std::string& name, bool value) { set(name, value ? "true" : "false"); }
  void set_int(const std::string& name, int value) { set(name, std::to_string(value)); }

  // Writes the map back to the file it was read from (a temporary file, then a rename, so a
  // crash never leaves half a file); creates the folder. False with `problem` on failure.
  bool save(std::string& problem) const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace toydeck::app
