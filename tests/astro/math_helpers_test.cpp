#include "astro/math_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <utility>

namespace mwq {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// ArcCos against the library's acos across the whole domain, the ends included.
TEST(MathHelpersTest, ArcCosIsThePrincipalValue) {
  for (long double x = -1.0L; x <= 1.0L; x += 0.03125L) {
    EXPECT_NEAR(static_cast<double>(ArcCos(x)), std::acos(static_cast<double>(x)), 1e-15)
        << static_cast<double>(x);
  }
  EXPECT_EQ(ArcCos(1.0L), 0.0L);
  EXPECT_NEAR(static_cast<double>(ArcCos(-1.0L)), std::numbers::pi, 1e-18);
}

TEST(MathHelpersTest, ArcCosOfZeroIsARightAngle) {
  EXPECT_EQ(ArcCos(0.0L), kPi / 2.0L);
  EXPECT_EQ(ArcCos(-0.0L), kPi / 2.0L);
  // The smallest non-zero values still take the general path and land beside pi/2.
  EXPECT_NEAR(static_cast<double>(ArcCos(1e-300L)), std::numbers::pi / 2.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(ArcCos(-1e-300L)), std::numbers::pi / 2.0, 1e-15);
}

TEST(MathHelpersTest, SafeTanIsTheTangentAwayFromItsPoles) {
  for (long double x : {-1.5L, -0.7L, 0.0L, 0.3L, 1.2L, 2.0L, 4.0L}) {
    EXPECT_NEAR(static_cast<double>(SafeTan(x)), std::tan(static_cast<double>(x)), 1e-12)
        << static_cast<double>(x);
  }
}

TEST(MathHelpersTest, SafeTanNearAPoleStaysFinite) {
  // cos(pi/2) in long double is about 1e-20, not zero: a large finite quotient.
  const long double nearPole = SafeTan(kPi / 2.0L);
  EXPECT_TRUE(std::isfinite(nearPole));
  EXPECT_GT(std::fabs(nearPole), 1e18L);
}

// The double versions used by the daily computations follow the same rules.
TEST(MathHelpersTest, DoublePrecisionVersions) {
  for (double x = -1.0; x <= 1.0; x += 0.03125) EXPECT_NEAR(ArcCos(x), std::acos(x), 1e-15) << x;
  EXPECT_EQ(ArcCos(0.0), std::numbers::pi / 2.0);
  EXPECT_EQ(ArcCos(-0.0), std::numbers::pi / 2.0);
  EXPECT_EQ(ArcCos(-1.0), std::numbers::pi);
  EXPECT_NEAR(SafeTan(0.3), std::tan(0.3), 1e-15);
  EXPECT_TRUE(std::isfinite(SafeTan(std::numbers::pi / 2.0)));
  EXPECT_EQ(SignOf(0.0), 1.0);
  EXPECT_EQ(SignOf(-0.5), -1.0);
}

TEST(MathHelpersTest, SignOfCountsZeroAsPositive) {
  EXPECT_EQ(SignOf(0.0L), 1.0L);
  EXPECT_EQ(SignOf(-0.0L), 1.0L);
  EXPECT_EQ(SignOf(2.5L), 1.0L);
  EXPECT_EQ(SignOf(-1e-30L), -1.0L);
}

// Nearest whole number, exact halves to the even one: a table of the cases
// that matter, then random values against the plain floor-based rule.
TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> cases[] = {
      {0.5, 0.0},         {1.5, 2.0},    {2.5, 2.0},      {-0.5, -0.0},   {-1.5, -2.0},
      {-2.5, -2.0},       {2.4999, 2.0}, {-2.5001, -3.0}, {59.5, 60.0},   {0x1p52 + 1, 0x1p52 + 1},
      {-0x1p60, -0x1p60}, {inf, inf},    {-inf, -inf},    {1e300, 1e300}, {0.49999999999999994, 0.0},
  };
  for (const auto& [x, rounded] : cases) EXPECT_EQ(RoundHalfEven(x), rounded) << x;
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.0)));
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int i = 0; i < 100000; ++i) {
    const double x = i % 2 ? any(random) : std::round(any(random)) + 0.5;
    const double down = std::floor(x), rest = x - down;
    const double reference = rest < 0.5   ? down
                             : rest > 0.5 ? down + 1
                                          : (std::fmod(down, 2.0) == 0 ? down : down + 1);
    ASSERT_EQ(RoundHalfEven(x), reference) << x;
  }
}

}  // namespace
}  // namespace mwq
