// SPDX-License-Identifier: MIT
// Frames drawn offscreen and read back pixel by pixel: shapes, text, pictures, sliders,
// adverts, the letterbox, and what a broken picture does.
#include "platform/sdl/snapshot.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/sdl/fonts.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/scene_fixture.h"

namespace toydeck::platform {
namespace {

namespace fs = std::filesystem;

constexpr Color kRed{220, 30, 30, 255};
constexpr Color kGreen{30, 160, 60, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kGrey{200, 200, 200, 255};

// The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row to the next
// in pixels. This holds only for 32-bit surfaces, and the caller must keep x and y inside the
// surface, since nothing is checked here.
Color pixel(SDL_Surface* s, int x, int y) {
  Uint32 value = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  Color c;
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// The pixel under a layout point at the default size, where a layout unit is half a pixel.
Color at(SDL_Surface* s, float x, float y) {
  // The halves are cut to whole pixels: layout point (606, 66) reads pixel (303, 33). It fits only
  // the default output size; tests with another size call pixel() directly.
  return pixel(s, int(x / 2), int(y / 2));
}

// Each colour channel may be off by the tolerance on its own, which leaves room for blending and
// rounding. Alpha is not compared.
bool near(Color a, Color b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// A whole-number weighting in tenths, from 0 for black to 255 for white. kRed gives (660 + 180 +
// 30) / 10 = 87, and a grey gives its own value.
int luminance(Color c) {
  return (c.r * 3 + c.g * 6 + c.b) / 10;
}

::testing::AssertionResult looks(Color got, Color want) {
  if (near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "), want ("
         << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

// The order of the members matters. The folder's path is taken from scratch, which must exist
// first, and members are destroyed in reverse, so the snapshotter goes before the scene, the
// options and the list its reports are written to.
struct Snapshot : ::testing::Test {
  const test_support::ScratchFolder scratch;
  const fs::path folder = scratch.path();
  std::vector<std::string> reports;
  SceneFixture f;
  RendererOptions options;
  std::unique_ptr<Snapshotter> snap;

  void SetUp() override {
    options.content_folder = folder;
    // The callback holds the fixture's address and fills reports, so tests can check both what was
    // reported and how often.
    options.report = [this](const std::string& line) { reports.push_back(line); };
  }
  // The first call creates the snapshotter and later calls reuse it with its caches, so w and h
  // count only the first time. The surface belongs to the snapshotter; callers must not free it.
  SDL_Surface* draw(const std::vector<AdView>& adverts = {}, int w = kSnapshotWidth,
                    int h = kSnapshotHeight) {
    if (!snap) {
      std::string error;
      snap = Snapshotter::create(options, error, w, h);
      // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded
      // here and null returned, which the tests check before they read pixels.
      EXPECT_TRUE(snap) << error;
      if (!snap) return nullptr;
    }
    snap->draw(&f.scene(), adverts);
    return snap->surface();
  }
  // Writes a picture of one colour. A failed ASSERT_EQ leaves only this helper, so the calling
  // test carries on.
  void write_png(const std::string& name, int w, int h, Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, (folder / name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  void write_file(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before a frame asks for it.
    std::ofstream(folder / name) << text;
  }
};

TEST_F(Snapshot, FillsRoundedCornersAndTheBackground) {
  f.filled("Red", box(60, 60, 300, 200), kRed);
  f.filled("Card", box(600, 60, 400, 400), kGreen, 120);
  f.filled("Faint", box(60, 1500, 300, 200), {255, 255, 255, 128});
  SDL_Surface* s = draw();
  ASSERT_TRUE(s);
  const Color background = RendererOptions{}.background;
  EXPECT_TRUE(looks(at(s, 200, 150), kRed));
  EXPECT_TRUE(looks(at(s, 60, 60), kRed)) << "its top-left corner";
  EXPECT_TRUE(looks(at(s, 400, 150), background)) << "right of it";
  EXPECT_TRUE(looks(at(s, 200, 300), background)) << "below it";
  EXPECT_TRUE(looks(at(s, 800, 260), kGreen));
  EXPECT_TRUE(looks(at(s, 606, 260), kGreen)) << "the middle of its left side";
  // The corner's arc has its centre at (720, 180) and a radius of 120. This point is 114 units
  // from the centre both ways, about 161 in a straight line, so it lies outside the arc.
  EXPECT_TRUE(looks(at(s, 606, 66), background)) << "its top-left corner is rounded away";
  EXPECT_TRUE(looks(at(s, 994, 454), background)) << "and its bottom-right one";
  // 80 units from the arc's centre both ways is about 113, just under the radius of 120, so this
  // point must be filled. Together with the point outside, it pins down the size of the arc.
  EXPECT_TRUE(looks(at(s, 640, 100), kGreen)) << "inside the arc";
  // White at alpha 128 covers about half, so red should land between the background and 255. The
  // two bounds rule out a fill that was not drawn and one drawn as opaque.
  const Color half = at(s, 200, 1600);
  EXPECT_GT(half.r, background.r + 60) << "half-transparent white lightens";
  EXPECT_LT(half.r, 230) << "but lets the background through";
}

TEST_F(Snapshot, TextIsDarkCentredAndWrappedInsideItsRect) {
  SceneObject& label = f.filled("Label", box(60, 600, 960, 200), kWhite);
  label.edit_ui().text = "Hello toydeck";
  label.edit_ui().font_size = 80;
  f.filled("Band", box(0, 1000, 1080, 500), kWhite);
  SceneObject& narrow = f.rect("Narrow", box(340, 1000, 400, 500));
  narrow.edit_ui().text = "a long line of words that cannot fit on one line";
  narrow.edit_ui().font_size = 60;
  SDL_Surface* s = draw();
  ASSERT_TRUE(s);

  // The dark pixels of the label: where they are and how dark.
  int left = 10000, right = -1, darkest = 255;
  // The loops cover the label's rect in pixels: x 60 to 1020 is 30 to 510 and y 600 to 800 is 300
  // to 400. If no dark pixel is found, right stays at -1, which stops the test before the
  // meaningless middle is checked.
  for (int x = 30; x < 510; ++x)
    for (int y = 300; y < 400; ++y)
      if (int l = luminance(pixel(s, x, y)); l < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        darkest = std::min(darkest, l);
      }
  EXPECT_LT(darkest, 60) << "text darkens its rect";
  ASSERT_GE(right, 0);
  // The rect's middle is x 540 in layout units, pixel 270. The tolerance allows for letters whose
  // ink does not fill their advance evenly.
  EXPECT_NEAR((left + right) / 2.0, 270, 6) << "centred across";
  EXPECT_TRUE(looks(at(s, 70, 610), kWhite)) << "the rect's corner stays clear";

  // The narrow one, on a white band, wraps: dark pixels on several rows, none beside its rect.
  int rows = 0, beside = 0;
  // The band is 250 pixels high and as wide as the frame, so the background never counts as dark.
  // The narrow rect spans pixels 170 to 370, and dark pixels outside it are text that has spilled
  // over.
  for (int y = 500; y < 750; ++y) {
    bool dark_row = false;
    for (int x = 0; x < 540; ++x) {
      if (luminance(pixel(s, x, y)) >= 128) continue;
      (x < 170 || x >= 370) ? ++beside : dark_row = true;
    }
    // Adds at most one for each row, however many dark pixels it holds, so rows measures the
    // height of the text and not its amount of ink.
    rows += dark_row;
  }
  EXPECT_GT(rows, 60) << "more than one line high";
  EXPECT_EQ(beside, 0);
}

TEST_F(Snapshot, PicturesFitTheirRectKeepingTheirShape) {
  write_png("blue.png", 40, 20, kBlue);
  write_file("sun.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
             "<rect width='10' height='10' fill='#ffcc00'/></svg>");
  f.rect("Wide", box(60, 900, 400, 400)).edit_ui().image = "blue.png";  // 2:1 in a square
  f.rect("Sun", box(600, 900, 200, 200)).edit_ui().image = "sun.svg";
  SDL_Surface* s = draw();
  ASSERT_TRUE(s);
  const Color background = RendererOptions{}.background;
  EXPECT_TRUE(looks(at(s, 260, 1100), kBlue));
  EXPECT_TRUE(looks(at(s, 70, 1100), kBlue)) << "full width";
  // The 40 x 20 picture grows tenfold to 400 x 200 and sits centred in the square, from y 1000 to
  // 1200. At y 920 the background must still show.
  EXPECT_TRUE(looks(at(s, 260, 920), background)) << "not stretched to the square's height";
  EXPECT_TRUE(looks(at(s, 700, 1000), {255, 204, 0, 255}));
  // The message after << is evaluated only when the expectation fails, which is when reports has a
  // first entry to show.
  EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(Snapshot, MissingAndBrokenPicturesAreReportedOnceAndDrawnAsPlaceholders) {
  write_file("broken.png", "not a picture");
  f.rect("Missing", box(100, 100, 300, 300)).edit_ui().image = "nowhere.png";
  f.rect("Broken", box(600, 100, 300, 300)).edit_ui().image = "broken.png";
  f.filled("After", box(100, 600, 300, 300), kRed);
  SDL_Surface* s = draw();
  ASSERT_TRUE(s);
  // The second frame asks for the same two pictures. If a failure were not remembered, there would
  // be four reports instead of two.
  draw();
  // An ASSERT, because the next lines index the list and would read past its end if a report were
  // missing.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("nowhere.png"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("broken.png"), std::string::npos) << reports[1];
  const Color background = RendererOptions{}.background;
  EXPECT_FALSE(looks(at(s, 180, 250), background)) << "a placeholder stands in";
  EXPECT_TRUE(looks(at(s, 250, 750), kRed)) << "the frame goes on";
}

// Scales and radii far past the screen, or not finite at all (an animation or a slider may set
// them while running): a frame draws what the screen shows, in the time of any frame. A scale of
// a million with a radius of a billion once took 30 s and 16.8 GB.
TEST_F(Snapshot, HugeOrNonFiniteGeometryDrawsWhatTheScreenShows) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Vec3 scale;
    float radius;
    bool fills;  // the screen's middle shows the colour
  } cases[] = {{{1e6f, 1e6f, 1}, 1e9f, true},
               {{3e38f, 3e38f, 1}, 3e38f, false},  // the rect overflows to infinity: not drawn
               {{inf, 1, 1}, 10, false},
               {{std::nanf(""), 1, 1}, std::nanf(""), false},
               {{1, 1, 1}, inf, true}};
  for (const Case& c : cases) {
    // A scene and a renderer for each case, so that nothing cached or laid out for one scale is
    // carried over to the next.
    SceneFixture scene;
    SceneObject& label = scene.rect("Label", box(500, 900, 80, 120));  // drawn first, under it
    label.edit_ui().text = "a label";
    label.set_local_scale(c.scale);
    SceneObject& o = scene.filled("Huge", box(500, 900, 80, 120), kGreen, c.radius);
    o.set_local_scale(c.scale);
    std::string error;
    auto snapshotter = Snapshotter::create(options, error);
    ASSERT_TRUE(snapshotter) << error;
    snapshotter->draw(&scene.scene(), {});
    // The point is the middle of the layout and also of the 80 x 120 rect at (500, 900), so the
    // case with scale 1 covers it too. For the cases that do not fill, it must not be green.
    EXPECT_EQ(looks(at(snapshotter->surface(), 540, 960), kGreen), c.fills) << c.scale.x;
  }
}

// A picture's declared size is read before it is decoded: a PNG header claiming 30000 x 30000
// pixels is refused with a message; an SVG declaring 20000 x 20000 is drawn at the size shown.
TEST_F(Snapshot, PicturesDeclaringHugeSizesCostWhatIsShown) {
  // The length is given because the bytes contain zeros; without it the string would end at the
  // first one.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 29);
  // Only zeros follow the header, so there is no picture to decode and the refusal has to come
  // from the declared size.
  write_file("huge.png", png + std::string(64, '\0'));
  write_file("huge.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' width='20000' height='20000'>"
             "<rect width='20000' height='20000' fill='#0000ff'/></svg>");
  f.rect("Png", box(100, 100, 300, 300)).edit_ui().image = "huge.png";
  f.rect("Svg", box(600, 100, 300, 300)).edit_ui().image = "huge.svg";
  SDL_Surface* s = draw();
  ASSERT_TRUE(s);
  EXPECT_TRUE(looks(at(s, 750, 250), kBlue));
  // Just one report: the PNG's. The SVG declares a huge size as well but must be drawn without
  // complaint.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(
      reports[0].find("huge.png: it declares 30000 x 30000 pixels, more than a picture may have"),
      std::string::npos)
      << reports[0];
}

TEST_F(Snapshot, SliderKnobSitsAtItsValue) {
  Slider& slider = f.slider("Slider", box(60, 1300, 960, 120), 0, 1, 0.75f);
  SceneObject& o = f.object("Slider");
  o.edit_ui().track_color = {100, 100, 250, 255};
  o.edit_ui().knob_color = kWhite;
  // The knob's radius is 60: the track runs from x 120 to 960, the knob is at 750.
  SDL_Surface* s = draw();
  ASSERT_TRUE(s);
  const Color track = o.ui.track_color;
  // The track is 840 units long, so a value of 0.75 puts the knob at 120 + 0.75 * 840 = 750. Of
  // the other two points, 900 lies beyond the knob and 300 before it.
  EXPECT_TRUE(looks(at(s, 750, 1360), kWhite)) << "the knob";
  EXPECT_TRUE(looks(at(s, 900, 1360), track)) << "the track above the value";
  const Color below = at(s, 300, 1360);
  EXPECT_FALSE(near(below, track)) << "the part below the value is darker";
  EXPECT_LT(luminance(below), luminance(track));
  slider.set_value(0);
  s = draw();
  EXPECT_TRUE(looks(at(s, 120, 1360), kWhite)) << "moved to the start";
  // With the value at 0 the old place of the knob lies above the value, so it must show the plain
  // track colour with nothing left of the knob.
  EXPECT_TRUE(looks(at(s, 750, 1360), track));
}

TEST_F(Snapshot, PressedButtonIsDrawnDarker) {
  SceneObject& b = f.filled("Button", box(100, 100, 400, 200), kGrey);
  b.edit_ui().is_button = true;
  std::string error;
  // Created here because the fixture's draw() has no way to pass a pressed button.
  snap = Snapshotter::create(options, error);
  ASSERT_TRUE(snap) << error;
  snap->draw(&f.scene(), {}, &b);
  const Color pressed = at(snap->surface(), 300, 200);
  // kGrey has a luminance of 200, so the pressed fill must come out below 170, a difference too
  // large to be rounding.
  EXPECT_LT(luminance(pressed), luminance(kGrey) - 30);
  snap->draw(&f.scene(), {});
  // The same renderer without a pressed button must go back to the plain colour, so the darkening
  // belongs to the frame and not to the object.
  EXPECT_TRUE(looks(at(snap->surface(), 300, 200), kGrey));
}

TEST_F(Snapshot, AdvertsAreDrawnOverTheScene) {
  f.filled("Everything", box(0, 0, 1080, 1920), kRed);
  const AdView banner{AdKind::Banner, 0, {760, 1870, 320, 50}, std::nullopt, {"", "Play", ""}};
  SDL_Surface* s = draw({banner});
  ASSERT_TRUE(s);
  EXPECT_FALSE(looks(at(s, 900, 1895), kRed)) << "the banner";
  // The banner starts at x 760, so x 700 at the same height must still show the scene.
  EXPECT_TRUE(looks(at(s, 700, 1895), kRed)) << "beside it";

  const AdView full{AdKind::FullScreen, 1, kFullScreenRect, kCloseRect, {"", "Play the belt", ""}};
  s = draw({banner, full});
  EXPECT_TRUE(looks(at(s, 100, 1000), {250, 250, 252, 255})) << "the app is covered";
  const float cx = kCloseRect.x + kCloseRect.width / 2.0f,
              cy = kCloseRect.y + kCloseRect.height / 2.0f;
  // 0.35 of the height below the middle is inside the control but clear of the cross, so it shows
  // the dark ground. The middle itself, where the strokes meet, is light.
  EXPECT_LT(luminance(at(s, cx, cy + kCloseRect.height * 0.35f)), 80) << "the close control";
  EXPECT_GT(luminance(at(s, cx, cy)), 200) << "its cross";
}

TEST_F(Snapshot, ASteadyFrameRendersNoTextAndLoadsNoPicture) {
  write_png("blue.png", 8, 8, kBlue);
  f.filled("Label", box(60, 600, 960, 200), kWhite).edit_ui().text = "steady";
  f.rect("Picture", box(60, 900, 200, 200)).edit_ui().image = "blue.png";
  const AdView banner{AdKind::Banner, 0, {760, 1870, 320, 50}, std::nullopt, {"", "Play", ""}};
  ASSERT_TRUE(draw({banner}));
  const std::size_t texts = snap->renderer().text_renders();
  const std::size_t pictures = snap->renderer().picture_loads();
  // Without this, a counter that never moved would pass the comparison after the loop.
  EXPECT_GT(texts, 0u);
  // The counters are read after the first frame, which has to render and load everything once. A
  // cache that dropped entries still in use would make them rise during these frames.
  for (int i = 0; i < 200; ++i) draw({banner});  // past the caches' clean-ups
  EXPECT_EQ(snap->renderer().text_renders(), texts);
  EXPECT_EQ(snap->renderer().picture_loads(), pictures);
}

TEST_F(Snapshot, LetterboxesAnOutputOfAnotherShape) {
  f.filled("Everything", box(0, 0, 1080, 1920), kRed);
  // The layout is 1080 x 1920, so a height of 960 gives a width of 960 * 1080 / 1920 = 540 and
  // bars of (640 - 540) / 2 = 50. The scene covers x 50 to 590: pixels 20 and 620 are in the bars,
  // 60 and 580 just inside the scene.
  SDL_Surface* s = draw({}, 640, 960);  // 540 wide at this height: 50 pixels each side
  ASSERT_TRUE(s);
  const Color border = RendererOptions{}.border;
  EXPECT_TRUE(looks(pixel(s, 20, 480), border));
  EXPECT_TRUE(looks(pixel(s, 620, 480), border));
  EXPECT_TRUE(looks(pixel(s, 60, 480), kRed));
  EXPECT_TRUE(looks(pixel(s, 580, 480), kRed));
}

TEST_F(Snapshot, SavesAPngWithNoDisplay) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  f.filled("Red", box(0, 0, 540, 960), kRed);
  const fs::path png = folder / "frame.png";
  std::string error;
  ASSERT_TRUE(save_snapshot(f.scene(), {}, folder, png, error)) << error;
  SDL_Surface* back = IMG_Load(png.c_str());
  ASSERT_TRUE(back) << IMG_GetError();
  // The loader picks the surface's format from the file, while pixel() needs four bytes to a
  // pixel, so the picture is converted before it is read.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(back);
  EXPECT_EQ(argb->w, kSnapshotWidth);
  EXPECT_EQ(argb->h, kSnapshotHeight);
  EXPECT_TRUE(looks(pixel(argb, 100, 100), kRed));
  SDL_FreeSurface(argb);

  // The folder "no" does not exist, so the file cannot be created. The call must return false and
  // name the path in its message.
  EXPECT_FALSE(save_snapshot(f.scene(), {}, folder, folder / "no" / "such.png", error));
  EXPECT_NE(error.find("such.png"), std::string::npos) << error;
}

// The file is written fast, not exactly as SDL_image would, so it is read back whole: every
// pixel of a frame with text, rounded and translucent fills is as drawn.
TEST_F(Snapshot, ThePngHoldsEveryPixelAsDrawn) {
  f.filled("Panel", box(40, 40, 1000, 1800), {30, 60, 200, 255}, 40);
  f.filled("Panel/Glass", box(100, 300, 700, 500), {250, 250, 250, 120}, 24);
  f.rect("Panel/Label", box(100, 900, 800, 200)).edit_ui().text = "Every pixel, as drawn";
  SDL_Surface* drawn = draw();
  ASSERT_TRUE(drawn);
  const fs::path png = folder / "whole.png";
  std::string error;
  // Saves the frame already drawn on this snapshotter, so the file and the surface it is compared
  // with come from the same drawing.
  ASSERT_TRUE(snap->save(png, error)) << error;
  SDL_Surface* back = IMG_Load(png.c_str());
  ASSERT_TRUE(back) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(back);
  // The sizes must agree before the rows are compared, because the loop takes its height and width
  // from the drawn surface and reads as much from the loaded one.
  ASSERT_EQ(argb->w, drawn->w);
  ASSERT_EQ(argb->h, drawn->h);
  int differing_rows = 0;
  // Rows are compared one at a time because the two surfaces may have different pitches. Each row
  // that differs adds one, so a failure also tells how much of the picture is wrong.
  for (int y = 0; y < drawn->h; ++y)
    differing_rows += std::memcmp(static_cast<const char*>(argb->pixels) + y * argb->pitch,
                                  static_cast<const char*>(drawn->pixels) + y * drawn->pitch,
                                  std::size_t(drawn->w) * 4) != 0;
  SDL_FreeSurface(argb);
  EXPECT_EQ(differing_rows, 0);
}

TEST(Fonts, AMissingFontSaysWhereItLookedAndWhatToInstall) {
  std::string error;
  // Opening fails with null and no exception, and the message has to be enough to act on: the full
  // path that was tried and the package that supplies the font.
  EXPECT_EQ(Fonts::open("/no/fonts/here", error), nullptr);
  EXPECT_NE(error.find("/no/fonts/here/DejaVuSans.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

}  // namespace
}  // namespace toydeck::platform
