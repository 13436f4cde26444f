// SPDX-License-Identifier: MIT
#pragma once
// The plan cache the window and `toydeck run` load scenes through: $XDG_CACHE_HOME/toydeck/plans,
// keyed with this build's version. Off (no folder) when TOYDECK_NO_PLAN_CACHE is set to anything
// but "" or "0". `toydeck check` never uses it: a check always reads the files.
#include <functional>
#include <string>

#include "engine/scene_file/options.h"

namespace toydeck::app {

scene_file::PlanCacheOptions app_plan_cache(std::function<void(const std::string&)> on_note);

}  // namespace toydeck::app
