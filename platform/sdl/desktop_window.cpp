// SPDX-License-Identifier: MIT
#include "platform/sdl/desktop_window.h"

#include "ui/caption_strip.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include <SDL.h>

#include "engine/runtime.h"
#include "platform/sdl/window_icon.h"
#include "ui/hit_test.h"

namespace toydeck::platform {

namespace {

// The app's key for an SDL key, if it has one. The phone's Back key arrives as Escape or AC_BACK.
// Letters and keys held with Ctrl, Alt or the system key belong to the desktop, not the app.
std::optional<AppKey> app_key(const SDL_Keysym& k) {
  const bool shift = (k.mod & KMOD_SHIFT) != 0;
  if (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
  switch (k.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return AppKey::Escape;
    case SDLK_LEFT:
      return AppKey::Left;
    case SDLK_RIGHT:
      return AppKey::Right;
    case SDLK_UP:
      return AppKey::Up;
    case SDLK_DOWN:
      return AppKey::Down;
    case SDLK_PAGEUP:
      return AppKey::PageUp;
    case SDLK_PAGEDOWN:
      return AppKey::PageDown;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return AppKey::Enter;
    case SDLK_f:
      return AppKey::F;
    case SDLK_r:
      return AppKey::R;
    case SDLK_c:
      return AppKey::C;
    case SDLK_TAB:
      return shift ? AppKey::ShiftTab : AppKey::Tab;
    case SDLK_SPACE:
      return AppKey::Space;
    case SDLK_SLASH:
      return shift ? AppKey::Question : AppKey::Slash;  // ? is Shift+/ on most layouts
    case SDLK_KP_DIVIDE:
      return AppKey::Slash;
    case SDLK_QUESTION:
      return AppKey::Question;
    case SDLK_F1:
      return AppKey::Help;
    case SDLK_BACKSPACE:
      return AppKey::Backspace;
    default:
      return std::nullopt;
  }
}

// The usable area of every display, the primary one first.
std::vector<ScreenRect> usable_displays() {
  std::vector<ScreenRect> displays;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

// Rows of the search's results a notch of the mouse wheel scrolls.
constexpr int kWheelRows = 3;

// A GPU shows itself as a render node of the kernel's graphics drivers.
bool has_gpu() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

// Wayland's client library, asked to connect with no runtime folder to find its socket in,
// writes its own complaint to the terminal, before the app can say there is no display (a
// terminal of an ssh session, a container). With no socket it could reach, SDL is asked to try
// every other driver, in its own order, instead.
void leave_out_unreachable_wayland() {
#ifndef __EMSCRIPTEN__
  if (SDL_getenv("SDL_VIDEODRIVER")) return;
  const char* socket = SDL_getenv("WAYLAND_DISPLAY");
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if ((socket && socket[0] == '/') || (runtime && std::filesystem::is_directory(runtime, ec)))
    return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name != "wayland") drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
#endif
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(DesktopWindowOptions options,
                                                   std::string& error) {
  leave_out_unreachable_wayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error =
        std::string("cannot open a window: no display could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  // With no display SDL falls back to drivers that draw nowhere; a window there helps nobody
  // unless someone asked for it by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "cannot open a window: no display was found";
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow);
  const ScreenRect at = place_window(options.remembered_place, usable_displays());
  // High-density displays get a drawable of their own pixel size, and the renderer draws text
  // and pictures at that size, so they stay sharp.
  w->window_ = SDL_CreateWindow(options.title.c_str(), at.x, at.y, at.width, at.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
#ifndef __EMSCRIPTEN__
  // A person sizes a desktop window: never below where its text is readable. In a browser the
  // page gives the size (a phone's screen), and shows the page's own icons.
  SDL_SetWindowMinimumSize(w->window_, kSmallestWindowWidth, kSmallestWindowHeight);
  if (!set_window_icon(w->window_)) {
    const std::string problem = std::string("the window has no icon: ") + SDL_GetError();
    if (options.report) {
      options.report(problem);
    } else {
      std::fprintf(stderr, "toydeck: %s\n", problem.c_str());
    }
  }
#endif
  SDL_StopTextInput();  // on only while the search field has the focus
  // No waiting for the display's refresh: the frame loop keeps its own time and sleeps between
  // frames, which a present that blocks (or one that says it would and does not) upsets.
  // Without a GPU, the GL renderer runs on a software rasteriser with a thread for every core:
  // a quarter of a second to start, and more work per frame than SDL's own software renderer,
  // which also keeps the frame on screen so that a change redraws only its own area.
  // (SDL would otherwise put that renderer's window surface on a GL texture in its turn.)
  if (!has_gpu()) {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  w->sdl_renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!w->sdl_renderer_) w->sdl_renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  if (!w->sdl_renderer_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  RendererOptions ro;
  ro.content_folder = options.content_folder;
  ro.report = options.report;
  w->renderer_ = Renderer::create(w->sdl_renderer_, std::move(ro), error);
  if (!w->renderer_) return nullptr;
  w->renderer_->set_inspector(&w->inspector_);
  w->options_ = std::move(options);
  return w;
}

DesktopWindow::~DesktopWindow() {
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // counted: held since open
}

ScreenRect DesktopWindow::place() const {
  ScreenRect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.width, &r.height);
  // The position is the inside's, below the title bar, but a window manager puts a new window's
  // frame where it is asked to: kept as it is, the window would open a title bar lower (and a
  // border to the right) at each start. The frame's thickness is what the manager says it is
  // (_NET_FRAME_EXTENTS on X11); with no manager there is no frame.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
    r.x -= left;
    r.y -= top;
  }
  return r;
}

bool DesktopWindow::present(Scene* scene, const std::vector<AdView>& adverts, bool requested) {
  const AdView* shown = full_screen_advert(adverts);
  if (!shown) {
    full_screen_.reset();
  } else if (!full_screen_ || full_screen_->handle != shown->handle) {
    full_screen_ = *shown;  // copied when it changes only
  }
  keep_banners(adverts);
  const SceneObject* pressed = pointer_.pressed(scene);
  requested |= inspector_.open();  // what it shows (flags, due times) changes from frame to frame
  if (!renderer_->lay_out(scene, adverts, pressed) && !requested) return false;
  const FrontView front{pressed, scene == hovered_scene_ ? hovered_ : nullptr, keys_.focused(scene),
                        &keys_.search().view(), keys_.key_help()};
  // What the keys show changing asked for the redraw, and it is drawn whole.
  renderer_->paint(adverts, front, requested);
  drawn_key_changes_ = keys_.changes();
  SDL_RenderPresent(sdl_renderer_);
  return true;
}

// The banners on screen, for the pointer: copied when the list changes only.
void DesktopWindow::keep_banners(const std::vector<AdView>& adverts) {
  std::size_t n = 0;
  bool same = true;
  for (const AdView& a : adverts) {
    if (a.kind != AdKind::Banner) continue;
    same = same && n < banners_.size() && banners_[n].handle == a.handle;
    ++n;
  }
  if (same && n == banners_.size()) return;
  banners_.clear();
  for (const AdView& a : adverts)
    if (a.kind == AdKind::Banner) banners_.push_back(a);
}

void DesktopWindow::wait_for_input(std::chrono::steady_clock::duration timeout) {
  // Rounded up to whole milliseconds, SDL's unit: the turn after it comes at most a millisecond
  // late, and a frame costs one wakeup instead of a wait and a last short sleep.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
  // With no event to fill in, SDL only waits: what comes stays queued for pump_events.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(ms, INT_MAX)));
}

void DesktopWindow::wake() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;  // handle() ignores it
  SDL_PushEvent(&event);
}

void DesktopWindow::pump_events(Runtime& runtime) {
  const PointerScreen screen{runtime,
                             renderer_->layout(),
                             full_screen_ ? &*full_screen_ : nullptr,
                             &options_.close_full_screen,
                             &banners_,
                             &options_.record};
  SDL_Event event;
  while (SDL_PollEvent(&event)) dispatch(event, screen);
  after_events(screen);
}

void DesktopWindow::dispatch(const SDL_Event& event, const PointerScreen& screen) {
  if (take_for_notice(event)) {
    screen.runtime.redraw().request();
    return;
  }
  if (inspect(event, screen)) {
    screen.runtime.redraw().request();  // the inspector's panel changed
    return;
  }
  handle(event, screen);
}

bool DesktopWindow::take_for_notice(const SDL_Event& e) {
  const Notice& notice = renderer_->notice();
  if (notice.empty()) return false;
  auto press = [&](Vec2 p) {
    if (!notice_panel(notice).contains(p)) return false;
    if (notice_close_button(notice).contains(p)) renderer_->set_notice({});
    return true;
  };
  switch (e.type) {
    case SDL_KEYDOWN: {
      const std::optional<AppKey> key = app_key(e.key.keysym);
      if (e.key.repeat || key != AppKey::Escape) return false;
      renderer_->set_notice({});
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      return press(layout_point(float(e.button.x), float(e.button.y)));
    case SDL_FINGERDOWN:
      return press(finger_point(e.tfinger.x, e.tfinger.y));
    default:
      return false;
  }
}

bool DesktopWindow::inspect(const SDL_Event& e, const PointerScreen& screen) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
    inspector_.toggle();
    pointer_.cancel();
    return true;
  }
  Scene* scene = screen.runtime.scene();
  if (!inspector_.open() || !scene) return false;
  switch (e.type) {
    case SDL_KEYDOWN:
      // Escape goes the one way every Escape goes (ui/key_input.h), which closes the inspector.
      if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat)
        keys_.press(key_screen(screen), AppKey::Escape);
      if (e.key.keysym.sym == SDLK_BACKSPACE) inspector_.erase_last();
      if (e.key.keysym.sym == SDLK_DOWN) inspector_.scroll(*scene, 1);
      if (e.key.keysym.sym == SDLK_UP) inspector_.scroll(*scene, -1);
      return true;
    case SDL_TEXTINPUT:
      inspector_.type(e.text.text);
      return true;
    case SDL_MOUSEWHEEL:
      inspector_.scroll(*scene, e.wheel.y > 0 ? -3 : 3);
      return true;
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const Vec2 p = layout_point(float(e.button.x), float(e.button.y));
      if (inspector_.contains(p)) {
        inspector_.click(*scene, p);
      } else if (const LaidOutObject* hit = object_at(renderer_->layout(), p)) {
        inspector_.select(*scene, hit->object);
      }
      return true;
    }
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return true;  // nothing reaches the scene while it is inspected
    default:
      return false;
  }
}

