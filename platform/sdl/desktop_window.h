// SPDX-License-Identifier: MIT
#pragma once
// The app's window on a desktop: a resizable portrait window (window_placement.h says where it
// opens) that shows the frames and turns a
// person's mouse, touches and keys into the runtime's input.
//
//   press on a button, let go on it        runtime.click(button); pressed look meanwhile
//   press or drag on a slider              post: the slider's set_value at the pointer
//   let go on a full-screen advert's ×     close_full_screen() (the advert takes every press)
//   keys (not repeats)                     KeyInput (key_input.h): Escape, the Back key, closes a
//                                          full-screen advert or reaches the scene as Back
//   the wheel, or a drag, on the search's  scrolls them (KeyInput); a tap on one chooses it
//   results
//   C (not repeats), a press on CC         toggle_captions()
//   closing the window                     close_requested()
//   Escape, a press on a notice's ×        closes the notice (ui/notice.h) first; other
//                                          presses on its panel go no further
//   F12                                    opens or closes the inspector; while it is open,
//                                          clicks select objects instead of pressing buttons,
//                                          typing filters its tree, Escape closes it
//
// Touches (finger events) act as the mouse does; the mouse events the system makes up from
// touches are ignored so that a tap counts once.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_view.h"
#include "platform/sdl/renderer.h"
#include "ui/key_input.h"
#include "ui/pointer_input.h"
#include "ui/scene_panel.h"
#include "ui/window_placement.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace toydeck {
class Runtime;
class Scene;
}  // namespace toydeck

namespace toydeck::platform {

struct DesktopWindowOptions {
  std::filesystem::path content_folder;  // where `ui.image` paths start
  // Where the person left the window last time; checked against the displays present.
  std::optional<ScreenRect> remembered_place;
  std::string title = "toydeck";
  // The advert client's close control, for the × of a full-screen advert.
  std::function<bool()> close_full_screen;
  std::function<void(const std::string&)> report;  // picture problems and such; stderr if empty
  // Captions on or off: the C key and the caption strip's CC button. Empty: neither does anything.
  std::function<void()> toggle_captions;
  // Told each input the window gives the scene, as the script command that gives it headless:
  // what `toydeck --record` writes. Set with DesktopWindow::set_recorder.
  std::function<void(const std::string& command)> record;
  RosterLookup rosters;  // what the scenes' search fields search
};

class DesktopWindow {
 public:
  // Null and `error` set when no window can be opened (no display, say) or drawn into.
  static std::unique_ptr<DesktopWindow> open(DesktopWindowOptions options, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // From now on each input is also told to `record` as a script command (`click PATH`, ...).
  void set_recorder(std::function<void(const std::string& command)> record) {
    options_.record = std::move(record);
  }

  // Takes the events that came since the last call. Call it between a present and the next
  // frame: the pointer acts on the frame on screen.
  void pump_events(Runtime& runtime);
  // The person closed the window (or the system asked the app to end).
  bool close_requested() const { return close_requested_; }

  // Draws the frame and shows it, when it shows something other than the frame on screen or
  // `requested` (see engine/redraw_request.h); otherwise the window keeps what it has. True
  // when it drew.
  bool present(Scene* scene, const std::vector<AdView>& adverts, bool requested = false);

  // The desktop's host loop, between two turns of the frame loop (frame_loop.h): returns when
  // input comes or after `timeout`, whichever is first, leaving the input for pump_events.
  // Never spins: it waits on the window system, in whole milliseconds rounded up.
  void wait_for_input(std::chrono::steady_clock::duration timeout);
  // Ends a wait_for_input in progress, from any thread (an empty event is queued): for what
  // changes outside the window while the frame loop rests, such as the network.
  static void wake();

  // True while what the window shows changes from frame to frame by itself (the inspector's
  // live figures): then every frame is drawn, rest or not.
  bool needs_every_frame() const { return inspector_.open(); }

  // Where the window is now and its size, in the displays' coordinates: what to remember. The
  // place is the top left of the window manager's frame around it, where a window opened at
  // that place comes back; the size is the inside's.
  ScreenRect place() const;

  Renderer& renderer() { return *renderer_; }
  SDL_Window* sdl_window() const { return window_; }

 private:
  DesktopWindow() = default;
  void handle(const SDL_Event& event, const PointerScreen& screen);
  Vec2 layout_point(float window_x, float window_y) const;
  Vec2 finger_point(float x, float y) const;
  bool presses_caption_button(Vec2 layout_point) const;
  // Every event goes to the inspector first, then, if it does not take it, to handle().
  void dispatch(const SDL_Event& event, const PointerScreen& screen);
  // True when the inspector took the event (it is open, or the event opened it).
  bool inspect(const SDL_Event& event, const PointerScreen& screen);
  // True when the notice on screen took the event: Escape or its × closes it.
  bool take_for_notice(const SDL_Event& event);
  void keep_banners(const std::vector<AdView>& adverts);
  KeyScreen key_screen(const PointerScreen& screen);
  void hover(const PointerScreen& screen, Vec2 point);
  void after_events(const PointerScreen& screen);

  DesktopWindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  PointerInput pointer_;
  Inspector inspector_;
  KeyInput keys_;
  std::optional<AdView> full_screen_;  // the full-screen advert on screen, if any
  std::vector<AdView> banners_;        // the banners on screen
  SceneObject* hovered_ = nullptr;     // the button under the mouse
  const Scene* hovered_scene_ = nullptr;
  bool text_input_ = false;  // the system's text input is on
  std::uint64_t drawn_key_changes_ = 0;
  bool close_requested_ = false;
};

}  // namespace toydeck::platform
