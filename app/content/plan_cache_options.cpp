// SPDX-License-Identifier: MIT
#include "app/content/plan_cache_options.h"

#include <cstdlib>
#include <string_view>

#include "app/content/user_dirs.h"
#include "build_config/version.h"

namespace toydeck::app {

// Both early returns hand back default options without a folder, and on_note is then dropped. The
// folder, version and note callback are set together, only when caching is on.
scene_file::PlanCacheOptions app_plan_cache(std::function<void(const std::string&)> on_note) {
  scene_file::PlanCacheOptions cache;
  const char* off = std::getenv("TOYDECK_NO_PLAN_CACHE");
  if (off != nullptr && std::string_view(off) != "" && std::string_view(off) != "0") return cache;
  const std::filesystem::path home = cache_home();
  if (home.empty()) return cache;  // no folder of the person's: no cache
  cache.folder = home / "plans";
  cache.version = TOYDECK_VERSION;
  cache.on_note = std::move(on_note);
  return cache;
}

}  // namespace toydeck::app
