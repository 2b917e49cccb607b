#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/month_layout.h"
#include "program/day_calculation.h"
#include "report/report_fixture.h"
#include "report/report_prayer_day.h"
#include "selection/date_entry.h"
#include "support/rig.h"
#include "timetable/menu_runs.h"

namespace mwq {
namespace {

using Lines = std::vector<std::string>;

TEST(MonthTableTest, HeadingsOfTheChoices) {
  struct Case {
    std::int16_t fajr, asr, isha;
    const char* heading;
  };
  const Case cases[] = {
      {1, 1, 1, "Date  Day   Fajr  Sunrise Zawal  Asr[1]  Maghrib   Isha"},
      {1, 3, 1, "Date  Day   Fajr  Sunrise Zawal  Asr[1]  Asr[2]  Maghrib   Isha"},
      {3, 3, 3, "Date  Day  Fajr/7  Fajr  Sunrise Zawal  Asr[1]  Asr[2]  Maghrib   Isha  Isha/7"},
      {2, 2, 2, "Date  Day  Fajr/7 Sunrise Zawal  Asr[2]  Maghrib Isha/7"},
      {3, 1, 2, "Date  Day  Fajr/7  Fajr  Sunrise Zawal  Asr[1]  Maghrib Isha/7"},
  };
  for (const Case& c : cases) {
    Settings s;
    s.fajrChoice = c.fajr;
    s.asrChoice = c.asr;
    s.ishaChoice = c.isha;
    const MonthColumns columns = BuildMonthColumns(s);
    EXPECT_EQ(columns.heading, c.heading);
    EXPECT_EQ(columns.rule, std::string(columns.heading.size(), '='));
  }
}

// Every combination: heading, rule and the row of a day are equally wide.
TEST(MonthTableTest, RowsAreAsWideAsTheHeading) {
  for (std::int16_t fajr = 1; fajr <= 3; ++fajr)
    for (std::int16_t asr = 1; asr <= 3; ++asr)
      for (std::int16_t isha = 1; isha <= 3; ++isha) {
        test::Rig rig;
        Program& p = rig.program;
        test::SetWorkedPlace(p);
        test::SetChoices(p, fajr, asr, isha);
        test::SetDate(p, 1, 1, 1994);
        RunCurrentDay(p, SummerHours::kNone);
        const MonthColumns columns = BuildMonthColumns(p.Settings);
        const std::string row = MonthRowText(p, PrepareReportDay(p));
        const std::size_t width = columns.heading.size();
        EXPECT_EQ(columns.rule.size(), width);
        EXPECT_EQ(row.size(), width) << fajr << asr << isha << " [" << row << "]";
        EXPECT_TRUE(width == 78 || width == 71 || width == 70 || width == 63 || width == 62 || width == 55);
      }
}

// Times without a solution leave every other cell where it was.
TEST(MonthTableTest, MissingTimesKeepTheColumns) {
  test::Rig rig;
  Program& p = rig.program;
  test::SetWorkedPlace(p);
  test::SetChoices(p, 3, 3, 3);
  p.CurrentDate = {9, 6, 2001, 0};
  p.PrayerDay = {12.05, 6.0333, 8.05, 13.7333, 14.2333, 16.0667, 18.0667, 18.35, 5.7667, 0, 0, 0, 0, 0};
  const std::string full = MonthRowText(p, PrepareReportDay(p));
  EXPECT_EQ(full, " 9    Sat   5:46   6:02   8:03   12:03   13:44   14:14   16:04   18:04   18:21");
  p.PrayerDay.noSunriseSunset = p.PrayerDay.noFajr = p.PrayerDay.noIsha = 1;
  p.PrayerDay.noAsr1 = p.PrayerDay.noAsr2 = 1;
  const std::string blank = MonthRowText(p, PrepareReportDay(p));
  EXPECT_EQ(blank, " 9    Sat    ??     ??     ??    12:03     ??      ??      ??      ??      ??");
  EXPECT_EQ(blank.find("12:03"), full.find("12:03"));
  EXPECT_EQ(MonthScreenRowText(p, PrepareReportDay(p)), blank);
  p.Settings.ishaChoice = 1;
  const std::string copyRow = MonthRowText(p, PrepareReportDay(p));
  EXPECT_EQ(copyRow.size(), 73u);
  EXPECT_EQ(copyRow.substr(65), "  ??    ") << "Isha last on the copy";
  EXPECT_EQ(MonthScreenRowText(p, PrepareReportDay(p)), copyRow.substr(0, 69))
      << "no trailing blanks on the screen";
}

TEST(MonthTableTest, SummerMarkAfterTheDay) {
  test::Rig rig;
  Program& p = rig.program;
  test::SetWorkedPlace(p);
  p.CurrentDate = {27, 3, 1994, 0};
  p.SummerHour = 1;
  EXPECT_EQ(MonthRowText(p, PrepareReportDay(p)).substr(0, 11), "27*   Sun  ");
  p.SummerHour = 0;
  p.CurrentDate.day = 5;
  EXPECT_EQ(MonthRowText(p, PrepareReportDay(p)).substr(0, 11), " 5    Sat  ");
}

TEST(MonthTableTest, TimeZoneTexts) {
  EXPECT_EQ(TimeZoneText(0.0), "Time zone: 0.0 hrs");
  EXPECT_EQ(TimeZoneText(15.0), "Time zone: +1.0 hrs");
  EXPECT_EQ(TimeZoneText(82.5), "Time zone: +5.5 hrs");
  EXPECT_EQ(TimeZoneText(-75.0), "Time zone: -5.0 hrs");
}

const Lines kJanuaryHeader = {
    std::string(63, '='),
    "LONDON  51:32N  0:00               JANUARY 1994",
    "Time zone: 0.0 hrs                 Height ASL: 110m",
    "Twilight angle Fajr: 18.00 deg,    Isha: 18.00 deg",
    "",
    std::string(63, '='),
    "Date  Day   Fajr  Sunrise Zawal  Asr[1]  Asr[2]  Maghrib   Isha",
    std::string(63, '='),
};

// Screen only: the header, fifteen rows, then the one pause, seen while the
// program waits for its key.
TEST(MonthTableTest, ScreenOnlyPausesBeforeDay16) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.screen.TextBackground(1);  // as the menu leaves it
  rig.keys.Press(13);
  EXPECT_THROW(test::ReportMonth(rig.program, 1, 1994), KeysExhausted) << "waits at the pause";
  EXPECT_EQ(test::ScreenLines(rig.screen, 1, 8), kJanuaryHeader);
  EXPECT_EQ(rig.Line(9), " 1    Sat   6:02   8:03   12:03   13:44   14:14   16:04   18:04");
  EXPECT_EQ(rig.Line(23), "15    Sat   5:59   7:57   12:09   14:00   14:32   16:22   18:19");
  EXPECT_EQ(rig.Line(24), "");
  EXPECT_EQ(rig.Line(25), "Press any key to continue...");
  EXPECT_EQ(rig.screen.At(1, 7).bg, 5) << "the heading on magenta";
  EXPECT_EQ(rig.screen.At(63, 7).bg, 5);
  EXPECT_EQ(rig.screen.At(64, 7).bg, 1);
  EXPECT_EQ(rig.screen.At(1, 8).bg, 1);
}

TEST(MonthTableTest, AKeyAtThePauseGoesOn) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Press(13).Extended(key::kDown);  // one whole key, both codes
  EXPECT_EQ(test::ReportMonth(rig.program, 1, 1994), 31);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
  EXPECT_EQ(rig.program.EscapeFlag, 0);
  EXPECT_EQ(rig.Line(9), "16    Sun   5:58   7:56   12:10   14:01   14:33   16:23   18:21");
  EXPECT_EQ(rig.Line(24), "31    Mon   5:45   7:38   12:13   14:22   14:58   16:49   18:42");
  EXPECT_EQ(rig.Line(25), "Press SPACE BAR to return to main menu...") << "the pause's prompt is gone";
  EXPECT_EQ(rig.screen.WindowTop(), 9) << "the driver's prompt goes inside the table window";
  EXPECT_EQ(rig.screen.WhereY(), 17);
  EXPECT_EQ(rig.program.MonthHeading, kJanuaryHeader[6]);
  EXPECT_EQ(rig.program.MonthRule, kJanuaryHeader[0]);
}

