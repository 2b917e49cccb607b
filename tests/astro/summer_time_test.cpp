#include "astro/summer_time.h"

#include <gtest/gtest.h>

#include <string>

namespace mwq {
namespace {

struct RuleCase {
  std::string dayName;
  std::int16_t which, month, year, leapYear;
  std::int16_t expected;
};

// Days read off a 2001 and a 2004 calendar (25 March 2001 and 29 February 2004 are Sundays).
const RuleCase kRuleCases[] = {
    {"Sunday", 0, 3, 2001, 0, 25},   // the default start: last Sunday of March
    {"Sunday", 0, 10, 2001, 0, 28},  // the default end: last Sunday of October
    {"Sunday", 1, 4, 2001, 0, 1},    // a first match on the 1st
    {"Sunday", 2, 3, 2001, 0, 11},
    {"Sunday", 3, 3, 2001, 0, 18},
    {"Sunday", 4, 3, 2001, 0, 25},
    {"Friday", 1, 3, 2001, 0, 2},
    {"Sunday", 0, 2, 2004, 1, 29},  // the leap flag makes the 29th part of
                                    // the month
    {"Sunday", 0, 2, 2004, 0, 22},  // a stale flag: only 22..28 are scanned
    {"Sunday", 5, 3, 2001, 0, 0},   // no such rule
    {"Sunday", -1, 3, 2001, 0, 0},
    {"sunday", 0, 3, 2001, 0, 0},  // names compare exactly, case included
    {"Sun", 1, 3, 2001, 0, 0},
    {"Day", 31, 4, 2001, 0, 31},  // taken as it is, even past the month's end
    {"Day", 5, 3, 2001, 0, 5},
    {"day", 5, 3, 2001, 0, 0},
};

TEST(SummerTimeTest, RuleDays) {
  for (const RuleCase& c : kRuleCases) {
    EXPECT_EQ(SummerRuleDay(c.dayName, c.which, c.month, c.year, c.leapYear), c.expected)
        << c.dayName << " " << c.which << " of " << c.month << "/" << c.year;
  }
}

// 2001 with the default rule: from 25 March to 27 October inclusive.
constexpr SummerWindow kNorthern{3, 25, 10, 28};
// Across the new year: from the first Sunday of October 2001 (the 7th) to the last of March (the 25th).
constexpr SummerWindow kSouthern{10, 7, 3, 25};
// Rules that matched nothing: the whole start month has the hour, none of the end month does.
constexpr SummerWindow kUnmatched{3, 0, 10, 0};
// "Day" 31 of a 30-day month: summer time never starts inside that month.
constexpr SummerWindow kPastMonthEnd{4, 31, 10, 28};
// One month for both ends: only the end test counts.
constexpr SummerWindow kSameMonth{3, 10, 3, 20};

struct HourCase {
  const char* window;
  SummerWindow w;
  std::int16_t day, month, expected;
};

const HourCase kHourCases[] = {
    {"northern", kNorthern, 24, 3, 0},    {"northern", kNorthern, 25, 3, 1},
    {"northern", kNorthern, 31, 3, 1},    {"northern", kNorthern, 1, 3, 0},
    {"northern", kNorthern, 27, 10, 1},   {"northern", kNorthern, 28, 10, 0},
    {"northern", kNorthern, 31, 10, 0},   {"northern", kNorthern, 1, 4, 1},
    {"northern", kNorthern, 30, 9, 1},    {"northern", kNorthern, 15, 6, 1},
    {"northern", kNorthern, 31, 1, 0},    {"northern", kNorthern, 28, 2, 0},
    {"northern", kNorthern, 1, 11, 0},    {"northern", kNorthern, 31, 12, 0},
    {"southern", kSouthern, 1, 11, 1},    {"southern", kSouthern, 31, 12, 1},
    {"southern", kSouthern, 1, 1, 1},     {"southern", kSouthern, 28, 2, 1},
    {"southern", kSouthern, 6, 10, 0},    {"southern", kSouthern, 7, 10, 1},
    {"southern", kSouthern, 24, 3, 1},    {"southern", kSouthern, 25, 3, 0},
    {"southern", kSouthern, 1, 4, 0},     {"southern", kSouthern, 30, 9, 0},
    {"southern", kSouthern, 15, 6, 0},    {"unmatched", kUnmatched, 1, 3, 1},
    {"unmatched", kUnmatched, 31, 3, 1},  {"unmatched", kUnmatched, 1, 10, 0},
    {"unmatched", kUnmatched, 31, 10, 0}, {"unmatched", kUnmatched, 1, 7, 1},
    {"past end", kPastMonthEnd, 1, 4, 0}, {"past end", kPastMonthEnd, 30, 4, 0},
    {"past end", kPastMonthEnd, 1, 5, 1}, {"same month", kSameMonth, 5, 3, 1},
    {"same month", kSameMonth, 15, 3, 1}, {"same month", kSameMonth, 20, 3, 0},
    {"same month", kSameMonth, 25, 3, 0}, {"same month", kSameMonth, 1, 4, 0},
};

TEST(SummerTimeTest, HourInsideTheWindow) {
  for (const HourCase& c : kHourCases) {
    EXPECT_EQ(SummerHourFor(c.w, c.day, c.month), c.expected) << c.window << " " << c.day << "/" << c.month;
  }
}

// The rules a settings file may hold: what the editor can enter.
TEST(SummerTimeTest, RulesThatFit) {
  const struct {
    const char* dayName;
    std::int16_t which, month;
    bool fits;
  } cases[] = {
      {"Sunday", 0, 3, true},   {"Saturday", 4, 10, true}, {"Friday", 1, 1, true},
      {"Sunday", 5, 3, false},  // no fifth: it matches no day in most months
      {"Sunday", -1, 3, false}, {"Sunday", 9, 3, false},   {"Funday", 0, 3, false},
      {"sunday", 0, 3, false},  {"", 0, 3, false},         {"Day", 1, 3, true},
      {"Day", 31, 3, true},     {"Day", 31, 4, false},     {"Day", 30, 4, true},
      {"Day", 29, 2, true},  // a leap year's February
      {"Day", 30, 2, false},    {"Day", 0, 3, false},      {"Day", 40, 12, false},
      {"Sunday", 0, 13, false}, {"Day", 1, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SummerRuleFits(c.dayName, c.which, c.month), c.fits)
        << c.dayName << " " << c.which << " of " << c.month;
}

}  // namespace
}  // namespace mwq
