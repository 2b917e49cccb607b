#include "records/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace mwq {
namespace {

using Bytes = Real48Bytes;

struct Case {
  double value;
  Bytes bytes;
};

// 18.0 and 51 deg 32 min are the figures of the file formats (settings angle,
// the Greenwich town); the others are worked by hand from the layout.
const Case kCases[] = {
    {18.0, {0x85, 0x00, 0x00, 0x00, 0x00, 0x10}},
    {51.0 + 32.0 / 60.0, {0x86, 0x22, 0x22, 0x22, 0x22, 0x4E}},
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {-18.0, {0x85, 0x00, 0x00, 0x00, 0x00, 0x90}},
    {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-180.0, {0x88, 0x00, 0x00, 0x00, 0x00, 0xB4}},
    {0.0, {0, 0, 0, 0, 0, 0}},
    {-0.0, {0, 0, 0, 0, 0, 0}},
    // Exactly half a unit above 1: rounds away from zero (half-even would give f = 0).
    {1.0 + std::ldexp(1.0, -40), {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
    {-(1.0 + std::ldexp(1.0, -40)), {0x81, 0x01, 0x00, 0x00, 0x00, 0x80}},
    // Just below the half: rounds down.
    {1.0 + std::ldexp(1.0, -40) - std::ldexp(1.0, -52), {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    // All 39 fraction bits set plus a half: carries into the exponent, giving 2.0.
    {2.0 - std::ldexp(1.0, -40), {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
    // Smallest magnitude: e = 1.
    {std::ldexp(1.0, -128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
    // Below it: 0.
    {std::ldexp(1.5, -129), {0, 0, 0, 0, 0, 0}},
    {-std::ldexp(1.0, -129), {0, 0, 0, 0, 0, 0}},
    {1e-60, {0, 0, 0, 0, 0, 0}},
    {std::numeric_limits<double>::denorm_min(), {0, 0, 0, 0, 0, 0}},
    // Beyond the largest real48, infinities and NaN: the documented saturation.
    {1e39, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {-1e300, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {std::numeric_limits<double>::infinity(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {-std::numeric_limits<double>::infinity(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0, 0, 0}},
};

TEST(Real48, EncodesKnownValues) {
  for (const Case& c : kCases) {
    EXPECT_EQ(EncodeReal48(c.value), c.bytes) << "value " << c.value;
  }
}

TEST(Real48, DecodesKnownBytes) {
  const Bytes eighteen{0x85, 0x00, 0x00, 0x00, 0x00, 0x10};
  EXPECT_EQ(DecodeReal48(eighteen.data()), 18.0);
  const Bytes minusOneAndHalf{0x81, 0x00, 0x00, 0x00, 0x00, 0xC0};
  EXPECT_EQ(DecodeReal48(minusOneAndHalf.data()), -1.5);
  const Bytes greenwich{0x86, 0x22, 0x22, 0x22, 0x22, 0x4E};
  EXPECT_NEAR(DecodeReal48(greenwich.data()), 51.0 + 32.0 / 60.0, 1e-10);
}

TEST(Real48, ZeroExponentIsZeroWhateverTheOtherBytes) {
  const Bytes junk{0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF};
  EXPECT_EQ(DecodeReal48(junk.data()), 0.0);
  EXPECT_FALSE(std::signbit(DecodeReal48(junk.data())));
}

TEST(Real48, EveryRealDecodesAndReencodesToTheSameBytes) {
  std::mt19937_64 rng(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n = 0; n < 100000; ++n) {
    Bytes b;
    for (auto& x : b) x = static_cast<std::uint8_t>(byte(rng));
    if (b[0] == 0) b[0] = 1;
    ASSERT_EQ(EncodeReal48(DecodeReal48(b.data())), b);
  }
  const Bytes largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(EncodeReal48(DecodeReal48(largest.data())), largest);
}

// The real48 one unit of the last place away from r, towards zero (-1) or away from it (+1).
double Neighbour(double r, int direction) {
  int e = 0;
  std::frexp(std::fabs(r), &e);
  const double unit = std::ldexp(1.0, e - 1 - 39);
  // Just below a power of two the spacing halves.
  const double below = (std::fabs(r) == std::ldexp(1.0, e - 1)) ? unit / 2 : unit;
  return std::copysign(std::fabs(r) + (direction < 0 ? -below : unit), r);
}

TEST(Real48, DoublesRoundToTheNearestReal48) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(-2.0, 2.0);
  std::uniform_int_distribution<int> exponent(-120, 120);
  for (int n = 0; n < 100000; ++n) {
    const double x = std::ldexp(mantissa(rng), exponent(rng));
    if (x == 0.0) continue;
    const auto bytes = EncodeReal48(x);
    const double r = DecodeReal48(bytes.data());
    ASSERT_EQ(std::signbit(r), std::signbit(x)) << x;
    const double error = std::fabs(x - r);
    // No neighbouring real48 is closer; a tie goes to the larger magnitude.
    for (int direction : {-1, 1}) {
      const double other = Neighbour(r, direction);
      const double otherError = std::fabs(x - other);
      ASSERT_TRUE(error < otherError || (error == otherError && std::fabs(r) > std::fabs(other)))
          << "x " << x << " r " << r << " other " << other;
    }
  }
}

}  // namespace
}  // namespace mwq
