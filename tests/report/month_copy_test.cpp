#include <gtest/gtest.h>

#include <filesystem>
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

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// London, June 1994, summer time observed, the default settings, the custom
// line kept: the summer mark on every day, no Fajr or Isha (twilight all
// night), both notes. The expected file was read line by line against the
// layout before it was frozen.
TEST(MonthCopyTest, SavedMonthMatchesTheGoldenFile) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.program.Place.summerTime = 1;
  rig.keys.Type("D").Type("Y").Press(13);
  EXPECT_EQ(test::ReportMonth(rig.program, 6, 1994), 30);
  const std::string golden =
      test::ReadFileOrEmpty(fs::path(MAWQITAR_SOURCE_DIR) / "tests" / "report" / "golden" / "LONDON.JUN");
  ASSERT_FALSE(golden.empty());
  const std::string saved = test::ReadFileOrEmpty(rig.folder.path() / "LONDON.JUN");
  EXPECT_EQ(saved, golden);
  test::CrLfLines(saved);  // every line ends in CR LF
  EXPECT_EQ(test::FolderEntries(rig.folder.path()), (Lines{"LONDON.JUN"})) << "no temporary file left";
  EXPECT_EQ(rig.program.ReportOutput, nullptr);
}

// The copy to the printer is the same text, as one job after the last day.
TEST(MonthCopyTest, PrintedMonthIsOneJob) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.program.Place.summerTime = 1;
  rig.keys.Type("P").Type("Y").Press(13);
  test::ReportMonth(rig.program, 6, 1994);
  ASSERT_EQ(rig.printer.textJobs.size(), 1u);
  EXPECT_EQ(rig.printer.textJobs[0], test::ReadFileOrEmpty(fs::path(MAWQITAR_SOURCE_DIR) / "tests" /
                                                           "report" / "golden" / "LONDON.JUN"));
}

// The custom line is centred over the rule after the margin, never shifted left.
TEST(MonthCopyTest, CustomLineCentring) {
  struct Case {
    std::int16_t fajr, asr, isha;
    std::string custom;
    std::string firstLine;
  };
  const std::string sixty(60, 'x');
  const std::string fortyOne = "Jamia Masjid, 12 Example Road, Greenwich.";
  const Case cases[] = {
      {1, 1, 1, sixty, "     " + sixty},                               // 60 over 55
      {1, 3, 1, fortyOne, "     " + std::string(11, ' ') + fortyOne},  // 41 over 63
      {3, 3, 3, fortyOne, std::string(18, ' ') + fortyOne},            // 41 over 78, no margin
  };
  for (const Case& c : cases) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program);
    test::SetChoices(rig.program, c.fajr, c.asr, c.isha);
    rig.keys.Type("DY").Type(c.custom).Press(13);
    test::ReportMonth(rig.program, 2, 1994);
    const Lines lines = test::CrLfLines(test::ReadFileOrEmpty(rig.folder.path() / "LONDON.FEB"));
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.firstLine);
    EXPECT_EQ(lines[1], rig.program.TableMargin + rig.program.MonthRule);
    EXPECT_EQ(rig.program.Settings.customLine, c.custom) << "kept for the rest of the run";
    EXPECT_EQ(test::FolderEntries(rig.folder.path()), (Lines{"LONDON.FEB"}))
        << "the settings file is not written";
  }
}

// Seen while the program waits for the new line.
TEST(MonthCopyTest, CustomLineQuestionOnTheScreen) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Type("D").Type("y");
  EXPECT_THROW(test::ReportMonth(rig.program, 1, 1994), KeysExhausted);
  const Lines expected = {
      "Data will be saved as a file called LONDON.JAN",
      "",
      "Do you want a custom line of text which will appear at top of table? (Y/N)Y",
      "",
      "The current custom line is:",
      "",
      "In the name of Allah the Beneficent the Merciful",
      "",
      "Press ENTER to keep or enter a new line of text, maximum 60 characters:",
      "",
  };
  EXPECT_EQ(test::ScreenLines(rig.screen, 9, 18), expected);
  EXPECT_EQ(rig.screen.At(1, 15).fg, 14) << "the current line in yellow";
  EXPECT_EQ(rig.screen.At(1, 17).fg, 15) << "the prompt in white";
  EXPECT_EQ(rig.screen.CurrentForeground(), 14) << "typed in yellow";
  EXPECT_EQ(rig.screen.WhereY(), 19);
}

