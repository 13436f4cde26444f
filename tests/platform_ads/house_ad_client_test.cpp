// SPDX-License-Identifier: MIT
#include "platform/ads/house_ad_client.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

namespace toydeck::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Drives a HouseAdClient through its public calls and checks which adverts are loaded and which
// are on screen. Each case makes a handle, asks for its load, and then polls until a worker has
// finished it or waits past the load time to see that nothing came. Loads finish outside the load
// call, so a positive result has to be polled for. Load times here are real milliseconds, but the
// cap case swaps the client's clock for a variable it moves by hand.
const std::filesystem::path kCreatives = std::filesystem::path(TOYDECK_ADS_DIR) / "creatives.yaml";

HouseAdOptions options(std::chrono::milliseconds load_time,
                       ReachabilityProvider* reachability = nullptr) {
  // With a null provider loads go ahead, so only the no-network case has to pass one.
  return {kCreatives, load_time, reachability};
}

// Polls from this (the frame) thread, as the app's frame loop would, until `done` or `limit`.
template <typename Done>
bool poll_until(Done done, Clock::duration limit = 5s) {
  const auto give_up = Clock::now() + limit;
  while (!done()) {
    // The limit is looked at only after done() has said no, so a condition that already holds
    // passes whatever the limit.
    if (Clock::now() > give_up) return false;
    run_inline_workers();  // the frame loop's turn, for a worker without a thread
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(HouseAdClient, FullScreenAdvertLoadsOnTheWorkerAfterItsLoadTime) {
  // The 300 ms load time sits well above the 100 ms allowed to the call below, so a call that
  // waited for its load would be caught.
  HouseAdClient client(options(300ms));
  const AdHandle advert = client.create_interstitial("unit");
  EXPECT_FALSE(client.is_loaded(advert));

  const auto asked = Clock::now();
  client.load_interstitial(advert, AdRequest{});
  const auto returned = Clock::now();
  EXPECT_LT(returned - asked, 100ms) << "the load call must not wait for the load";
  EXPECT_FALSE(client.is_loaded(advert));

  ASSERT_TRUE(poll_until([&] { return client.is_loaded(advert); }));
  // The clock was read before the call, so the whole load time lies inside this span; the polling
  // sleeps can only lengthen it.
  EXPECT_GE(Clock::now() - asked, 300ms);
  EXPECT_TRUE(client.on_screen().empty()) << "loaded is not shown";
}

TEST(HouseAdClient, LoadedBannerShowsItselfBottomRightAtTheStandardSize) {
  HouseAdClient client(options(50ms));
  const AdHandle banner = client.create_banner("unit", AdSize{}, AdPosition::BottomRight);
  EXPECT_TRUE(client.on_screen().empty()) << "created is not on screen";
  client.load_banner(banner, AdRequest{});

  // A banner has no show call: finishing its load is what puts it on screen, so the view list is
  // polled.
  ASSERT_TRUE(poll_until([&] { return !client.on_screen().empty(); }));
  const auto views = client.on_screen();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].kind, AdKind::Banner);
  EXPECT_EQ(views[0].handle, banner);
  // The screen is 1080 by 1920 and an empty AdSize gives 320 by 50, so the corner banner starts at
  // x 760, y 1870.
  EXPECT_EQ(views[0].rect, (AdRect{1080 - 320, 1920 - 50, 320, 50}));
  EXPECT_FALSE(views[0].close.has_value());
  EXPECT_EQ(views[0].creative.scene, "Belt");
  EXPECT_TRUE(std::filesystem::is_regular_file(views[0].creative.picture));
}

TEST(HouseAdClient, ShownFullScreenAdvertCoversTheAppUntilClosed) {
  HouseAdClient client(options(10ms));
  const AdHandle banner = client.create_banner("unit", AdSize{}, AdPosition::BottomRight);
  client.load_banner(banner, AdRequest{});
  const AdHandle advert = client.create_interstitial("unit");
  client.show_interstitial(advert);  // not loaded yet: nothing to show
  client.load_interstitial(advert, AdRequest{});
  // The banner was asked for first and the worker loads in order, so once the advert is loaded the
  // banner is up too, and the view count below needs no poll of its own.
  ASSERT_TRUE(poll_until([&] { return client.is_loaded(advert); }));
  // Loaded but not shown leaves nothing to close, hence false; the same call returns true once the
  // advert is up.
  EXPECT_FALSE(client.close_full_screen());

  client.show_interstitial(advert);
  auto views = client.on_screen();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views.back().kind, AdKind::FullScreen) << "drawn over the banner";
  EXPECT_EQ(views.back().handle, advert);
  EXPECT_EQ(views.back().rect, (AdRect{0, 0, 1080, 1920}));
  EXPECT_EQ(views.back().close, kCloseRect);
  // The banner's load came first and took "Belt", so this depends on the order of the two load
  // calls.
  EXPECT_EQ(views.back().creative.scene, "Gun") << "the next creative in turn";

  EXPECT_TRUE(client.close_full_screen());
  views = client.on_screen();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].kind, AdKind::Banner);
  // Closing used the advert up, so showing it again without a new load leaves just the banner.
  client.show_interstitial(advert);
  EXPECT_EQ(client.on_screen().size(), 1u) << "a full-screen advert is shown once";
}

