// SPDX-License-Identifier: MIT
// What a person sees while playing, through the real executable: where cards are drawn (the
// `locate` command and the snapshot's pixels).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using toydeck::test_support::run_toydeck;
using toydeck::test_support::RunResult;
using toydeck::test_support::ScratchFolder;

struct Point {
  int x = 0, y = 0;
};

// The `locate NAME X Y` lines a run printed.
std::map<std::string, Point> located(const std::string& out) {
  std::map<std::string, Point> at;
  std::istringstream lines(out);
  for (std::string word, name; lines >> word;) {
    if (word != "locate") continue;
    Point p;
    lines >> name >> p.x >> p.y;
    at[name] = p;
  }
  return at;
}

// How much of the 24x24 pixel square around `p` has the colour `rgb` (within a little).
double share_of_colour(SDL_Surface* s, Point p, std::uint32_t rgb) {
  const int want[3] = {int(rgb >> 16), int(rgb >> 8 & 255), int(rgb & 255)};
  int hits = 0, all = 0;
  for (int y = p.y - 12; y < p.y + 12; ++y)
    for (int x = p.x - 12; x < p.x + 12; ++x, ++all) {
      const auto* px = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      Uint8 r, g, b;
      SDL_GetRGB(*reinterpret_cast<const Uint32*>(px), s->format, &r, &g, &b);
      hits +=
          std::abs(r - want[0]) < 12 && std::abs(g - want[1]) < 12 && std::abs(b - want[2]) < 12;
    }
  return double(hits) / all;
}

struct TwoCards {
  const char* name;
  const char* script;  // puts `first` in, then `second`; then `locate`s both and snapshots
  const char* first;
  const char* second;
  std::uint32_t face;  // both cards' kind colour
};

// T01.02 and T14.02 hold the same place in their blocks, V01 and V09 on the gun's roster's
// eight-place cycle: a place taken from the roster would put one over the other.
const TwoCards two_cards[] = {
    {"Belt",
     "scene Belt\nclick Open_Deck_Button\nwait 0.1\nclick T01.02_Pick\nwait 0.1\n"
     "click Belt/Deck/OpenDeck/Pages/T01_Page/Title\nwait 0.1\nclick T14_Tab\nwait 0.1\n"
     "click T14.02_Pick\nwait 0.1\nclick Close_Deck_Button\nwait 0.3\n",
     "T01.02_Card", "T14.02_Card", 0x7a42c8},
    {"Gun", "scene Gun\nclick V01_Pick\nwait 0.1\nclick V09_Pick\nwait 0.1\n", "V01_Card",
     "V09_Card", 0x2b62c9},
};

void PrintTo(const TwoCards& c, std::ostream* os) {
  *os << c.name;
}

class CardsInSight : public ::testing::TestWithParam<TwoCards> {};

TEST_P(CardsInSight, TwoCardsPutInOneAfterTheOtherAreBothDrawnInPlacesOfTheirOwn) {
  const TwoCards& c = GetParam();
  const ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  const fs::path png = dir / "cards.png";
  std::ofstream(dir / "script.txt") << c.script << "locate " << c.first << "\nlocate " << c.second
                                    << "\nsnapshot " << png.string() << "\n";
  RunResult r = run_toydeck("run " + (dir / "script.txt").string());
  ASSERT_EQ(r.exit_code, 0) << r.err;

  auto at = located(r.out);
  ASSERT_TRUE(at.count(c.first) && at.count(c.second)) << r.out;
  const Point a = at[c.first], b = at[c.second];
  EXPECT_GE(std::abs(a.x - b.x) + std::abs(a.y - b.y), 50) << "drawn in one place";
  EXPECT_LT(a.x, b.x) << "the first card in comes first";

  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(png.c_str()),
                                                              SDL_FreeSurface);
  ASSERT_TRUE(loaded) << IMG_GetError();
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  for (Point p : {a, b})
    EXPECT_GT(share_of_colour(shot.get(), p, c.face), 0.3) << p.x << " " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Devices, CardsInSight, ::testing::ValuesIn(two_cards),
                         [](const auto& info) { return std::string(info.param.name); });

// The gun demo fires V01 (a hero) and V03 (a final attack) with FIRE! in frame 50: each phrase
// is on the strip from the frame its clip starts to the last frame before it ends, and the two
// that sound together (V01's line and V03's call) are shown together.
TEST(CaptionStrip, ShowsTheGunDemosPhrasesWhileTheirClipsPlay) {
  const ScratchFolder scratch;
  const fs::path file = scratch / "captions.tsv";
  RunResult r =
      run_toydeck("run " + std::string(DEMO_DIR) + "/gun.txt --captions " + file.string());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::ifstream in(file);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(),
            "68\t134\tgun/HeroCall.wav\tHero, lock on!\n"                       // 0.3 s after FIRE!
            "140\t207\tgun/V01_Sound.wav\tAstra Marshal!\n"                     // 1.5 s
            "188\t269\tgun/FinalAttackCall.wav\tFinal attack, fire!\n"          // 2.3 s, over it
            "290\t409\tgun/V01_DJ.wav\tAstra Marshal! Full charge finale!\n");  // 4.0 s
}

// COMBINE! pressed before the parts are all there, then again 3.9 s later with all five: the
// banner stays its full 4 s from the real combination (an earlier press never cuts it short),
// and the combination is heard, with the parts before it.
TEST(Combinations, TheBannerStaysItsTimeAndTheCombinationIsHeard) {
  const ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  std::ofstream(dir / "script.txt")
      << "scene Combinations\nclick Combine_Button\nwait 1\n"
         "click Add_H_Button\nclick Add_C_Button\nclick Add_J_Button\nclick Add_L_Button\n"
         "click Add_P_Button\nwait 2.9\nclick Combine_Button\n"
         "wait 3.9\nlocate Combinations/Maximum/Stage/Trelk/Banner\n"  // 7.8 s: 3.9 s on
         "wait 0.2\n";
  RunResult r = run_toydeck("run " + (dir / "script.txt").string() + " --captions " +
                            (dir / "captions.tsv").string());
  EXPECT_EQ(r.exit_code, 0) << r.err;  // a banner already gone is "not drawn": exit code 2
  EXPECT_NE(r.out.find("locate Combinations/Maximum/Stage/Trelk/Banner"), std::string::npos);

  std::ifstream in(dir / "captions.tsv");
  std::vector<std::string> said;
  for (std::string line; std::getline(in, line);) said.push_back(line.substr(line.rfind('\t') + 1));
  EXPECT_EQ(said, (std::vector<std::string>{"Helm, lock!", "Core, power up!", "Jets, ignite!",
                                            "Legs, stand!", "Blade, ready!", "Trelk Maximum!",
                                            "Maximum sword!"}));
}

}  // namespace