// Only Isha 3 with Asr 3 fills the page edge to edge.
TEST(MonthCopyTest, MarginOfTheChoices) {
  struct Case {
    std::int16_t fajr, asr, isha;
    bool margin;
  };
  const Case cases[] = {{3, 3, 3, false}, {1, 3, 3, false}, {2, 3, 3, false},
                        {3, 3, 1, true},  {3, 1, 3, true},  {1, 3, 1, true}};
  for (const Case& c : cases) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program);
    test::SetChoices(rig.program, c.fajr, c.asr, c.isha);
    rig.keys.Type("PN");
    test::ReportMonth(rig.program, 2, 1994);
    ASSERT_EQ(rig.printer.textJobs.size(), 1u);
    const Lines lines = test::CrLfLines(rig.printer.textJobs[0]);
    const std::string margin = c.margin ? "     " : "";
    const std::string rule = margin + rig.program.MonthRule;
    int rules = 0;
    for (const std::string& line : lines) {
      if (line.empty()) continue;
      EXPECT_EQ(line.compare(0, margin.size(), margin), 0) << c.fajr << c.asr << c.isha << ": " << line;
      EXPECT_NE(line.substr(margin.size(), 2), "  ") << "nothing indented further: " << line;
      if (line.find("==") != std::string::npos) {
        EXPECT_EQ(line, rule) << "every rule as long as the header's";
        ++rules;
      }
    }
    EXPECT_EQ(rules, 6);
    const std::size_t notes = (c.fajr != 1) + (c.asr != 2) + (c.asr != 1) + (c.isha != 1);
    EXPECT_EQ(lines.size(), 28u + 9u + 10u + notes) << "rows, header, closing lines";
  }
}

// Longitude 0 has no letter; the month still starts at the same column.
TEST(MonthCopyTest, MonthColumnOfThePrintedHeader) {
  for (double longitude : {0.0, -0.16}) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program);
    rig.program.Place.longitude = longitude;
    rig.keys.Type("PN");
    test::ReportMonth(rig.program, 2, 1994);
    const Lines lines = test::CrLfLines(rig.printer.textJobs.at(0));
    EXPECT_EQ(lines[1].find("FEBRUARY 1994"), 5u + 36u) << lines[1];
  }
}

TEST(MonthCopyTest, NotesFollowTheChoices) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  test::SetChoices(rig.program, 2, 2, 2);
  rig.keys.Type("PN");
  test::ReportMonth(rig.program, 1, 1994);
  const Lines lines = test::CrLfLines(rig.printer.textJobs.at(0));
  const Lines tail(lines.end() - 15, lines.end());
  const std::string rule(55, '=');
  const Lines expected = {
      "     " + rule,
      "     NOTES:",
      "",
      "     Height ASL: height above sea level in metres",
      "     Fajr/7: Fajr time using 1/7th night rule.",
      "     Zawal: Midday - should not pray 5 mins before or after.",
      "     Asr[2]: Asr Hanafi (shadow = 2x object).",
      "     Isha/7: Isha time using 1/7th night rule.",
      "",
      "     " + rule,
      "     Data from  Mawqitar                     Version 2.9",
      "     Times are local clock time for the place and date above.",
      "     " + rule,
  };
  EXPECT_EQ(Lines(tail.end() - 13, tail.end()), expected);
  EXPECT_EQ(tail[1], "     31    Mon   5:31   7:38   12:13   14:58   16:49   18:56") << "the last row";
}

