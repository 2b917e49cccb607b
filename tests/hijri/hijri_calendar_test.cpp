/*
 * Checks the two parsers that turn text into a Hijri calendar and a day adjustment, on text they
 * accept and text they refuse. Refusals go through ErrorOf, which turns the exception into its
 * message, so one comparison covers both the throw and the wording.
 */
#include "hijri/hijri_calendar.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace mwq {
namespace {

TEST(HijriCalendarTest, NamesRoundTrip) {
  for (const HijriCalendar c : {HijriCalendar::kUmmAlQura, HijriCalendar::kCivil}) {
    EXPECT_EQ(ParseHijriCalendar(HijriCalendarName(c)), c);
  }
  // The round trip would hold for any pair of distinct spellings, so the accepted names are also
  // pinned as literals.
  EXPECT_EQ(ParseHijriCalendar("umm-al-qura"), HijriCalendar::kUmmAlQura);
  EXPECT_EQ(ParseHijriCalendar("civil"), HijriCalendar::kCivil);
}

// The message of the std::invalid_argument the text raises, or "" when it parses.
template <class Parse>
std::string ErrorOf(Parse parse, const char* text) {
  // Only std::invalid_argument is caught; an exception of another type escapes and fails the test.
  try {
    parse(text);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}

TEST(HijriCalendarTest, UnknownNameIsNamedInTheMessage) {
  EXPECT_EQ(ErrorOf(ParseHijriCalendar, "islamic"),
            "unknown Hijri calendar \"islamic\": use umm-al-qura or civil");
  EXPECT_NE(ErrorOf(ParseHijriCalendar, ""), "");
  EXPECT_NE(ErrorOf(ParseHijriCalendar, "Civil "), "");
}

TEST(HijriCalendarTest, Adjustments) {
  struct Case {
    const char* text;
    int days;
  };
  for (const Case c :
       {Case{"-2", -2}, Case{"-1", -1}, Case{"0", 0}, Case{"1", 1}, Case{"+1", 1}, Case{"2", 2}}) {
    EXPECT_EQ(ParseHijriAdjustment(c.text), c.days) << c.text;
  }
  struct Bad {
    const char* text;
    const char* message;
  };
  // A whole number out of range is echoed bare, other text in quotes. 99999999999 does not fit a
  // 32-bit int, yet must still be reported as out of range.
  for (const Bad b : {Bad{"3", "the Hijri adjustment 3 is outside -2..2 days"},
                      Bad{"-3", "the Hijri adjustment -3 is outside -2..2 days"},
                      Bad{"x", "the Hijri adjustment \"x\" is not a whole number of days"},
                      Bad{"", "the Hijri adjustment \"\" is not a whole number of days"},
                      Bad{"1.5", "the Hijri adjustment \"1.5\" is not a whole number of days"},
                      Bad{"+-1", "the Hijri adjustment \"+-1\" is not a whole number of days"},
                      Bad{"99999999999", "the Hijri adjustment 99999999999 is outside -2..2 days"}}) {
    EXPECT_EQ(ErrorOf(ParseHijriAdjustment, b.text), b.message) << b.text;
  }
}

}  // namespace
}  // namespace mwq
