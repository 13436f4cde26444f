#pragma once
// What a person's keys do to the app, given the frame on screen. The same code serves the
// desktop window (SDL key events) and headless scripts (`key NAME`), so both behave alike.
//
//   Escape (the phone's Back key)   closes a full-screen advert when one is shown, and the app
//                                   then sees nothing of it; otherwise it reaches the scene as
//                                   the Back key
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_view.h"
#include "platform/video/layout.h"

namespace toydeck {
class Runtime;
}

namespace toydeck::platform {

enum class AppKey { Escape };

// The key a script or a message names ("escape"); nullopt for a name the app does not know.
std::optional<AppKey> key_named(std::string_view name);
// The name a script uses for the key ("escape").
std::string_view key_name(AppKey key);
// Every key name, for messages: "escape, left, ...".
std::string_view key_names();

// The frame the key acts on.
struct KeyScreen {
  Runtime& runtime;
  const Layout& layout;
  const AdView* full_screen = nullptr;  // the full-screen advert shown, if any
  // Closes the full-screen advert (its close control's action); posted to the next frame.
  const std::function<bool()>* close_full_screen = nullptr;
  // Told each key as the script command that presses it headless (`key NAME`); may be null.
  const std::function<void(const std::string&)>* record = nullptr;
};

class KeyInput {
 public:
  // A key went down (not a repeat of one held).
  void press(const KeyScreen& screen, AppKey key);
};

// Posts the close control's action to the runtime's next frame, and records `ad
// close_full_screen` in the trace when an advert was closed.
void post_close_full_screen(Runtime& runtime, const std::function<bool()>& close);

}  // namespace toydeck::platform
