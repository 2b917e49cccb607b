#include "astro/clock_time.h"

#include <gtest/gtest.h>

namespace mwq {
namespace {

struct Case {
  double hours;
  ClockTime expected;
};

// Worked by hand. The halves are exact binary fractions (k/120 of an hour), so
// they really are ties and must go to the even minute.
const Case kCases[] = {
    {6.03745, {6, 2}},  {12.0, {12, 0}}, {1.125, {1, 8}},  // 7.5 min: up to even
    {1.375, {1, 22}},                                      // 22.5 min: down to even
    {1.625, {1, 38}},                                      // 37.5 min
    {1.875, {1, 52}},                                      // 52.5 min
    {1.9999, {2, 0}},                                      // 59.994 min rounds to 60: carried
    {23.9999, {24, 0}},                                    // carried past midnight, not reduced
    {25.5, {25, 30}},                                      // after midnight stays above 24
    {-0.25, {0, -15}},                                     // before midnight: hours cut toward zero
    {-1.5, {-1, -30}},
};

TEST(ClockTimeTest, TruncatesHoursRoundsMinutesHalfEvenAndCarries) {
  for (const Case& c : kCases) {
    const ClockTime t = ToClockTime(c.hours);
    EXPECT_EQ(t.hours, c.expected.hours) << c.hours;
    EXPECT_EQ(t.minutes, c.expected.minutes) << c.hours;
  }
}

}  // namespace
}  // namespace mwq