TEST(MonthTableTest, EscapeAtThePauseStopsAfterDay15) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Press(13).Press(27);
  test::ReportMonth(rig.program, 1, 1994);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(rig.Line(23).substr(0, 2), "15");
  EXPECT_EQ(rig.Line(24), "") << "no row for day 16";
  EXPECT_EQ(rig.Line(25), "Press any key to continue...");
}

TEST(MonthTableTest, EscapeAtTheQuestionDrawsNoHeader) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Press(27);
  test::ReportMonth(rig.program, 1, 1994);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(rig.Line(1), "");
  EXPECT_EQ(rig.Line(9), "");
  EXPECT_TRUE(rig.program.MonthHeading.empty());
}

// A copy is being made: no pause, whatever the length of the month.
TEST(MonthTableTest, NoPauseWhenACopyIsMade) {
  for (std::int16_t month : {2, 3}) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program);
    rig.keys.Type("PN");
    EXPECT_EQ(test::ReportMonth(rig.program, month, 1994), month == 2 ? 28 : 31);
    EXPECT_EQ(rig.keys.Remaining(), 0u);
    EXPECT_EQ(rig.printer.textJobs.size(), 1u);
  }
}

TEST(MonthTableTest, ScreenOnlyFebruaryPausesOnce) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Press(13).Type(" ");
  EXPECT_EQ(test::ReportMonth(rig.program, 2, 1994), 28);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

TEST(MonthTableTest, SummerTimeHeaderLine) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.program.Place.summerTime = 1;
  rig.keys.Type("PN");
  test::ReportMonth(rig.program, 3, 1994);
  EXPECT_EQ(rig.Line(5), "Summer Time:   starts 27/3/1994    finishes 30/10/1994");
  EXPECT_EQ(rig.Line(7).substr(0, 4), "Date") << "the heading stays on row 7";
  EXPECT_EQ(rig.Line(19).substr(0, 11), "26    Sat  ");
  EXPECT_EQ(rig.Line(20).substr(0, 11), "27*   Sun  ");
  EXPECT_EQ(rig.Line(24).substr(0, 11), "31*   Thu  ");
  EXPECT_EQ(rig.program.SummerSeen, 1);
}

// Midnight sun with every column shown: each day keeps to one screen row.
TEST(MonthTableTest, PolarRowsStayOnOneLine) {
  test::Rig rig;
  Program& p = rig.program;
  test::SetWorkedPlace(p, "TROMSO");
  p.Place.latitude = 70.0;
  test::SetChoices(p, 3, 3, 3);
  rig.keys.Type("PN");
  test::ReportMonth(p, 6, 2001);
  for (int row = 9; row <= 24; ++row) {
    const std::string line = rig.Line(row);
    EXPECT_EQ(line.substr(0, 2), std::to_string(row + 6)) << line;
    EXPECT_EQ(line.substr(11, 20), "  ??     ??     ??  ") << line;
  }
  EXPECT_EQ(rig.Line(24).size(), 77u);
}

}  // namespace
}  // namespace mwq
