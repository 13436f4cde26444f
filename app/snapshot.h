#pragma once
// The `snapshot FILE.png` command: the current frame drawn offscreen by the app's renderer.
#include <functional>
#include <string>

#include "app/content.h"
#include "engine/runtime.h"

namespace toydeck::platform {
class ScriptedAdClient;
}

namespace toydeck::app {

std::function<void(const std::string& file)> snapshot_function(const ContentPaths& paths,
                                                               Runtime& runtime,
                                                               platform::ScriptedAdClient& ads);

}  // namespace toydeck::app
