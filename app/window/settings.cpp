// SPDX-License-Identifier: MIT
#include "app/window/settings.h"

#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <system_error>

#include "app/content/user_dirs.h"

namespace toydeck::app {

std::filesystem::path Settings::default_file() {
  return config_home() / "settings.yaml";
}

Settings Settings::load(const std::filesystem::path& file, std::string& problem) {
  Settings s;
  s.file_ = file;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return s;
  try {
    YAML::Node root = YAML::LoadFile(file.string());
    if (root.IsNull()) return s;
    if (!root.IsMap()) {
      problem = file.string() + ": the settings are not a map of names to values; using defaults";
      return s;
    }
    for (const auto& entry : root) {
      if (entry.first.IsScalar() && entry.second.IsScalar())
        s.values_[entry.first.Scalar()] = entry.second.Scalar();
    }
  } catch (const YAML::Exception& e) {
    problem = file.string() + ": " + e.what() + "; using defaults";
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
  YAML::Emitter out;
  out << YAML::BeginMap;
  for (const auto& [name, value] : values_) out << YAML::Key << name << YAML::Value << value;
  out << YAML::EndMap;
  std::filesystem::path temporary = file_;
  temporary += ".new";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  bool ok = f != nullptr && std::fputs(out.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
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
