// SPDX-License-Identifier: MIT
#include "app/check/layout_checks.h"

#include <algorithm>
#include <cmath>

#include "engine/printable_text.h"
#include "engine/scene.h"
#include "platform/sdl/label_text.h"
#include "ui/caption_strip.h"
#include "ui/layout.h"

namespace toydeck::app {

namespace {

// Rounds halves away from zero, so 10.5 is shown as 11. This is for messages only; the checks
// compare the unrounded floats.
std::string whole(float v) {
  return std::to_string(std::lround(v));
}

std::string span(const platform::LayoutRect& r) {
  return "x " + whole(r.x) + "–" + whole(r.right()) + ", y " + whole(r.y) + "–" + whole(r.bottom());
}

scene_file::Problem warning(const scene_file::CheckContext& context, const SceneObject& object,
                            scene_file::Position at, std::string message) {
  return {scene_file::Severity::Warning,
          context.plan.file,
          at.line,
          at.column,
          object.path(),
          std::move(message),
          at.use_line};
}

// Rounding of the layout's floats: a box this much short still holds its text.
constexpr float kSlack = 1;

}  // namespace

std::vector<scene_file::Problem> buttons_under(Scene& scene,
                                               const scene_file::CheckContext& context,
                                               const platform::LayoutRect& corner,
                                               const std::string& what, const std::string& why) {
  // The whole scene is laid out once and each button's rect is then held against the corner, both
  // in the layout's own units.
  platform::Layout layout;
  platform::lay_out_all(scene.root(), layout);
  std::vector<scene_file::Problem> problems;
  for (const platform::LaidOutObject& o : layout) {
    // A button without actions only takes the presses that miss what lies on it: what lies over
    // it takes nothing from anyone.
    if (!o.is_button || o.object->ui.on_click.empty()) continue;
    // The smaller right edge minus the larger left one. A button from 80 to 120 and a corner from
    // 100 to 200 share 20; a button ending at 100 gives 0, and one ending at 90 gives -10.
    const float overlap_x = std::min(o.rect.right(), corner.right()) - std::max(o.rect.x, corner.x);
    const float overlap_y =
        std::min(o.rect.bottom(), corner.bottom()) - std::max(o.rect.y, corner.y);
    // Both directions must overlap. Rects that only touch along an edge do not count as meeting.
    if (overlap_x <= 0 || overlap_y <= 0) continue;
    // The warning points at the button's `ui.rect`, since moving or resizing that is what clears
    // the corner.
    const scene_file::Position at =
        context.place(context.index_of(o.object->path()), &scene_file::UiPlaces::rect);
    problems.push_back(warning(
        context, *o.object, at,
        "the button (" + span(o.rect) + ") meets " + what + " (" + span(corner) + "), " + why));
  }
  return problems;
}

std::vector<scene_file::Problem> caption_corner_problems(Scene& scene,
                                                         const scene_file::CheckContext& context) {
  // The rect comes from the caption strip's own function, so this check needs no change when the
  // button moves.
  return buttons_under(scene, context, platform::caption_button_rect(), "the CC button's corner",
                       "which lies over every scene and takes the presses there");
}

std::vector<scene_file::Problem> label_fit_problems(Scene& scene,
                                                    const scene_file::CheckContext& context,
                                                    platform::Fonts* fonts) {
  std::vector<scene_file::Problem> problems;
  if (!fonts) return problems;
  platform::Layout layout;
  platform::lay_out_all(scene.root(), layout);
  for (const platform::LaidOutObject& o : layout) {
    const UiData& ui = o.object->ui;
    // Written as "not greater than zero" so that NaN is skipped along with zero and negative
    // values. A zero scale must not reach the divisions below.
    if (ui.text.empty() || !(ui.font_size > 0) || !(o.scale.x > 0 && o.scale.y > 0)) continue;
    // Measured as the painter draws it at the layout's own size: the unscaled box, the text
    // wrapped to its width.
    const float width = o.rect.width / o.scale.x, height = o.rect.height / o.scale.y;
    if (!(width > 0 && height > 0) || !std::isfinite(width) || !std::isfinite(height)) continue;
    // Capped while still a double: converting a value too large for int would be undefined.
    const int pixels =
        int(std::min(std::round(double(ui.font_size)), double(platform::kLargestTextPixels)));
    if (pixels < platform::kSmallestTextPixels) continue;
    // The clamp keeps a huge but finite width within int's range. The fraction is dropped, so a
    // box 200.7 wide wraps at 200.
    const int wrap = int(std::clamp(width, 0.0f, 16384.0f));
    const std::optional<platform::LabelSize> size =
        platform::label_size(*fonts, ui.text, pixels, wrap, ui.bold);
    // A text that could not be measured gives no warning. With the slack of 1, a box 200 wide
    // still holds lines of 201, and 202 is reported; the height is judged the same way.
    if (!size || (size->width <= width + kSlack && size->lines_height <= height + kSlack)) continue;
    const scene_file::Position at =
        context.place(context.index_of(o.object->path()), &scene_file::UiPlaces::text);
    problems.push_back(warning(
        context, *o.object, at,
        "ui.text: \"" + printable(ui.text, 60) + "\" does not fit its box at font size " +
            whole(ui.font_size) + ": its lines take " + std::to_string(size->width) + " × " +
            std::to_string(size->lines_height) + ", the box is " + whole(width) + " × " +
            whole(height) + " (a larger box, a smaller font_size or a shorter text)"));
  }
  return problems;
}

}  // namespace toydeck::app
