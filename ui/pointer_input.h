// SPDX-License-Identifier: MIT
#pragma once
// What a person's pointer (the mouse, or a finger) does to the app, given the frame on screen.
// A press grabs what it lands on, and only that: a button is clicked when the pointer is let go
// over it again, and shows its pressed look while the pointer is on it; a slider follows the
// pointer until it is let go, each move posting the new value to the runtime. While a
// full-screen advert is shown it takes every press, and a press let go on its close control
// closes it (in the next frame). A house advert (one that promotes a scene of the app), pressed
// and let go on, opens that scene through the scene list; a full-screen one closes first. One
// pointer at a time: others are ignored until it is let go.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ad_view.h"
#include "ui/layout.h"

namespace toydeck {
class Runtime;
class Scene;
class SceneObject;
}  // namespace toydeck

namespace toydeck::platform {

using PointerId = std::int64_t;
inline constexpr PointerId kMousePointer = -1;

// The frame the pointer acts on.
struct PointerScreen {
  Runtime& runtime;
  const Layout& layout;
  const AdView* full_screen = nullptr;                       // the full-screen advert shown, if any
  const std::function<bool()>* close_full_screen = nullptr;  // its close control's action
  const std::vector<AdView>* banners = nullptr;  // the banners on screen, drawn over the scene
  // Told each input given to the scene as the script command that gives it headless (a
  // recorded session); null or empty when nothing records.
  const std::function<void(const std::string&)>* record = nullptr;
};

// Tells the screen's recorder, if any, of an input (a script command).
void record(const PointerScreen& screen, const std::string& command);

// What a tap on a house advert that promotes a scene does, posted to the next frame: a
// full-screen advert closes, then the scene loads through the scene list (both traced as `ad`).
void post_open_advert(Runtime& runtime, const AdView& advert, const std::function<bool()>* close);

class PointerInput {
 public:
  void down(const PointerScreen& screen, PointerId id, Vec2 point);
  void move(const PointerScreen& screen, PointerId id, Vec2 point);
  void up(const PointerScreen& screen, PointerId id, Vec2 point);
  // Lets go of whatever is held, doing nothing (the window lost focus, say).
  void cancel() { grab_ = Grab::None; }

  // The button to draw pressed in `scene`, or null.
  const SceneObject* pressed(const Scene* scene) const;

 private:
  enum class Grab { None, Button, Slider, CloseControl, Advert };

  bool holds(const PointerScreen& screen, PointerId id);
  const LaidOutObject* held_in(const Layout& layout) const;
  void open_advert(const PointerScreen& screen);
  void post_slider_value(const PointerScreen& screen, const LaidOutObject& slider, Vec2 point);

  Grab grab_ = Grab::None;
  PointerId owner_ = 0;
  SceneObject* object_ = nullptr;  // the held button or slider's object
  const Scene* scene_ = nullptr;   // the scene it belongs to
  bool over_ = false;              // the pointer is on the held button
  AdView advert_;                  // the held advert
};

}  // namespace toydeck::platform
