// SPDX-License-Identifier: MIT
#include "app/content/user_dirs.h"

#include <cstdlib>
#include <string_view>

namespace toydeck::app {
namespace {

// An XDG variable counts only when it is set to an absolute path.
std::filesystem::path absolute_env(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v != '/') return {};
  return v;
}

// Without a home folder (and its XDG variable) there is no folder of the person's: nothing is
// kept rather than kept in a folder that others share, such as /tmp.
std::filesystem::path base(const char* variable, const char* fallback_under_home) {
  std::filesystem::path p = absolute_env(variable);
  if (p.empty()) {
    const std::filesystem::path home = absolute_env("HOME");
    if (home.empty()) return {};
    p = home / fallback_under_home;
  }
  return p / "toydeck";
}

}  // namespace

std::filesystem::path config_home() {
  return base("XDG_CONFIG_HOME", ".config");
}
std::filesystem::path data_home() {
  return base("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path cache_home() {
  return base("XDG_CACHE_HOME", ".cache");
}

std::vector<std::filesystem::path> system_data_dirs() {
  std::vector<std::filesystem::path> dirs;
  const char* v = std::getenv("XDG_DATA_DIRS");
  std::string_view list = (v != nullptr && *v != '\0') ? v : "/usr/local/share:/usr/share";
  while (!list.empty()) {
    size_t colon = list.find(':');
    std::string_view entry = list.substr(0, colon);
    if (!entry.empty() && entry.front() == '/') dirs.emplace_back(entry);
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
  }
  return dirs;
}

}  // namespace toydeck::app
