// SPDX-License-Identifier: MIT
// The banner and the full-screen advert: when they are requested, with what, and when the
// full-screen one is shown.
#include <optional>

#include "shell/adverts.h"
#include "tests/shell/shell_fixture.h"

namespace toydeck::shell {
namespace {

class Adverts : public ShellTest {
 protected:
  // "op@frame" of every advertising-client call.
  std::vector<std::string> ad_calls() const {
    std::vector<std::string> out;
    for (const TraceEvent* e : trace.of("ad"))
      out.push_back(e->data["op"].get<std::string>() + "@" + std::to_string(e->frame));
    return out;
  }
  const TraceEvent* first_ad(const std::string& op) const {
    for (const TraceEvent* e : trace.of("ad"))
      if (e->data["op"] == op) return e;
    return nullptr;
  }
};

TEST_F(Adverts, BannerIsRequestedOnceFiveSecondsAfterTheFirstFrame) {
  SceneBuilder b(runtime);
  b.add<Ads_Banner>("Adverts");
  b.install();  // first frame: frame 0
  run_until(299);
  EXPECT_TRUE(ad_calls().empty());
  run_until(900);
  EXPECT_EQ(ad_calls(), (std::vector<std::string>{"create_banner@300", "load_banner@300"}));
  const TraceEvent* created = first_ad("create_banner");
  EXPECT_EQ(created->data["unit"], "banner-unit");
  EXPECT_EQ(created->data["size"], "320x50");
  EXPECT_EQ(created->data["position"], "bottom-right");
  EXPECT_EQ(ads.calls[1], (FakeAdClient::Call{"load_banner", ads.calls[0].handle}));
}

struct FullScreenCase {
  const char* name;
  std::optional<std::int64_t> loaded_in_frame;  // of the first advert; nullopt: never
  std::optional<std::int64_t> request_again_in_frame;
  bool shown;  // in frame 180, 3 s after the first frame
};
void PrintTo(const FullScreenCase& c, std::ostream* os) {
  *os << c.name;
}

const FullScreenCase kFullScreenCases[] = {
    {"LoadedInOneSecondShownAtThree", 60, std::nullopt, true},
    {"LoadedAtThreeAndAHalfNotShown", 210, std::nullopt, false},
    {"NeverLoadedNotShown", std::nullopt, std::nullopt, false},
    {"ALaterRequestDropsTheLoadedOne", 30, 60, false},
};

class FullScreen : public Adverts, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreen, IsShownAtThreeSecondsOnlyIfLoadedByThen) {
  const FullScreenCase& c = GetParam();
  SceneBuilder b(runtime);
  auto& advert = b.add<Ads_Interstitial>("Adverts");
  b.install();
  for (std::int64_t frame = 0; frame <= 600; ++frame) {
    if (frame == c.loaded_in_frame) ads.loaded.insert(0);
    if (frame == c.request_again_in_frame) press(advert, "RequestInterstitial");
    run_until(frame);
  }
  std::vector<std::string> expected{"create_interstitial@0", "load_interstitial@0"};
  if (c.request_again_in_frame) {
    const std::string at = "@" + std::to_string(*c.request_again_in_frame);
    expected.insert(expected.end(), {"create_interstitial" + at, "load_interstitial" + at});
  }
  expected.push_back("is_loaded@180");
  if (c.shown) expected.push_back("show_interstitial@180");
  EXPECT_EQ(ad_calls(), expected);
  EXPECT_EQ(first_ad("create_interstitial")->data["unit"], "full-screen-unit");
  // Every call concerns the advert held at that moment.
  EXPECT_EQ(ads.calls.back().handle, c.request_again_in_frame ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Shell, FullScreen, ::testing::ValuesIn(kFullScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Adverts, EnteringTheSceneAgainRequestsBothAgain) {
  runtime.add_scene("Shop", scene_with({"Ads_Banner", "Ads_Interstitial"}));
  runtime.load_scene("Shop");  // first frame in frame 1
  run_until(0);
  ads.loaded = {0, 2};  // both full-screen adverts load at once
  run_until(399);
  runtime.load_scene("Shop");  // first frame in frame 401
  run_until(800);
  // Only requests and shows: nothing of the first visit is hidden or removed.
  EXPECT_EQ(ad_calls(), (std::vector<std::string>{
                            "create_interstitial@1", "load_interstitial@1", "is_loaded@181",
                            "show_interstitial@181", "create_banner@301", "load_banner@301",
                            "create_interstitial@401", "load_interstitial@401", "is_loaded@581",
                            "show_interstitial@581", "create_banner@701", "load_banner@701"}));
}

TEST_F(Adverts, WithoutANetworkNothingIsShownAndNothingReported) {
  network.set(Reachability::NotReachable);  // and so no advert ever loads
  SceneBuilder b(runtime);
  b.add<Ads_Banner>("Adverts");
  b.add<Ads_Interstitial>("Adverts");
  b.install();
  run_until(600);
  EXPECT_EQ(first_ad("show_interstitial"), nullptr);
  EXPECT_NE(first_ad("load_banner"), nullptr);
  EXPECT_TRUE(trace.of("log").empty());
  EXPECT_TRUE(trace.of("error").empty());
}

}  // namespace
}  // namespace toydeck::shell
