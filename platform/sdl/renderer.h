// SPDX-License-Identifier: MIT
#pragma once
// Draws a frame with an SDL renderer: the scene in scene order (depth first, parents before
// children), each object as its fill, its picture, its text and its slider, then the caption
// strip (when one is set), then the adverts on top. The 1080x1920 layout is scaled to the output
// keeping its proportions, with a dark border on the sides it does not fill. Text and pictures are
// cached, so a steady frame neither allocates nor renders text again.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "platform/ads/ad_view.h"
#include "platform/sdl/notice_painting.h"
#include "ui/damage.h"
#include "ui/front_view.h"
#include "ui/layout.h"
#include "ui/rect_index.h"
#include "ui/viewport.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace toydeck {
class Scene;
class SceneObject;
}  // namespace toydeck

namespace toydeck::platform {

struct CaptionStrip;
class Fonts;
class ImageCache;
class Inspector;
class Painter;

struct RendererOptions {
  std::filesystem::path content_folder;  // `ui.image` paths are relative to it
  std::filesystem::path font_folder = "/usr/share/fonts/truetype/dejavu";
  Color border{12, 12, 16, 255};      // around the layout when the output's shape differs
  Color background{36, 40, 50, 255};  // the layout under the scene
  // Told once about each problem, such as a picture that cannot be shown; stderr when empty.
  std::function<void(const std::string&)> report;
};

class Renderer {
 public:
  // Null and `error` set when the fonts cannot be opened. `renderer` must outlive this.
  static std::unique_ptr<Renderer> create(SDL_Renderer* renderer, RendererOptions options,
                                          std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws a frame (it does not present it). `scene` may be null: the background and the adverts
  // only. `pressed` is the button being pressed, drawn darker.
  void draw(Scene* scene, const std::vector<AdView>& adverts,
            const SceneObject* pressed = nullptr) {
    draw(scene, adverts, FrontView{pressed});
  }
  // The same with what the person's keys and pointer add (front_view.h): the hovered and the
  // focused button, the search and the list of keys, over the scene and under the adverts.
  void draw(Scene* scene, const std::vector<AdView>& adverts, const FrontView& front);

  // A notice drawn over everything from the next frame on; an empty one draws nothing.
  void set_notice(Notice notice) {
    notice_ = std::move(notice);
    notice_changed_ = true;
  }
  const Notice& notice() const { return notice_; }

  // The same in two halves, for a window that draws only when something changed: `lay_out`
  // finds what the frame shows and says whether that differs from the frame drawn last (always
  // true before the first); `paint` draws what was laid out, with the same adverts and button.
  // On SDL's software renderer, whose output keeps the last frame, `paint` draws only the area
  // that changed (see damage.h) unless told to draw `whole`.
  bool lay_out(Scene* scene, const std::vector<AdView>& adverts,
               const SceneObject* pressed = nullptr);
  void paint(const std::vector<AdView>& adverts, const SceneObject* pressed = nullptr,
             bool whole = true) {
    paint(adverts, FrontView{pressed}, whole);
  }
  // The same with what the keys and the pointer add (front_view.h). That is not in the damage
  // digest: the window asks for a whole redraw when it changes.
  void paint(const std::vector<AdView>& adverts, const FrontView& front, bool whole);
  // Objects drawn by the last paint (only those in the area it drew again, when partial).
  std::size_t objects_drawn() const { return objects_drawn_; }
  // The caption strip drawn over every frame from now on (null: none); it must outlive its use.
  // What it shows changing is said by runtime.redraw().request().
  void set_captions(const CaptionStrip* strip) { captions_ = strip; }
  // The inspector drawn over the scene while it is open; null for none.
  void set_inspector(Inspector* inspector) { inspector_ = inspector; }

  // The objects of the last frame drawn, in drawing order: what a pointer can land on.
  const Layout& layout() const { return kept_.layout(); }
  // Grows each time layout() changes (1 when first laid out), for those who look through it.
  std::uint64_t layout_changes() const { return layout_changes_; }
  const Viewport& viewport() const;

  // The scene picture at `path` (relative to the content folder) changed on disk: it is read
  // again when next drawn, and the next frame is drawn whole.
  void forget_picture(std::string_view path);

  // Work done since the start, to check that a steady frame does none.
  std::size_t text_renders() const;
  std::size_t picture_loads() const;

 private:
  Renderer() = default;
  void draw_object(const LaidOutObject& o, const FrontView& front);
  void paint_items(const std::vector<AdView>& adverts, const FrontView& front,
                   const SDL_Rect& area);
  void draw_slider(const LaidOutObject& o);
  struct KnownItem;
  void know(const LaidOutObject& o, KnownItem& known, const SceneObject* pressed);
  void list_items(const SceneObject* pressed);
  bool patch_items();
  void index_items();

  RendererOptions options_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<ImageCache> scene_pictures_;
  std::unique_ptr<ImageCache> advert_pictures_;
  KeptLayout kept_;
  std::uint64_t layout_changes_ = 0;
  Scene* scene_ = nullptr;  // the scene laid out last
  // What an object drew as when last listed, by SceneObject::index(): kept while its layout
  // entry, the button pressed and the viewport stay as they were, so that a frame works out the
  // look and the text's extent only of what changed.
  struct KnownItem {
    std::uint64_t look = 0;
    LayoutRect bounds;
    bool draws = false;
    bool known = false;  // worked out since the viewport last changed
  };
  std::vector<KnownItem> known_;
  Viewport listed_viewport_;  // the viewport items_ were listed for
  const SceneObject* listed_pressed_ = nullptr;
  bool listed_ = false;  // items_ hold the layout's items
  // Since the last paint: items_ listed anew (compared whole with drawn_items_), or only some
  // patched, with the area they cover before and after.
  bool listed_since_paint_ = true;
  std::vector<std::uint32_t> patched_items_;
  std::optional<LayoutRect> patched_damage_;
  static constexpr std::uint32_t kNoItem = ~std::uint32_t{0};
  std::vector<std::uint32_t> item_of_entry_;  // by layout entry: its item, or kNoItem
  RectIndex index_;                           // the items' bounds, for a partial paint
  bool indexed_ = false;                      // index_ holds items_
  std::vector<std::uint32_t> in_area_;        // paint: the items a partial paint may draw
  Notice notice_;
  const CaptionStrip* captions_ = nullptr;
  Inspector* inspector_ = nullptr;
  bool notice_changed_ = false;
  bool keeps_last_frame_ = false;               // the output keeps its pixels between frames
  std::vector<DrawnItem> items_, drawn_items_;  // laid out now; on screen
  std::vector<LayoutRect> covers_;              // paint: opaque fills over what comes before
  std::vector<bool> hidden_;                    // paint: items wholly under a cover
  std::uint64_t overlay_ = 0, drawn_overlay_ = 0;
  bool redraw_whole_ = true;          // something not itemised changed
  std::optional<LayoutRect> damage_;  // in pixels
  std::size_t objects_drawn_ = 0;
  bool drawn_any_ = false;
  bool drawn_inspecting_ = false;
};

}  // namespace toydeck::platform
