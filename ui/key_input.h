// SPDX-License-Identifier: MIT
#pragma once
// What a person's keys and typing do to the app, given the frame on screen. The same code serves
// the desktop window (SDL key and text events) and headless scripts (`key NAME`, `type TEXT`), so
// both behave alike. Keys reach the scene the way clicks do: a key presses a button of the scene.
//
//   Escape (the phone's Back key)  closes what is on top, in the order it is drawn over the
//                                  scene: the inspector, a full-screen advert, the list of keys,
//                                  the search (its text goes and it lets go of the keys), the
//                                  top overlay of the scene (the button carrying `escape`);
//                                  otherwise it reaches the scene as Back. The browser's Back
//                                  button is this Escape too
//   left right up down enter f r c the buttons on screen that carry that key (`ui.key`);
//                                  in the search, up and down pick a result, enter chooses it
//                                  and the other keys are the field's
//   tab, shift+tab                 the focus ring to the next or the previous button a person
//                                  can reach (on screen, pressing something, not covered)
//   space                          presses the button the focus ring is on
//   /                              a fresh search: the field emptied, with the focus
//   ? or f1                        shows or hides the list of keys
//   backspace                      takes the last character out of the search
//   pageup, pagedown               in the search, a list's height up or down the results
//
// The pointer over the search's results: the wheel scrolls them, a press and drag pulls them
// along a row at a time, and a press let go where it went down, undragged, chooses that row.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_view.h"
#include "ui/front_view.h"
#include "ui/layout.h"
#include "ui/search_box.h"

namespace toydeck {
class Runtime;
class Scene;
class SceneObject;
}  // namespace toydeck

namespace toydeck::platform {

class Inspector;

enum class AppKey {
  Escape,
  Left,
  Right,
  Up,
  Down,
  Enter,
  F,
  R,
  C,
  Tab,
  ShiftTab,
  Space,
  Slash,
  Help,
  Question,
  Backspace,
  PageUp,
  PageDown
};

// The key a script names ("escape", "shift+tab", "/"); nullopt for a name the app does not know.
std::optional<AppKey> key_named(std::string_view name);
// Typed text as a recording writes it, `type` followed by this: in quotes, with " \\ and control
// bytes escaped, so that a space, a # or a tab typed into a field survives the round trip.
std::string typed_for_script(std::string_view utf8);
// The name a script uses for the key ("escape").
std::string_view key_name(AppKey key);
// Every key name, for messages: "escape, left, ...".
std::string key_names();

// The frame the key acts on.
struct KeyScreen {
  Runtime& runtime;
  const Layout& layout;
  const AdView* full_screen = nullptr;  // the full-screen advert shown, if any
  // Closes the full-screen advert (its close control's action); posted to the next frame.
  const std::function<bool()>* close_full_screen = nullptr;
  // Told each key as the script command that presses it headless (`key NAME`); may be null.
  const std::function<void(const std::string&)>* record = nullptr;
  const RosterLookup* rosters = nullptr;  // what search fields search
  // Changes whenever the layout does (Renderer::layout_changes); 0: not known, so looked at
  // whole each time. The same count spares looking through a large scene for its search field.
  std::uint64_t layout_changes = 0;
  // The window's inspector, drawn over everything while open; null where there is none.
  Inspector* inspector = nullptr;
};

class KeyInput {
 public:
  // A key went down (not a repeat of one held).
  void press(const KeyScreen& screen, AppKey key);
  // Text typed (UTF-8, from the keyboard or an input method); only the search takes it. False
  // when nothing has the focus to take it.
  bool type(const KeyScreen& screen, std::string_view utf8);
  // What an input method is composing, shown in the search field until it is typed.
  void compose(std::string_view utf8) {
    search_.compose(utf8);
    ++changes_;
  }
  // A press of the pointer: on the search field it takes the focus, on a result it holds the
  // list (see drag and release). True when it was taken, so the scene does not see it. A press
  // elsewhere drops the search's focus and goes on to the scene.
  bool tap(const KeyScreen& screen, Vec2 point);
  // The pointer held on the results moves: the list follows it a row at a time, as a finger
  // drags a phone's list. False when the results are not held, so the pointer is the scene's.
  bool drag(const KeyScreen& screen, Vec2 point);
  // The pointer held on the results is let go: on the row it was pressed on, without having
  // dragged the list, that result is chosen. False when the results were not held.
  bool release(const KeyScreen& screen, Vec2 point);
  // The wheel over the search's results: scrolls them by `rows` (down when positive). False
  // when the point is not over them, so the scene may have it.
  bool scroll(const KeyScreen& screen, Vec2 point, int rows);
  // What those do wherever the pointer is: the script commands `scroll ROWS` and `choose N`
  // (the N-th row shown, from 1), which a recorded session writes for them. False when there
  // is no list, or no such row.
  bool scroll_results(const KeyScreen& screen, int rows);
  bool choose_result(const KeyScreen& screen, std::size_t row);
  // Lets go of the results held, choosing nothing (the window lost the focus, say).
  void cancel_hold() { hold_.reset(); }

  // Follows the frame on screen (a new scene, what is shown); call before drawing.
  void follow(const KeyScreen& screen);

  // Whether typed text is wanted now (the window then asks the system for text input).
  bool wants_text() const { return search_.focused(); }
  const SceneObject* focused(const Scene* scene) const;
  bool key_help() const { return key_help_; }
  const SearchBox& search() const { return search_; }
  // Counts every change of what is drawn, so that a window redraws when it moves.
  std::uint64_t changes() const { return changes_; }

 private:
  void move_focus(const KeyScreen& screen, int by);
  void press_button_with_key(const KeyScreen& screen, std::string_view key);
  bool press_top_button_with_key(const KeyScreen& screen, std::string_view key);

  // A press on the results, until it is let go: where it was, on which row, and how many rows
  // it has dragged the list since.
  struct ResultsHold {
    Vec2 start;
    std::size_t row = 0;
    int dragged = 0;
    bool moved = false;
  };
  std::optional<ResultsHold> hold_;
  SceneObject* focused_ = nullptr;
  const Scene* focus_scene_ = nullptr;
  bool key_help_ = false;
  SearchBox search_;
  std::uint64_t changes_ = 0;
};

// Posts the close control's action to the runtime's next frame, and records `ad
// close_full_screen` in the trace when an advert was closed.
void post_close_full_screen(Runtime& runtime, const std::function<bool()>& close);

// The rows of the list of keys: the keys, and what they do.
struct KeyHelpRow {
  std::string_view keys, action;
};
extern const std::vector<KeyHelpRow> kKeyHelp;

}  // namespace toydeck::platform
