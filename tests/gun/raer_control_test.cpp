// SPDX-License-Identifier: MIT
// The gun's reader reset: 188 deactivations, readers then controls, V73 before V72, with no test
// first; an empty entry stops it there.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/gun/gun_scene.h"

namespace toydeck::gun {
namespace {

// "V01".."V94" with V73 before V72.
std::vector<std::string> reset_codes() {
  std::vector<std::string> codes;
  for (int n = 1; n <= 94; ++n) codes.push_back((n < 10 ? "V0" : "V") + std::to_string(n));
  // Index 71 holds V72 and index 72 holds V73, so the order becomes V71, V73, V72, V74.
  std::swap(codes[71], codes[72]);
  return codes;
}

using ReaderReset = GunScene;

TEST_F(ReaderReset, ClearsEveryReaderThenEveryControlEachCall) {
  build({"V01"});
  // Buttons are built inactive, so this one is switched on to show below that the reset leaves it
  // alone.
  object("Active_Shoot_Button").set_active(true);
  std::vector<std::string> expected;
  for (const char* suffix : {"_Raer", "_Control"})
    for (const std::string& code : reset_codes()) expected.push_back(code + suffix);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Removes the button's activation and the previous round's events, so each round is compared
    // with exactly 2 x 94 = 188 names.
    trace.clear();
    call(*reset, "DriverRaerControl");
    std::vector<std::string> cleared;
    for (const TraceEvent* e : trace.of("set_active")) {
      EXPECT_EQ(e->data["value"], false);
      cleared.push_back(e->obj().substr(e->obj().rfind('/') + 1));
    }
    EXPECT_EQ(cleared, expected);  // the second call clears the cleared flags again
    for (const std::string& name : expected) EXPECT_FALSE(object(name).active_self()) << name;
  }
  EXPECT_TRUE(card("V01").active_self());
  EXPECT_TRUE(object("Active_Shoot_Button").active_self());
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(ReaderReset, EmptyReaderStopsTheResetAtItsEntry) {
  build({}, {"V72_Raer"});
  call(*reset, "DriverRaerControl");
  for (const std::string& code : reset_codes()) {
    if (code == "V72") continue;
    // Comparing text works because the codes are padded to one length: "V05" sorts before "V71".
    // V73 is named apart because it is reset ahead of V72 although it sorts after it.
    const bool before_v72 = code <= "V71" || code == "V73";
    EXPECT_EQ(object(code + "_Raer").active_self(), !before_v72) << code;
    EXPECT_TRUE(object(code + "_Control").active_self()) << code;
  }
  // V01 to V71 make 71 deactivations and V73 one more. The empty V72 entry then ends the run
  // before V74 and before the first control.
  EXPECT_EQ(trace.of("set_active").size(), 72u);
  EXPECT_EQ(
      errors(),
      std::vector<std::string>{
          "VeylanRaerControl.readers[V72] is empty (in VeylanRaerControl.DriverRaerControl)@0"});
}

}  // namespace
}  // namespace toydeck::gun
