// SPDX-License-Identifier: MIT
#include "platform/ads/scripted_ad_client.h"

#include <optional>

#include <gtest/gtest.h>

namespace toydeck::platform {
namespace {

// Checks the ScriptedAdClient, whose loads complete only when the test moves game time with
// advance(), so no case sleeps or polls. A case sets the load delay, asks for a load, advances to
// absolute times in microseconds and reads is_loaded() or on_screen(). Delay and network state are
// taken at the load call, so they must be set before it.
constexpr Micros kSecond = 1'000'000;

struct Timing {
  const char* name;
  std::optional<Micros> load_after;
  Micros asked_at;                // game time of the last advance before the load call
  std::optional<Micros> not_yet;  // an advance at which it must not be loaded yet
  Micros loaded_at;               // the first advance at which it must be loaded
};

// The due time is asked_at plus load_after: asked at 5 s with 1 s to load, the advert is missing
// at 5,999,999 and there at 6,000,000. In the last row it falls due at 10,000, and the next
// frame's advance, at 16,667, picks it up.
const Timing kTimings[] = {
    {"one second", kSecond, 0, kSecond - 1, kSecond},
    {"asked later", kSecond, 5 * kSecond, 6 * kSecond - 1, 6 * kSecond},
    {"at once", 0, 2 * kSecond, std::nullopt, 2 * kSecond},
    {"between two frames", 10'000, 0, 9'999, 16'667},
};

TEST(ScriptedAdClient, LoadCompletesAtTheFirstAdvanceAtOrAfterItsDueTime) {
  for (const Timing& t : kTimings) {
    SCOPED_TRACE(t.name);
    ScriptedAdClient client;
    client.set_load_after(t.load_after);
    client.advance(t.asked_at);
    const AdHandle advert = client.create_interstitial("unit");
    client.load_interstitial(advert, AdRequest{});
    EXPECT_FALSE(client.is_loaded(advert)) << "loads complete in advance, not in the call";
    // A load with no delay is due at the time already reached, so there is no earlier advance to
    // test.
    if (t.not_yet) {
      client.advance(*t.not_yet);
      EXPECT_FALSE(client.is_loaded(advert));
    }
    // In the "at once" row this repeats the time of the first advance, and that must still
    // complete the load.
    client.advance(t.loaded_at);
    EXPECT_TRUE(client.is_loaded(advert));
  }
}

TEST(ScriptedAdClient, NeverMeansNeverEvenAfterTheSettingChanges) {
  ScriptedAdClient client;
  client.set_load_after(std::nullopt);
  const AdHandle advert = client.create_interstitial("unit");
  client.load_interstitial(advert, AdRequest{});
  client.set_load_after(0);  // applies to later loads only
  client.advance(3600 * kSecond);
  EXPECT_FALSE(client.is_loaded(advert));
  client.load_interstitial(advert, AdRequest{});  // already in flight: no second load
  // Had the second call started a new load, it would have taken the zero delay and completed here.
  client.advance(3601 * kSecond);
  EXPECT_FALSE(client.is_loaded(advert));
}

TEST(ScriptedAdClient, NoNetworkFailsTheLoadAndShowsNothing) {
  FixedReachability network(Reachability::NotReachable);
  ScriptedAdClient client(&network);
  const AdHandle banner = client.create_banner("unit", AdSize{}, AdPosition::BottomRight);
  const AdHandle advert = client.create_interstitial("unit");
  client.load_banner(banner, AdRequest{});
  client.load_interstitial(advert, AdRequest{});
  network.set(Reachability::CarrierData);
  client.advance(10 * kSecond);
  EXPECT_FALSE(client.is_loaded(advert));
  client.show_interstitial(advert);
  EXPECT_TRUE(client.on_screen().empty());

  // A failed advert may be asked again once the network is back.
  client.load_interstitial(advert, AdRequest{});
  // Asked at 10 s and expected by 11 s, with the client's default delay, since this case sets
  // none.
  client.advance(11 * kSecond);
  EXPECT_TRUE(client.is_loaded(advert));
}

TEST(ScriptedAdClient, EveryLoadedBannerStaysOnScreenUnderTheShownAdvert) {
  // With a single creative to hand out, the second banner gets the same one again.
  ScriptedAdClient client(nullptr, {{"Belt", "belt advert", "belt.svg"}});
  client.set_load_after(kSecond);
  const AdHandle first = client.create_banner("unit", AdSize{}, AdPosition::BottomRight);
  client.load_banner(first, AdRequest{});
  const AdHandle advert = client.create_interstitial("unit");
  client.load_interstitial(advert, AdRequest{});
  // The first banner and the advert fall due here; the second banner is asked for at 1 s and so
  // falls due at 2 s.
  client.advance(kSecond);
  const AdHandle second = client.create_banner("unit", AdSize{}, AdPosition::BottomRight);
  client.load_banner(second, AdRequest{});
  client.advance(2 * kSecond);
  client.show_interstitial(advert);

  const auto views = client.on_screen();
  ASSERT_EQ(views.size(), 3u);
  // Banners come in the order they were made and loaded, and the full-screen advert comes last, on
  // top. Both banners have the same corner, yet neither replaces the other.
  EXPECT_EQ(views[0].handle, first);
  EXPECT_EQ(views[1].handle, second);
  EXPECT_EQ(views[1].rect, (AdRect{760, 1870, 320, 50}));
  EXPECT_EQ(views[1].creative.text, "belt advert");
  EXPECT_EQ(views[1].creative.picture, "belt.svg");
  EXPECT_EQ(views[2].kind, AdKind::FullScreen);
  EXPECT_TRUE(client.close_full_screen());
  EXPECT_EQ(client.on_screen().size(), 2u);
}

}  // namespace
}  // namespace toydeck::platform
