// SPDX-License-Identifier: MIT
// Numbers as scene files write them: whole numbers, decimals and expressions read to the same
// double, the sign of zero kept, and what is not a number refused with why.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene_file/values.h"

namespace toydeck::scene_file {
namespace {

TEST(Number, ReadsWholeNumbersDecimalsAndExpressionsAlike) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"0", 0},
      {"540", 540},
      {"-30", -30},
      {"007", 7},
      {"+5", 5},
      {"1.5", 1.5},
      {"1e3", 1000},
      {"2 * (3 + 4)", 14},
      {" 12", 12},
      {"-(1 + 2)", -3},
      {"123456789012345", 123456789012345.0},          // the longest read digit by digit
      {"1234567890123456789", 1234567890123456789.0},  // past it: rounded as a double
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<double> v = parse_number(c.text, error);
    ASSERT_TRUE(v) << c.text << ": " << error;
    EXPECT_EQ(*v, c.value) << c.text;
  }
  std::string error;
  EXPECT_TRUE(std::signbit(*parse_number("-0", error)));
  EXPECT_FALSE(std::signbit(*parse_number("0", error)));
  for (const char* bad : {"", "-", "5-", "1 +", "12a", "--"}) {
    error.clear();
    EXPECT_FALSE(parse_number(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace toydeck::scene_file