// ESC answers the question with no; the header and day 1 are still written,
// and the driver's stop keeps them.
TEST(MonthCopyTest, EscapeAtTheCustomLineQuestion) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Type("D").Press(27);
  EXPECT_EQ(test::ReportMonth(rig.program, 1, 1994), 1);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(rig.Line(9), " 1    Sat   6:02   8:03   12:03   13:44   14:14   16:04   18:04");
  const Lines lines = test::CrLfLines(test::ReadFileOrEmpty(rig.folder.path() / "LONDON.JAN"));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "     " + std::string(63, '=')) << "no custom line";
  EXPECT_EQ(lines[9], "      1    Sat   6:02   8:03   12:03   13:44   14:14   16:04   18:04");
}

// ESC between two days: the rows so far stay readable, in the file and on paper.
TEST(MonthCopyTest, MonthStoppedBetweenDaysKeepsItsRows) {
  for (char destination : {'D', 'P'}) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program);
    rig.keys.Press(destination).Type("N").TypeAhead('x').TypeAhead('x').TypeAhead(27);
    EXPECT_EQ(test::ReportMonth(rig.program, 1, 1994), 3);
    const std::string copy = destination == 'D' ? test::ReadFileOrEmpty(rig.folder.path() / "LONDON.JAN")
                                                : rig.printer.textJobs.at(0);
    const Lines lines = test::CrLfLines(copy);
    ASSERT_EQ(lines.size(), 12u) << destination;
    EXPECT_EQ(lines[11].substr(0, 13), "      3    Mo");
    EXPECT_EQ(copy.find("NOTES"), std::string::npos);
    if (destination == 'D') {
      EXPECT_EQ(test::FolderEntries(rig.folder.path()), (Lines{"LONDON.JAN"}));
    }
    EXPECT_EQ(rig.program.ReportOutput, nullptr);
  }
}

// Until the copy is complete, an older file of the name stays as it was.
TEST(MonthCopyTest, OldFileStaysUntilTheCopyIsComplete) {
  test::Rig rig;
  Program& p = rig.program;
  test::SetWorkedPlace(p);
  const fs::path file = rig.folder.path() / "LONDON.FEB";
  test::WriteFile(file, "last year's table\r\n");
  rig.keys.Type("DYN");  // replace it; no custom line
  test::SetDate(p, 1, 2, 1994);
  for (std::int16_t d = 1; d <= 28; ++d) {
    EnterDate(p, RunKind::kMonth, d);
    ComputeCurrentDay(p, p.screen, DayOfRun::kSeriesDay);
    ReportPrayerDay(p, RunKind::kMonth, d, 28);
    if (d < 28) {
      EXPECT_EQ(test::ReadFileOrEmpty(file), "last year's table\r\n") << "day " << d;
    }
  }
  EXPECT_NE(test::ReadFileOrEmpty(file).find("NOTES:"), std::string::npos);
}

// A copy that cannot be put in place at the end is reported; the table window
// stays for the driver's prompt.
TEST(MonthCopyTest, CopyLostAtTheEndIsReported) {
  test::Rig rig;
  Program& p = rig.program;
  test::SetWorkedPlace(p);
  rig.keys.Type("DN");
  test::SetDate(p, 1, 2, 1994);
  for (std::int16_t d = 1; d <= 28; ++d) {
    if (d == 20) fs::remove_all(rig.folder.path());  // the folder is gone under the program
    EnterDate(p, RunKind::kMonth, d);
    ComputeCurrentDay(p, p.screen, DayOfRun::kSeriesDay);
    ReportPrayerDay(p, RunKind::kMonth, d, 28);
  }
  EXPECT_NE(p.LastIOResult, 0);
  EXPECT_EQ(rig.Row(3).substr(11, 23), "Unable to write to disk");
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{3000}));
  EXPECT_EQ(rig.screen.WindowTop(), 9);
  EXPECT_EQ(rig.screen.WhereY(), 17);
  EXPECT_EQ(rig.screen.CurrentBackground(), 1);
}

}  // namespace
}  // namespace mwq
