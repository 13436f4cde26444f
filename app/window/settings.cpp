// SPDX-License-Identifier: MIT
#include "app/window/settings.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/content/user_dirs.h"
#include "engine/scene_file/1_read_yaml.h"
#include "engine/scene_file/yaml_writer.h"

namespace toydeck::app {

std::filesystem::path Settings::default_file() {
  return config_home() / "settings.yaml";
}

Settings Settings::load(const std::filesystem::path& file, std::string& problem) {
  Settings s;
  s.file_ = file;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return s;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    problem = file.string() + ": cannot be read; using defaults";
    return s;
  }
  scene_file::YamlError error;
  std::optional<scene_file::Node> root = scene_file::parse_yaml(text.str(), {}, error);
  if (!root) {
    problem = file.string() + ":" + std::to_string(error.at.line) + ":" +
              std::to_string(error.at.column) + ": " + error.message + "; using defaults";
    return s;
  }
  if (root->is_null()) return s;
  if (!root->is_map()) {
    problem = file.string() + ": the settings are not a map of names to values; using defaults";
    return s;
  }
  for (const scene_file::MapEntry& entry : root->entries) {
    if (entry.value.is_scalar()) s.values_[entry.key] = entry.value.text;
  }
  return s;
}

std::optional<std::string> Settings::get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Settings::get_bool(std::string_view name, bool fallback) const {
  auto v = get(name);
  if (v == "true") return true;
  if (v == "false") return false;
  return fallback;
}

int Settings::get_int(std::string_view name, int fallback) const {
  auto v = get(name);
  if (!v) return fallback;
  try {
    size_t used = 0;
    int n = std::stoi(*v, &used);
    return used == v->size() ? n : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

void Settings::set(const std::string& name, std::string value) {
  values_[name] = std::move(value);
}

bool Settings::save(std::string& problem) const {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::string out = scene_file::yaml_mapping_text({values_.begin(), values_.end()});
  std::filesystem::path temporary = file_;
  temporary += ".new";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  bool ok = f != nullptr && !out.empty() && std::fputs(out.c_str(), f) >= 0;
  if (f != nullptr && std::fclose(f) != 0) ok = false;
  if (ok) std::filesystem::rename(temporary, file_, ec);
  if (!ok || ec) {
    std::filesystem::remove(temporary, ec);
    problem = "cannot write the settings to " + file_.string();
    return false;
  }
  return true;
}

}  // namespace toydeck::app
