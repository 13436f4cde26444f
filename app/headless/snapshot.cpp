// SPDX-License-Identifier: MIT
#include "app/headless/snapshot.h"

#include <cstdio>
#include <memory>

#include "engine/scene.h"
#include "platform/ads/scripted_ad_client.h"
#include "platform/sdl/snapshot.h"
#include "ui/layout.h"
#include "ui/viewport.h"

namespace toydeck::app {

// The snapshotter is made on first use, so runs without snapshots never open fonts.
std::function<void(const std::string&)> snapshot_function(const ContentPaths& paths,
                                                          Runtime& runtime,
                                                          platform::ScriptedAdClient& ads,
                                                          const platform::CaptionStrip* captions,
                                                          const platform::FrontView* front) {
  // The closure keeps its renderer behind a shared pointer because std::function copies what it
  // holds and a unique_ptr can't be copied. Every copy of the returned function fills and uses
  // this one slot.
  auto snapshotter = std::make_shared<std::unique_ptr<platform::Snapshotter>>();
  // `paths` is copied into the closure, but the runtime, the adverts, `captions` and `front` are
  // only pointed at, so they must outlive the returned function.
  return [=, &runtime, &ads](const std::string& file) {
    std::string error;
    if (!*snapshotter) {
      platform::RendererOptions options;
      options.content_folder = paths.scenes;
      *snapshotter = platform::Snapshotter::create(options, error);
      // A failed creation leaves the slot empty, so the next snapshot tries again.
      if (!*snapshotter) throw std::runtime_error("snapshot: " + error);
      (*snapshotter)->renderer().set_captions(captions);
    }
    (*snapshotter)->draw(runtime.scene(), ads.on_screen(), front ? *front : platform::FrontView{});
    if (!(*snapshotter)->save(file, error)) throw std::runtime_error("snapshot: " + error);
  };
}

// Lays the scene out afresh and finds the object by address, not by name.
std::string locate_in_window(SceneObject& object) {
  platform::Layout layout;
  platform::lay_out(object.scene().root(), layout);
  for (const auto& laid : layout) {
    if (laid.object != &object) continue;
    // Fitted to the snapshot's size, so the answer is in that picture's pixels; the casts drop
    // fractions, 270.9 becoming 270.
    auto viewport = platform::Viewport::fit(platform::kSnapshotWidth, platform::kSnapshotHeight);
    auto c = viewport.to_pixels(laid.rect).center();
    return std::to_string(static_cast<int>(c.x)) + " " + std::to_string(static_cast<int>(c.y));
  }
  return {};
}

}  // namespace toydeck::app
