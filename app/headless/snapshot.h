// SPDX-License-Identifier: MIT
#pragma once
// The `snapshot FILE.png` command: the current frame drawn offscreen by the app's renderer.
#include <functional>
#include <string>

#include "app/content/content.h"
#include "engine/runtime.h"
#include "ui/front_view.h"

namespace toydeck::platform {
class ScriptedAdClient;
struct CaptionStrip;
}  // namespace toydeck::platform

namespace toydeck::app {

// Snapshots show `captions` (when not null) as the window would.
std::function<void(const std::string& file)> snapshot_function(
    const ContentPaths& paths, Runtime& runtime, platform::ScriptedAdClient& ads,
    const platform::CaptionStrip* captions, const platform::FrontView* front = nullptr);

// Where `object` is drawn in the app's default window (540x960), "x y" at its centre in pixels,
// or empty when it is not drawn. Lets a test drive the real window from outside.
std::string locate_in_window(SceneObject& object);

}  // namespace toydeck::app
