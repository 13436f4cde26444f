// SPDX-License-Identifier: MIT
#include "ui/key_input.h"

#include <algorithm>
#include <string>

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "ui/hit_test.h"
#include "ui/scene_panel.h"

namespace toydeck::platform {

namespace {

struct KeyNameEntry {
  std::string_view name;
  AppKey key;
  std::string_view button_key;  // the `ui.key` it presses, if it is one of those
};

constexpr KeyNameEntry kKeyNames[] = {
    {"escape", AppKey::Escape, "escape"},
    {"left", AppKey::Left, "left"},
    {"right", AppKey::Right, "right"},
    {"up", AppKey::Up, "up"},
    {"down", AppKey::Down, "down"},
    {"enter", AppKey::Enter, "enter"},
    {"f", AppKey::F, "f"},
    {"r", AppKey::R, "r"},
    {"c", AppKey::C, "c"},
    {"tab", AppKey::Tab, ""},
    {"shift+tab", AppKey::ShiftTab, ""},
    {"space", AppKey::Space, ""},
    {"/", AppKey::Slash, ""},
    {"slash", AppKey::Slash, ""},
    {"?", AppKey::Question, ""},
    {"f1", AppKey::Help, ""},
    {"backspace", AppKey::Backspace, ""},
    {"pageup", AppKey::PageUp, ""},
    {"pagedown", AppKey::PageDown, ""},
};

std::string_view button_key_of(AppKey key) {
  for (const KeyNameEntry& k : kKeyNames)
    if (k.key == key) return k.button_key;
  return "";
}

bool presses_something(const LaidOutObject& o) {
  return o.is_button && !o.object->ui.on_click.empty();
}

// A button a person can reach: it presses something, part of it is on screen, and the pointer
// at the middle of that part would press it (nothing drawn over it takes the press).
bool reachable(const Layout& layout, const LaidOutObject& o) {
  if (!presses_something(o)) return false;
  const float left = std::max(o.rect.x, kLayoutRect.x),
              right = std::min(o.rect.right(), kLayoutRect.right());
  const float top = std::max(o.rect.y, kLayoutRect.y),
              bottom = std::min(o.rect.bottom(), kLayoutRect.bottom());
  if (right <= left || bottom <= top) return false;
  const LaidOutObject* hit = button_at(layout, {(left + right) / 2, (top + bottom) / 2});
  return hit && hit->object == o.object;
}

const LaidOutObject* laid_out(const Layout& layout, const SceneObject* object) {
  for (const LaidOutObject& o : layout)
    if (o.object == object) return &o;
  return nullptr;
}

}  // namespace

std::string typed_for_script(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const std::vector<KeyHelpRow> kKeyHelp = {
    {"Click or tap", "press a button; a card in the binder or the case puts it in"},
    {"\u2190  \u2192", "turn the binder's or the card case's page"},
    {"F", "fire the gun"},
    {"R", "reset; on the belt, eject every card"},
    {"Enter", "close the deck and read; in the search, put the card in"},
    {"Tab  Shift+Tab", "move the focus ring over the buttons"},
    {"Space", "press the button in the focus ring"},
    {"/", "search cards by code, name or kind; \u2191 \u2193, Page Up/Down, the wheel scroll"},
    {"C", "captions on or off"},
    {"?  F1", "show or hide this list"},
    {"F12", "the inspector: what lies under the pointer, and its components"},
    {"Escape",
     "closes what is on top (the inspector, this list, the search, an effect); else Back"},
};

std::optional<AppKey> key_named(std::string_view name) {
  for (const KeyNameEntry& k : kKeyNames)
    if (k.name == name) return k.key;
  return std::nullopt;
}

std::string_view key_name(AppKey key) {
  for (const KeyNameEntry& k : kKeyNames)
    if (k.key == key) return k.name;
  return "?";
}

std::string key_names() {
  std::string names;
  for (const KeyNameEntry& k : kKeyNames)
    names += (names.empty() ? "" : ", ") + std::string(k.name);
  return names;
}

void post_close_full_screen(Runtime& runtime, const std::function<bool()>& close) {
  if (!close) return;
  Runtime* rt = &runtime;
  rt->post([rt, close] {
    if (close()) rt->trace("ad", {{"op", "close_full_screen"}});
  });
}

void KeyInput::follow(const KeyScreen& screen) {
  const bool had_field = search_.available(), was_shown = search_.view().shown;
  search_.follow(screen.runtime, screen.layout, screen.rosters ? *screen.rosters : RosterLookup{},
                 screen.layout_changes);
  if (had_field != search_.available() || was_shown != search_.view().shown) ++changes_;
  if (focused_ && screen.runtime.scene() != focus_scene_) {
    focused_ = nullptr;
    ++changes_;
  }
  // The ring leaves a button that can no longer be reached: gone, covered or turned off.
  if (focused_) {
    const LaidOutObject* o = laid_out(screen.layout, focused_);
    if (!o || !reachable(screen.layout, *o)) {
      focused_ = nullptr;
      ++changes_;
    }
  }
}

const SceneObject* KeyInput::focused(const Scene* scene) const {
  return scene == focus_scene_ ? focused_ : nullptr;
}

void KeyInput::press(const KeyScreen& screen, AppKey key) {
  // The inspector lies over everything, adverts included: Escape closes it before anything
  // else. It is the window's own and a script has none, so this Escape is left unrecorded.
  if (key == AppKey::Escape && screen.inspector && screen.inspector->open()) {
    screen.inspector->close();
    ++changes_;
    return;
  }
  if (screen.record && *screen.record) (*screen.record)("key " + std::string(key_name(key)));
  Runtime& rt = screen.runtime;
  if (screen.full_screen) {
    // A full-screen advert takes the Back key, as it does on a phone, and every other key.
    if (key == AppKey::Escape && screen.close_full_screen)
      post_close_full_screen(rt, *screen.close_full_screen);
    return;
  }
  follow(screen);
  ++changes_;
  switch (key) {
    case AppKey::Escape:
      // What is on top closes first: the list of keys, the search (cleared, and the keys go
      // back to the buttons), an overlay of the scene's (its `escape` button); then it is Back.
      if (key_help_) {
        key_help_ = false;
      } else if (search_.has_text() || search_.focused()) {
        search_.clear();
        search_.unfocus();
      } else if (!press_top_button_with_key(screen, "escape")) {
        rt.press_key(Key::Escape);
      }
      return;
    case AppKey::Question:
      if (search_.focused()) return;  // typed into the search, not a command
      [[fallthrough]];
    case AppKey::Help:
      key_help_ = !key_help_;
      return;
    case AppKey::Slash:  // a fresh search, even from inside the field
      search_.clear();
      search_.focus();
      return;
    case AppKey::Tab:
    case AppKey::ShiftTab:
      search_.unfocus();
      move_focus(screen, key == AppKey::Tab ? 1 : -1);
      return;
    case AppKey::Space:
      if (!search_.focused() && focused(rt.scene()))
        if (const LaidOutObject* o = laid_out(screen.layout, focused_);
            o && reachable(screen.layout, *o))
          rt.click(*focused_);
      return;
    case AppKey::Backspace:
      search_.erase_last();
      return;
    case AppKey::Up:
    case AppKey::Down:
      if (search_.focused()) {
        search_.select(key == AppKey::Up ? -1 : 1);
        return;
      }
      break;
    case AppKey::PageUp:
    case AppKey::PageDown:
      if (search_.focused())
        search_.select(int(SearchBox::kRowsShown) * (key == AppKey::PageUp ? -1 : 1));
      return;
    case AppKey::Enter:
      if (search_.focused()) {
        search_.choose_selected(rt);
        return;
      }
      break;
    default:
      break;
  }
  // While the search has the focus, letters are typed and the arrows belong to the field.
  if (search_.focused()) return;
  press_button_with_key(screen, button_key_of(key));
}

bool KeyInput::type(const KeyScreen& screen, std::string_view utf8) {
  if (screen.full_screen) return false;
  follow(screen);
  if (!search_.focused()) return false;
  if (screen.record && *screen.record) (*screen.record)("type " + typed_for_script(utf8));
  search_.type(utf8);
  ++changes_;
  return true;
}

bool KeyInput::tap(const KeyScreen& screen, Vec2 point) {
  hold_.reset();
  if (screen.full_screen) return false;
  follow(screen);
  if (const std::size_t row = search_.row_at(point); row < SearchBox::kRowsShown) {
    hold_ = ResultsHold{point, row};
    return true;
  }
  if (search_.on_field(point)) {
    search_.focus();
    ++changes_;
    return true;
  }
  if (search_.focused()) {
    search_.unfocus();
    ++changes_;
  }
  return false;
}

bool KeyInput::drag(const KeyScreen& screen, Vec2 point) {
  if (!hold_) return false;
  // Pulled up, the list shows the rows below; a row's pitch of pull is a row.
  const int rows = int((hold_->start.y - point.y) / SearchBox::kRowPitch);
  if (rows != hold_->dragged) {
    scroll_results(screen, rows - hold_->dragged);
    hold_->dragged = rows;
    hold_->moved = true;
  }
  return true;
}

bool KeyInput::release(const KeyScreen& screen, Vec2 point) {
  if (!hold_) return false;
  const ResultsHold held = *hold_;
  hold_.reset();
  follow(screen);
  if (!held.moved && search_.row_at(point) == held.row) choose_result(screen, held.row + 1);
  return true;
}

bool KeyInput::scroll(const KeyScreen& screen, Vec2 point, int rows) {
  if (screen.full_screen) return false;
  follow(screen);
  const SearchView& v = search_.view();
  if (!v.shown || !v.panel.contains(point)) return false;
  return scroll_results(screen, rows);
}

bool KeyInput::scroll_results(const KeyScreen& screen, int rows) {
  if (screen.full_screen) return false;
  follow(screen);
  if (!search_.view().shown) return false;
  if (screen.record && *screen.record) (*screen.record)("scroll " + std::to_string(rows));
  search_.scroll(rows);
  ++changes_;
  return true;
}

bool KeyInput::choose_result(const KeyScreen& screen, std::size_t row) {
  if (screen.full_screen || row < 1) return false;
  follow(screen);
  if (!search_.choose(screen.runtime, row - 1)) return false;
  if (screen.record && *screen.record) (*screen.record)("choose " + std::to_string(row));
  ++changes_;
  return true;
}

// The ring goes round the buttons a person can reach, in drawing order, and wraps.
void KeyInput::move_focus(const KeyScreen& screen, int by) {
  std::vector<SceneObject*> buttons;
  int at = -1;
  for (const LaidOutObject& o : screen.layout) {
    if (!reachable(screen.layout, o)) continue;
    if (o.object == focused(screen.runtime.scene())) at = int(buttons.size());
    buttons.push_back(o.object);
  }
  if (buttons.empty()) return;
  const int n = int(buttons.size());
  const int next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
  focused_ = buttons[std::size_t(next)];
  focus_scene_ = screen.runtime.scene();
}

// Every button on screen that carries the key, in drawing order, as clicks: one page of the
// binder shows at a time, so an arrow turns one page; R on a screen of two resets resets both.
void KeyInput::press_button_with_key(const KeyScreen& screen, std::string_view key) {
  if (key.empty()) return;
  for (const LaidOutObject& o : screen.layout)
    if (o.object->ui.key == key && reachable(screen.layout, o)) screen.runtime.click(*o.object);
}

}  // namespace toydeck::platform

namespace toydeck::platform {

// The last drawn button on screen that carries the key and can be reached: the top overlay's.
bool KeyInput::press_top_button_with_key(const KeyScreen& screen, std::string_view key) {
  for (auto o = screen.layout.rbegin(); o != screen.layout.rend(); ++o)
    if (o->object->ui.key == key && reachable(screen.layout, *o)) {
      screen.runtime.click(*o->object);
      return true;
    }
  return false;
}

}  // namespace toydeck::platform
