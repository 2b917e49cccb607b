/*
 * Runs the one-day prayer report on a test rig and checks the screen rows, the cursor, the print
 * jobs and the saved files. Keys are queued before the report starts, since it takes its answer
 * from them while running: ENTER shows the report only, P also prints it, D saves it and ESC
 * abandons it. Most tests go through the day's calculation from a place and a date; MarkedDay
 * instead fills in the times by hand and calls the report directly, to reach days on which some
 * times have no solution.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "program/day_calculation.h"
#include "report/report_fixture.h"
#include "report/report_prayer_day.h"
#include "selection/date_entry.h"
#include "support/rig.h"
#include "timetable/menu_runs.h"

namespace mwq {
namespace {

using Lines = std::vector<std::string>;

// The screen report is ruled at 71 columns, the printed or saved copy at 65.
const std::string kRule71(71, '=');
const std::string kRule65(65, '=');

// The worked example: 51 deg 32' N, 0, 110 m, 1 January 1994, 18/18 degrees.
TEST(DayReportTest, WorkedDayOnTheScreen) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  // Choice 3 shows both variants of Fajr, Asr and Isha, which gives the full nine prayer lines.
  test::SetChoices(rig.program, 3, 3, 3);
  rig.keys.Press(13);
  test::ReportOneDay(rig.program, 1, 1, 1994);
  // The 1/7 rule can be checked from these rows: sunset 16:04 to sunrise 8:03 is 959 minutes, a
  // seventh is 137, so Isha is 16:04 + 2:17 = 18:21 and Fajr 8:03 - 2:17 = 5:46.
  const Lines expected = {
      "",
      kRule71,
      "Start of prayer times at LONDON on Sat 1 January 1994 :-",
      "",
      "   Fajr (1/7 rule)........ 5:46",
      "   Fajr................... 6:02",
      "   Sunrise................ 8:03",
      "   Zawal..................12:03",
      "   Asr [1]................13:44",
      "   Asr [2]................14:14",
      "   Maghrib/Sunset.........16:04",
      "   Isha...................18:04",
      "   Isha (1/7 rule)........18:21",
      "",
      kRule71,
      "Latitude 51:32N     Longitude 0:00     Height ASL: 110m",
      "Reference longitude 0:00     Twilight angle am/pm: 18.00/ 18.00 deg",
      kRule71,
      "",
      "Press SPACE BAR to return to main menu...",
  };
  EXPECT_EQ(test::ScreenLines(rig.screen, 1, 20), expected);
  // The prompt is 41 characters long, so the cursor rests in column 42.
  EXPECT_EQ(rig.screen.WhereX(), 42);
  EXPECT_EQ(rig.screen.WhereY(), 20) << "the driver's prompt goes on the line after the report";
  EXPECT_TRUE(rig.printer.textJobs.empty());
}

// Labels of the prayer lines that each choice shows, in screen order.
TEST(DayReportTest, ChoiceSettingsSelectTheLines) {
  struct Case {
    std::int16_t fajr, asr, isha;
    Lines labels;
  };
  // Fajr and Isha take 1 for the angle, 2 for the 1/7 rule and 3 for both; Asr takes 1 or 2 for
  // that variant alone and 3 for both. The mixed cases show that the three choices act
  // independently.
  const Case cases[] = {
      {1, 1, 1, {"Fajr", "Sunrise", "Zawal", "Asr [1]", "Maghrib/Sunset", "Isha"}},
      {2, 2, 2, {"Fajr (1/7 rule)", "Sunrise", "Zawal", "Asr [2]", "Maghrib/Sunset", "Isha (1/7 rule)"}},
      {3,
       1,
       2,
       {"Fajr (1/7 rule)", "Fajr", "Sunrise", "Zawal", "Asr [1]", "Maghrib/Sunset", "Isha (1/7 rule)"}},
      {1,
       3,
       3,
       {"Fajr", "Sunrise", "Zawal", "Asr [1]", "Asr [2]", "Maghrib/Sunset", "Isha", "Isha (1/7 rule)"}},
  };
  for (const Case& c : cases) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program);
    test::SetChoices(rig.program, c.fajr, c.asr, c.isha);
    rig.keys.Press(13);
    test::ReportOneDay(rig.program, 1, 1, 1994);
    Lines labels;
    // Prayer lines start at row 5 and end at the blank row before the rule, so the loop needs no
    // count of them.
    for (int row = 5; !rig.Line(row).empty(); ++row) {
      const std::string line = rig.Line(row);
      labels.push_back(line.substr(3, line.find("..") - 3));
    }
    EXPECT_EQ(labels, c.labels) << c.fajr << c.asr << c.isha;
  }
}

// A day whose times are set by hand: stale fields of times without a
// solution hold nonsense that must never be shown.
struct MarkedDay {
  test::Rig rig;
  explicit MarkedDay(void (*mark)(PrayerDay&)) {
    Program& p = rig.program;
    test::SetWorkedPlace(p);
    // The report is called without the day calculation here, so the degrees of the worked place
    // are turned into radians by hand.
    p.Place.latitude *= std::numbers::pi / 180.0;
    test::SetChoices(p, 3, 3, 3);
    // Times are decimal hours, such as 13.7333 for 13:44; the closing zeros leave the no-solution
    // markers clear.
    p.PrayerDay = {12.05, 6.0333, 8.05, 13.7333, 14.2333, 16.0667, 18.0667, 18.35, 5.7667, 0, 0, 0, 0, 0};
    // Runs after the valid times are in place and before the report, so a test overrides only the
    // fields it names.
    mark(p.PrayerDay);
    rig.keys.Press(13);
    ReportPrayerDay(p, RunKind::kDay, 0, 0);
  }
  // Indent, label and dots fill 26 characters on a prayer line, so the time starts at index 26;
  // hours below ten keep a leading space, as in " 6:02".
  std::string Time(int row) const { return rig.Line(row).substr(26); }
};

// One marker blanks four lines, because both 1/7 rule times are derived from the night between
// sunset and sunrise.
TEST(DayReportTest, NoSunriseOrSunset) {
  MarkedDay day([](PrayerDay& d) {
    d.noSunriseSunset = 1;
    d.fajr7 = d.sunrise = d.maghrib = d.isha7 = -999.0;
  });
  const Lines expected = {"??:??", " 6:02", "??:??", "12:03", "13:44", "14:14", "??:??", "18:04", "??:??"};
  Lines times;
  for (int row = 5; row <= 13; ++row) times.push_back(day.Time(row));
  EXPECT_EQ(times, expected);
}

TEST(DayReportTest, EachMarkerBlanksItsOwnLine) {
  struct Case {
    void (*mark)(PrayerDay&);
    int row;  // of the line that reads ??:??
  };
  const Case cases[] = {
      {[](PrayerDay& d) { d.noFajr = 1, d.fajr = 1e9; }, 6},
      {[](PrayerDay& d) { d.noAsr1 = 1, d.asr1 = 1e9; }, 9},
      {[](PrayerDay& d) { d.noAsr2 = 1, d.asr2 = 1e9; }, 10},
      {[](PrayerDay& d) { d.noIsha = 1, d.isha = 1e9; }, 12},
  };
  for (const Case& c : cases) {
    MarkedDay day(c.mark);
    for (int row = 5; row <= 13; ++row)
      EXPECT_EQ(day.Time(row) == "??:??", row == c.row) << "row " << row << ": " << day.rig.Line(row);
  }
}

TEST(DayReportTest, SummerLineOnlyWhenTheHourWasAdded) {
  // The place observes summer time in both runs; only the June date gets the hour.
  for (std::int16_t month : {1, 6}) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program);
    rig.program.Place.summerTime = 1;
    rig.keys.Press(13);
    test::ReportOneDay(rig.program, 15, month, 1994);
    const bool summer = month == 6;
    EXPECT_EQ(rig.program.SummerHour, summer ? 1 : 0);
    // The choices are left as they were, giving seven prayer lines in rows 5 to 11, so the
    // latitude stands at row 14, two rows higher than in the nine-line report.
    EXPECT_EQ(rig.Line(14), "Latitude 51:32N     Longitude 0:00     Height ASL: 110m");
    EXPECT_EQ(rig.Line(16), summer ? "One Hour Added for Summer Time" : kRule71) << month;
    EXPECT_EQ(rig.Line(7), summer ? "   Zawal..................13:00" : "   Zawal..................12:09");
  }
}

TEST(DayReportTest, SouthWestPlaceLines) {
  test::Rig rig;
  Program& p = rig.program;
  test::SetWorkedPlace(p, "SYDNEY");
  p.Place.latitude = -33.87;
  // Negative means south or west. Minutes are rounded: 0.87 * 60 = 52.2 gives 33:52S, and 0.21 *
  // 60 = 12.6 gives 151:13W.
  p.Place.longitude = -151.21;  // deliberately west, to show the letter
  p.Place.refLongitude = -150.0;
  p.Place.height = 3;
  p.Settings.fajrAngle = 17.5;
  rig.keys.Press(13);
  test::ReportOneDay(rig.program, 1, 1, 1994);
  EXPECT_EQ(rig.Line(14), "Latitude 33:52S     Longitude 151:13W     Height ASL: 3m");
  EXPECT_EQ(rig.Line(15), "Reference longitude 150:00W     Twilight angle am/pm: 17.50/ 18.00 deg");
}

// Shared by the printing and saving tests, so both outputs must match line for line. Unlike the
// screen report it has no leading blank line or prompt, spaces the slash between the angles on
// both sides, and ends with a footer.
const Lines kWorkedDayCopy = {
    kRule65,
    "Start of prayer times at LONDON on Sat 1 January 1994 :-",
    "",
    "   Fajr................... 6:02",
    "   Sunrise................ 8:03",
    "   Zawal..................12:03",
    "   Asr [1]................13:44",
    "   Asr [2]................14:14",
    "   Maghrib/Sunset.........16:04",
    "   Isha...................18:04",
    "",
    kRule65,
    "Latitude 51:32N     Longitude 0:00     Height ASL: 110m",
    "Reference longitude 0:00     Twilight angle am/pm: 18.00 / 18.00 deg",
    kRule65,
    "Data from  Mawqitar                     Version 2.9",
    "Times are local clock time for the place and date above.",
    kRule65,
};

TEST(DayReportTest, PrintedCopyIsOneTextJob) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Type("P");
  test::ReportOneDay(rig.program, 1, 1, 1994);
  // Stops the test here if there is no job, as the next lines index the first one.
  ASSERT_EQ(rig.printer.textJobs.size(), 1u);
  EXPECT_EQ(test::CrLfLines(rig.printer.textJobs[0]), kWorkedDayCopy);
  EXPECT_EQ(rig.printer.textJobs[0].find('\f'), std::string::npos);
  EXPECT_TRUE(rig.printer.rawJobs.empty());
  EXPECT_EQ(rig.Line(3), "Start of prayer times at LONDON on Sat 1 January 1994 :-")
      << "the screen report too";
  EXPECT_EQ(rig.program.ReportOutput, nullptr) << "closed";
}

TEST(DayReportTest, SavedCopyReplacesAnOldFile) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  // The file name is built from the place, the day and the month.
  const auto file = rig.folder.path() / "LONDON1.JAN";
  test::WriteFile(file, "an older copy, longer than the new one would be if it were only appended to\r\n");
  rig.keys.Type("DY");  // replace it
  test::ReportOneDay(rig.program, 1, 1, 1994);
  // Comparing the whole file catches old text left before or after the new copy.
  EXPECT_EQ(test::CrLfLines(test::ReadFileOrEmpty(file)), kWorkedDayCopy);
  EXPECT_EQ(rig.program.LastIOResult, 0);
}

TEST(DayReportTest, EscapeAtTheQuestionWritesNothing) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Press(27);
  test::ReportOneDay(rig.program, 1, 1, 1994);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  // Only row 8, where the question was asked, may hold text; no part of the report is drawn.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.Line(row).empty(), row != 8) << row;
  EXPECT_TRUE(test::FolderEntries(rig.folder.path()).empty());
  EXPECT_TRUE(rig.printer.textJobs.empty());
}

// The spooler refusing the job is reported, not taken for a printed copy.
TEST(DayReportTest, RefusedPrintJobIsReported) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.printer.accepts = false;
  rig.keys.Type("P");
  test::ReportOneDay(rig.program, 1, 1, 1994);
  EXPECT_NE(rig.program.LastIOResult, 0);
  // The message lies over row 3 of the report from column 12 and is 24 characters long.
  EXPECT_EQ(rig.Row(3).substr(11, 24), "The Printer is not ready");
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{2000}));
  EXPECT_EQ(rig.screen.CurrentBackground(), 1);
  // With seven prayer lines the last rule is at row 16, which puts the closing prompt's line at
  // 18.
  EXPECT_EQ(rig.screen.WhereY(), 18) << "the cursor is back under the report";
}

}  // namespace
}  // namespace mwq
