// SPDX-License-Identifier: MIT
#pragma once
// Frames drawn offscreen, with the same renderer as the window, into a software renderer on a
// surface, and saved as PNG. Needs no display: nothing here starts SDL's video.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_view.h"
#include "platform/sdl/renderer.h"

struct SDL_Surface;

namespace toydeck {
class Scene;
class SceneObject;
}  // namespace toydeck

namespace toydeck::platform {

inline constexpr int kSnapshotWidth = 540;
inline constexpr int kSnapshotHeight = 960;

// Keeps its surface and caches between frames, for runs that take many snapshots.
class Snapshotter {
 public:
  // Null and `error` set when the surface, the software renderer or the fonts cannot be made.
  static std::unique_ptr<Snapshotter> create(RendererOptions options, std::string& error,
                                             int width = kSnapshotWidth,
                                             int height = kSnapshotHeight);
  ~Snapshotter();
  Snapshotter(const Snapshotter&) = delete;
  Snapshotter& operator=(const Snapshotter&) = delete;

  // Draws a frame onto the surface; `scene` may be null, `pressed` is drawn pressed.
  void draw(Scene* scene, const std::vector<AdView>& adverts,
            const SceneObject* pressed = nullptr) {
    draw(scene, adverts, FrontView{pressed});
  }
  // The same with what the keys and the pointer add: the search, the focus ring, the list of keys.
  void draw(Scene* scene, const std::vector<AdView>& adverts, const FrontView& front);
  // Writes the surface as it stands to `png`; false and `error` set when it cannot.
  bool save(const std::filesystem::path& png, std::string& error) const;

  // The frame drawn last, 32 bits a pixel (SDL_PIXELFORMAT_ARGB8888).
  SDL_Surface* surface() const { return surface_; }
  Renderer& renderer() { return *renderer_; }

 private:
  Snapshotter() = default;

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

// One frame of `scene` and its adverts, drawn at 540x960 and saved to `png`. Pictures are
// relative to `content_folder`. False and `error` set when it cannot be done.
bool save_snapshot(Scene& scene, const std::vector<AdView>& adverts,
                   const std::filesystem::path& content_folder, const std::filesystem::path& png,
                   std::string& error);

}  // namespace toydeck::platform