TEST(HouseAdClient, NoNetworkAtTheLoadCallFailsItForGood) {
  // Declared before the client, which gets a pointer to it, so that it is destroyed after the
  // client.
  FixedReachability network(Reachability::NotReachable);
  HouseAdClient client(options(10ms, &network));
  const AdHandle banner = client.create_banner("unit", AdSize{}, AdPosition::BottomRight);
  const AdHandle advert = client.create_interstitial("unit");
  client.load_banner(banner, AdRequest{});
  client.load_interstitial(advert, AdRequest{});
  network.set(Reachability::LocalAreaNetwork);  // too late for those loads

  // Ten times the load time: a load that was merely delayed, or retried when the network returned,
  // would have finished by now.
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(client.is_loaded(advert));
  client.show_interstitial(advert);
  EXPECT_TRUE(client.on_screen().empty());
}

TEST(HouseAdClient, WithoutCreativesLoadsFailQuietly) {
  HouseAdClient client({"/nonexistent/creatives.yaml", 10ms, nullptr});
  const AdHandle banner = client.create_banner("unit", AdSize{}, AdPosition::BottomRight);
  const AdHandle advert = client.create_interstitial("unit");
  client.load_banner(banner, AdRequest{});
  client.load_interstitial(advert, AdRequest{});
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(client.is_loaded(advert));
  EXPECT_TRUE(client.on_screen().empty());
}

TEST(HouseAdClient, UnknownHandlesAreIgnored) {
  HouseAdClient client(options(10ms));
  const AdHandle banner = client.create_banner("unit", AdSize{}, AdPosition::BottomRight);
  client.load_interstitial(banner, AdRequest{});  // a banner is no full-screen advert
  // Only one handle has been made, so -1 and 7 stand for a number below the range and one beyond
  // it.
  client.load_banner(-1, AdRequest{});
  client.load_banner(7, AdRequest{});
  EXPECT_FALSE(client.is_loaded(banner));
  EXPECT_FALSE(client.is_loaded(-1));
  client.show_interstitial(banner);
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(client.on_screen().empty());
}

TEST(HouseAdClient, DestroyingItWithLoadsInFlightDoesNotWaitForThem) {
  const auto start = Clock::now();
  {
    // The inner scope puts the destructor inside the measured time: waiting for either 10 s load
    // would break the 1 s bound.
    HouseAdClient client(options(10s));
    client.load_banner(client.create_banner("unit", AdSize{}, AdPosition::BottomRight),
                       AdRequest{});
    client.load_interstitial(client.create_interstitial("unit"), AdRequest{});
  }
  EXPECT_LT(Clock::now() - start, 1s);
}

// Loads completing on the worker while the frame thread keeps adding adverts and reading what is
// on screen: the case for the race detector.
TEST(HouseAdClient, ManyLoadsCompleteWhileTheFrameThreadAddsMore) {
  constexpr int kBanners = 300;
  HouseAdClient client(options(0ms));
  for (int i = 0; i < kBanners; ++i) {
    client.load_banner(client.create_banner("unit", AdSize{}, AdPosition::Top), AdRequest{});
    (void)client.on_screen();
  }
  // Banners pile up rather than replace each other, so the count ends at exactly 300; a lost load
  // would keep it lower until the poll gives up.
  ASSERT_TRUE(poll_until([&] { return client.on_screen().size() == kBanners; }));
}

// Full-screen adverts are served at most once in the cap time, as an advertising service caps
// them; a menu visit in between asks and finds nothing. Banners are never capped.
TEST(HouseAdClient, ServesOneFullScreenAdvertInItsCapTime) {
  // The client's clock reads this variable by reference, so it must outlive the client, and each
  // step below moves the client's time.
  auto now = Clock::now();
  HouseAdOptions capped = options(0ms);
  capped.full_screen_every = 180s;
  capped.now = [&] { return now; };
  HouseAdClient client(capped);
  auto visit = [&] {  // each visit of the menu makes and loads its own full-screen advert
    const AdHandle advert = client.create_interstitial("unit");
    client.load_interstitial(advert, AdRequest{});
    return advert;
  };
  const AdHandle first = visit();
  ASSERT_TRUE(poll_until([&] { return client.is_loaded(first); }));

  // One second short of the 180 s cap. The variable stood still during the first load, so the cap
  // counts from the same moment whether it starts at the request or at the load.
  now += 179s;
  const AdHandle too_soon = visit();
  const AdHandle banner = client.create_banner("unit", AdSize{}, AdPosition::Bottom);
  client.load_banner(banner, AdRequest{});
  // 179 s + 1 s = 180 s: a request exactly at the cap time is already served.
  now += 1s;
  const AdHandle after_the_cap = visit();
  // The worker loads in order: had the capped advert been queued, it would be loaded by now.
  ASSERT_TRUE(poll_until([&] { return client.is_loaded(after_the_cap); }));
  // The cap is applied at the load call, so the refused advert stays unloaded even though the cap
  // has since run out.
  EXPECT_FALSE(client.is_loaded(too_soon));
  EXPECT_EQ(client.on_screen().size(), 1u) << "the banner loads whatever the cap";
}

}  // namespace
}  // namespace toydeck::platform
