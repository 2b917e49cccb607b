#include "formats/report_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/records.h"
#include "formats/prepared_day.h"
#include "runs/shown_clock.h"

namespace mwq {
namespace {

struct ClockCase {
  double hours;
  const char* text;
};

// Decimal hours to what a report line shows, hours in two columns.
TEST(ReportTextTest, ClockTimesOnTheDial) {
  const ClockCase cases[] = {
      {5.999, " 6:00"},   // rounds up and carries, never 5:60
      {13.25, "13:15"},   //
      {9.05, " 9:03"},    //
      {24.2, " 0:12"},    // an Isha after midnight
      {23.999, " 0:00"},  // carried to 24, then back to 0
      {12.0, "12:00"},    //
      {-0.25, "23:45"},   // before midnight of the day itself
      {0.125, " 0:08"},   // 7.5 minutes: an exact half goes to the even 8
      {0.375, " 0:22"},   // 22.5 minutes: to the even 22
  };
  for (const ClockCase& c : cases) {
    const ClockTime t = DialClockTime(c.hours);
    EXPECT_EQ(ClockTimeText(t.hours, t.minutes, 2), c.text) << c.hours;
  }
}

TEST(ReportTextTest, ClockTimeWidthIsAMinimum) {
  EXPECT_EQ(ClockTimeText(7, 5, 3), "  7:05");
  EXPECT_EQ(ClockTimeText(123, 59, 2), "123:59");
  EXPECT_EQ(ClockTimeText(0, 0, 0), "0:00");
}

// All nine times are prepared; only the late ones wrap.
TEST(ReportTextTest, PreparedTimesOfADay) {
  PrayerDay day;
  day.fajr7 = 5.7667;
  day.fajr = 6.0333;
  day.sunrise = 8.05;
  day.noon = 12.05;
  day.asr1 = 13.7333;
  day.asr2 = 14.2333;
  day.maghrib = 16.0667;
  day.isha = 24.2;
  day.isha7 = 24.0833;
  const ReportTimes t = PrepareReportTimes(day);
  EXPECT_EQ(t.fajr7, (ClockTime{5, 46}));
  EXPECT_EQ(t.fajr, (ClockTime{6, 2}));
  EXPECT_EQ(t.sunrise, (ClockTime{8, 3}));
  EXPECT_EQ(t.noon, (ClockTime{12, 3}));
  EXPECT_EQ(t.asr1, (ClockTime{13, 44}));
  EXPECT_EQ(t.asr2, (ClockTime{14, 14}));
  EXPECT_EQ(t.maghrib, (ClockTime{16, 4}));
  EXPECT_EQ(t.isha, (ClockTime{0, 12}));
  EXPECT_EQ(t.isha7, (ClockTime{0, 5}));
}

struct AngleCase {
  double degrees;
  char positive, negative;
  const char* text;
};

TEST(ReportTextTest, AngleTexts) {
  const AngleCase cases[] = {
      {51.5, 'N', 'S', "51:30N"},       //
      {-0.16, 'E', 'W', "0:10W"},       // the sign is in the letter only
      {0.05, 'E', 'W', "0:03E"},        //
      {51.99999, 'N', 'S', "52:00N"},   // carried into the degree
      {-51.99999, 'N', 'S', "52:00S"},  // and on the negative side too
      {-0.99999, 'E', 'W', "1:00W"},    //
      {0.0, 'E', 'W', "0:00"},          // no letter for zero
      {0.00001, 'E', 'W', "0:00"},      // nor for what reads as zero
      {0.3167, 'N', 'S', "0:19N"},      //
      {-33.87, 'N', 'S', "33:52S"},     //
      {10.125, 'N', 'S', "10:08N"},     // 7.5 minutes: half to even
      {10.375, 'N', 'S', "10:22N"},     // 22.5 minutes: half to even
      {-179.5, 'E', 'W', "179:30W"},    //
  };
  for (const AngleCase& c : cases)
    EXPECT_EQ(AngleText(c.degrees, c.positive, c.negative), c.text) << c.degrees;
}

// 52 degrees after the trip through radians.
TEST(ReportTextTest, AngleBackFromRadians) {
  const double pi = 3.14159265358979323846;
  const double degrees = (52.0 * pi / 180.0) * 180.0 / pi;
  EXPECT_EQ(AngleText(degrees, 'N', 'S'), "52:00N");
  EXPECT_EQ(AngleText(51.9999999, 'N', 'S'), "52:00N");
}

TEST(ReportTextTest, FixedPointTexts) {
  EXPECT_EQ(FixedText(18.0, 2, 2), "18.00");
  EXPECT_EQ(FixedText(17.5, 2, 2), "17.50");
  EXPECT_EQ(FixedText(0.0, 2, 1), "0.0");
  EXPECT_EQ(FixedText(-0.0, 2, 1), "0.0");
  EXPECT_EQ(FixedText(-5.0, 2, 1), "-5.0");
  EXPECT_EQ(FixedText(5.5, 6, 1), "   5.5");
}

}  // namespace
}  // namespace mwq
