/*
 * Checks the angle-reduction helpers against tables of inputs. Reduce360 must land in [0, 360) and
 * Reduce180 within ±180, and ReduceInto must land in the period just above its low end; every row
 * also passes the range checks.
 */
#include "base/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace skiagraf {
namespace {

struct AngleCase {
  double value, expected;
};

TEST(Reduce360, WholeTurnsToZeroUpTo360) {
  // -4.75e15 is an exact integer below 2^53 and leaves 160 modulo 360, so it reduces to 200 here
  // and to -160 under Reduce180.
  const AngleCase cases[] = {
      {0, 0},           {359.5, 359.5}, {360, 0},     {725, 5},         {-1, 359},
      {-360, 0},        {-725, 355},    {-4.75e15, 200},
      {1e300, std::fmod(1e300, 360.0)}, {-1e-300, 0},  // 360 - 1e-300 rounds to 360
  };
  for (const AngleCase& c : cases) {
    const double r = Reduce360(c.value);
    EXPECT_DOUBLE_EQ(r, c.expected) << c.value;
    EXPECT_GE(r, 0.0) << c.value;
    EXPECT_LT(r, 360.0) << c.value;
  }
  // An infinite angle has no remainder, so NaN is expected, not a value in range.
  EXPECT_TRUE(std::isnan(Reduce360(std::numeric_limits<double>::infinity())));
}

TEST(Reduce180, WholeTurnsToPlusMinus180) {
  const AngleCase cases[] = {
      {0, 0},     {180, 180},   {-180, -180}, {180.5, -179.5}, {-180.5, 179.5},
      {540, 180}, {900.25, 180.25 - 360}, {-4.75e15, -160},
  };
  for (const AngleCase& c : cases) {
    const double r = Reduce180(c.value);
    EXPECT_DOUBLE_EQ(r, c.expected) << c.value;
    EXPECT_LE(std::fabs(r), 180.0) << c.value;
  }
  EXPECT_TRUE(std::isnan(Reduce180(-std::numeric_limits<double>::infinity())));
}

TEST(ReduceInto, HalfOpenPeriodAboveTheLowEnd) {
  // The cases show the third argument as the period, with results in (low, low + period]: 0
  // becomes 360; 57 loses five periods of 10 to give 7; 12 is the top of (2, 12] and stays.
  EXPECT_DOUBLE_EQ(ReduceInto(0, 0, 360), 360);
  EXPECT_DOUBLE_EQ(ReduceInto(-90, 0, 360), 270);
  EXPECT_DOUBLE_EQ(ReduceInto(370, 0, 360), 10);
  EXPECT_DOUBLE_EQ(ReduceInto(57, 2, 10), 7);
  EXPECT_DOUBLE_EQ(ReduceInto(12, 2, 10), 12);
  EXPECT_DOUBLE_EQ(ReduceInto(1e18, 0, 360), 280);
}

}  // namespace
}  // namespace skiagraf
