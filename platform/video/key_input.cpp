/*
 * Turns key names into keys and back, and sends a pressed key either to the full-screen advert or
 * to the runtime.
 */
#include "platform/video/key_input.h"

#include "engine/runtime.h"

namespace toydeck::platform {

namespace {

struct KeyNameEntry {
  std::string_view name;
  AppKey key;
};

constexpr KeyNameEntry kKeyNames[] = {
    {"escape", AppKey::Escape},
};

}  // namespace

// The match is exact: "escape" is found, "Escape" gives nullopt.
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

// Written out by hand, so it has to change together with kKeyNames.
std::string_view key_names() {
  return "escape";
}

// The posted task holds its own copy of close but only a pointer to the runtime. The trace is
// written only when close() reports true.
void post_close_full_screen(Runtime& runtime, const std::function<bool()>& close) {
  if (!close) return;
  Runtime* rt = &runtime;
  rt->post([rt, close] {
    if (close()) rt->trace("ad", {{"op", "close_full_screen"}});
  });
}

void KeyInput::press(const KeyScreen& screen, AppKey key) {
  if (screen.record && *screen.record) (*screen.record)("key " + std::string(key_name(key)));
  switch (key) {
    case AppKey::Escape:
      // A full-screen advert takes the Back key, as it does on a phone.
      if (screen.full_screen) {
        // Even with nothing to close the advert, the key stops here and does not reach the scene.
        if (screen.close_full_screen) post_close_full_screen(screen.runtime, *screen.close_full_screen);
        return;
      }
      screen.runtime.press_key(Key::Escape);
      return;
  }
}

}  // namespace toydeck::platform