void DesktopWindow::handle(const SDL_Event& e, const PointerScreen& screen) {
  switch (e.type) {
    case SDL_QUIT:
      close_requested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) close_requested_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        pointer_.cancel();
        keys_.cancel_hold();
      }
      // What the window system lost or resized must be drawn again though the scene is as it was.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED)
        screen.runtime.redraw().request();
      break;
    case SDL_KEYDOWN: {
      const std::optional<AppKey> key = app_key(e.key.keysym);
      // Only Backspace repeats while held, as it does in any text field.
      if (!key || (e.key.repeat && *key != AppKey::Backspace)) break;
      const KeyScreen keys = key_screen(screen);
      // C turns the captions over (the strip is the window's own), unless it is being typed.
      if (*key == AppKey::C && options_.toggle_captions && !full_screen_ && !keys_.wants_text()) {
        options_.toggle_captions();
        break;
      }
      keys_.press(keys, *key);
      break;
    }
    case SDL_TEXTINPUT:
      keys_.type(key_screen(screen), e.text.text);
      break;
    case SDL_TEXTEDITING:
      keys_.compose(e.edit.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (presses_caption_button(layout_point(float(e.button.x), float(e.button.y)))) break;
        if (keys_.tap(key_screen(screen), layout_point(float(e.button.x), float(e.button.y))))
          break;
        pointer_.down(screen, kMousePointer, layout_point(float(e.button.x), float(e.button.y)));
      } else {
        const Vec2 p = layout_point(float(e.button.x), float(e.button.y));
        if (!keys_.release(key_screen(screen), p)) pointer_.up(screen, kMousePointer, p);
      }
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p = layout_point(float(e.motion.x), float(e.motion.y));
      if (keys_.drag(key_screen(screen), p)) break;
      pointer_.move(screen, kMousePointer, p);
      hover(screen, p);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
      // Turned away from the person, the wheel shows the rows above, whichever way the system
      // says it turns.
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.y : -e.wheel.y;
      keys_.scroll(key_screen(screen), layout_point(float(e.wheel.mouseX), float(e.wheel.mouseY)),
                   notches * kWheelRows);
      break;
    }
    case SDL_FINGERDOWN:
      if (presses_caption_button(finger_point(e.tfinger.x, e.tfinger.y))) break;
      if (keys_.tap(key_screen(screen), finger_point(e.tfinger.x, e.tfinger.y))) break;
      pointer_.down(screen, e.tfinger.fingerId, finger_point(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (keys_.drag(key_screen(screen), finger_point(e.tfinger.x, e.tfinger.y))) break;
      pointer_.move(screen, e.tfinger.fingerId, finger_point(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (keys_.release(key_screen(screen), finger_point(e.tfinger.x, e.tfinger.y))) break;
      pointer_.up(screen, e.tfinger.fingerId, finger_point(e.tfinger.x, e.tfinger.y));
      break;
    default:
      break;
  }
}

KeyScreen DesktopWindow::key_screen(const PointerScreen& screen) {
  return {screen.runtime, screen.layout,     screen.full_screen,          screen.close_full_screen,
          screen.record,  &options_.rosters, renderer_->layout_changes(), &inspector_};
}

// The button under the mouse is drawn lighter; a full-screen advert covers every button.
void DesktopWindow::hover(const PointerScreen& screen, Vec2 point) {
  const LaidOutObject* b = screen.full_screen ? nullptr : button_at(screen.layout, point);
  SceneObject* now = b && !b->object->ui.on_click.empty() ? b->object : nullptr;
  if (now == hovered_ && screen.runtime.scene() == hovered_scene_) return;
  hovered_ = now;
  hovered_scene_ = screen.runtime.scene();
  screen.runtime.redraw().request();
}

// After the events of a turn: the keys follow the frame, the system's text input is on while
// the search has the focus (near the field, for an input method's window), and a change of
// what the keys show is drawn.
void DesktopWindow::after_events(const PointerScreen& screen) {
  keys_.follow(key_screen(screen));
  const bool wants_text = keys_.wants_text() || inspector_.open();  // its filter takes typing
  if (wants_text != text_input_) {
    text_input_ = wants_text;
    if (text_input_) {
      const LayoutRect f = renderer_->viewport().to_pixels(
          inspector_.open() ? Inspector::kPanel : keys_.search().view().field);
      SDL_Rect r{int(f.x), int(f.y), int(f.width), int(f.height)};
      SDL_SetTextInputRect(&r);
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  if (keys_.changes() != drawn_key_changes_) screen.runtime.redraw().request();
}

// The CC button lies over the scene and takes the press; a full-screen advert covers it.
bool DesktopWindow::presses_caption_button(Vec2 point) const {
  if (!options_.toggle_captions || full_screen_ || !caption_button_rect().contains(point))
    return false;
  options_.toggle_captions();
  return true;
}

// Pointer positions come in window coordinates, which differ from the drawing's pixels on a
// high-density display; the layout fits both the same way.
Vec2 DesktopWindow::layout_point(float window_x, float window_y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Viewport::fit(w, h).to_layout(window_x, window_y);
}

Vec2 DesktopWindow::finger_point(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return layout_point(x * float(w), y * float(h));
}

}  // namespace toydeck::platform
