// SPDX-License-Identifier: MIT
#include "platform/sdl/snapshot.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>

#include "platform/sdl/png_file.h"

namespace toydeck::platform {

// Built from the bottom up: the surface, the SDL renderer that draws into it, then the Renderer on
// top. An early return destroys s, and the destructor skips whatever was not made yet, so a
// half-built object leaks nothing.
std::unique_ptr<Snapshotter> Snapshotter::create(RendererOptions options, std::string& error,
                                                 int width, int height) {
  // The constructor is private, which std::make_unique could not call.
  std::unique_ptr<Snapshotter> s(new Snapshotter);
  s->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s->surface_) {
    error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
            " picture to draw on: " + SDL_GetError();
    return nullptr;
  }
  s->sdl_renderer_ = SDL_CreateSoftwareRenderer(s->surface_);
  if (!s->sdl_renderer_) {
    error = std::string("cannot draw offscreen: ") + SDL_GetError();
    return nullptr;
  }
  // Renderer::create gets error directly, so a failure here needs no message of its own.
  s->renderer_ = Renderer::create(s->sdl_renderer_, std::move(options), error);
  if (!s->renderer_) return nullptr;
  return s;
}

Snapshotter::~Snapshotter() {
  renderer_.reset();  // its textures belong to the SDL renderer
  // The SDL renderer draws into surface_, so it has to go before the surface does.
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Snapshotter::draw(Scene* scene, const std::vector<AdView>& adverts, const FrontView& front) {
  renderer_->draw(scene, adverts, front);
  SDL_RenderFlush(sdl_renderer_);  // the software renderer batches: make it reach the surface
}

bool Snapshotter::save(const std::filesystem::path& png, std::string& error) const {
  // Buffered writes fail at the close (a full disk): the file is only written once it is closed.
  SDL_RWops* out = SDL_RWFromFile(png.c_str(), "wb");
  std::string problem;
  const bool saved = out && write_png(surface_, out, problem);
  // Closed even when write_png failed, so the handle is not leaked; skipped when the file never
  // opened.
  const bool closed = out && SDL_RWclose(out) == 0;
  if (!saved || !closed) {
    // The reason comes from the step that failed: errno if only the close did, problem if the PNG
    // could not be written, SDL's error if the file could not be opened.
    error = "cannot write " + png.string() + ": " +
            (saved ? std::strerror(errno)
             : out ? problem
                   : SDL_GetError());
    return false;
  }
  return true;
}

bool save_snapshot(Scene& scene, const std::vector<AdView>& adverts,
                   const std::filesystem::path& content_folder, const std::filesystem::path& png,
                   std::string& error) {
  // Only the content folder is set; the other options keep their defaults.
  RendererOptions options;
  options.content_folder = content_folder;
  auto snapshotter = Snapshotter::create(std::move(options), error);
  if (!snapshotter) return false;
  snapshotter->draw(&scene, adverts);
  return snapshotter->save(png, error);
}

}  // namespace toydeck::platform
