/*
 * Scripts keys into a Rig, runs the year, month and day questions on it, and reads back the date
 * fields and the text on the screen. A script that answers everything lets the function return;
 * one that leaves a question open runs under RunUntilWaiting, which stops at the first key not
 * scripted. Year and month come before the day, because the day's upper limit depends on the month
 * and the leap flag. ComputeCurrentDay follows EnterDate wherever a summer hour is expected, since
 * it works on the day just entered.
 */
#include "selection/date_entry.h"

#include <gtest/gtest.h>

#include "program/day_calculation.h"
#include "selection/selection_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

using test::Rig;
using test::RunUntilWaiting;

struct DateEntryTest : ::testing::Test {
  DateEntryTest() {
    rig.screen.TextBackground(1);
    rig.screen.ClrScr();
    rig.screen.GotoXY(1, 8);
  }
  Rig rig;
  // Refers into rig, so it must stay declared after it: members are built in declaration order.
  Date& date = rig.program.CurrentDate;
};

// A place observing summer time in a month of 2001, with the window of the
// default rule: from the last Sunday of March (the 25th) to the last Sunday of October.
void SummerPlaceIn2001(Rig& r, std::int16_t month, std::int16_t summerTime = 1) {
  Date& d = r.program.CurrentDate;
  d.year = 2001;
  d.leapYear = 0;
  d.month = month;
  r.program.Place.summerTime = summerTime;
  // The last Sundays fall on different dates each year, so the year must be set before the window
  // is taken.
  TakeSummerWindow(r.program);
}

// The date entered, then its day computed: the summer hour comes with the day.
void EnterAndCompute(Program& p, RunKind mode, std::int16_t day) {
  EnterDate(p, mode, day);
  ComputeCurrentDay(p, p.screen, DayOfRun::kSeriesDay);
}

TEST_F(DateEntryTest, YearAndMonthShowTheirPromptBoxes) {
  date.year = 1994;
  date.month = 7;
  RunUntilWaiting([&] { EnterYearAndMonth(rig.program); });
  EXPECT_EQ(rig.Line(2).substr(1), "Current Year = 1994" + std::string(26, ' ') + "\xB0");
  EXPECT_EQ(rig.Line(3).substr(1, 41), "Press ENTER to accept or type in new year");
  EXPECT_EQ(rig.Line(8), "ENTER THE YEAR IN FULL (1900-2300):");
  // The question has 35 characters and three blanks follow, so the answer starts at column 39.
  // Line drops trailing blanks, which leaves the cursor as the only proof of them.
  EXPECT_EQ(rig.screen.CursorColumn(), 39);
  EXPECT_EQ(rig.screen.CurrentBackground(), 1);

  // The first run was cut off in the middle of a question, so the month is tested on a new Rig.
  // Its year is not set here: the 1994 taken by ENTER is the Rig's own starting year.
  Rig again;
  again.program.CurrentDate.month = 7;
  again.screen.GotoXY(1, 8);
  again.keys.Press(13);
  RunUntilWaiting([&] { EnterYearAndMonth(again.program); });
  EXPECT_EQ(again.Line(8), "ENTER THE YEAR IN FULL (1900-2300):   1994");
  EXPECT_EQ(again.Line(9), "ENTER THE MONTH (1-12):");
  EXPECT_EQ(again.Line(2).substr(1, 17), "Current Month = 7");
  EXPECT_EQ(again.Line(3).substr(1, 42), "Press ENTER to accept or type in new month");
}

TEST_F(DateEntryTest, YearsOutsideTheRangeAreRefused) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {{"1899", false}, {"2301", false}, {"1900", true}, {"2300", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Rig r;
    r.program.CurrentDate.year = 1994;
    r.keys.Type(c.typed).Press(13);
    // An accepted year leads to the month question, which needs its own ENTER before the function
    // returns. A refused one is asked again and runs out of keys.
    if (c.accepted) {
      r.keys.Press(13);  // the month: keep it
      EnterYearAndMonth(r.program);
      EXPECT_EQ(r.program.CurrentDate.year, std::stoi(c.typed));
    } else {
      RunUntilWaiting([&] { EnterYearAndMonth(r.program); });
      EXPECT_EQ(r.program.CurrentDate.year, 1994);
      EXPECT_NE(r.Line(2).find("WARNING !"), std::string::npos);
    }
  }
}

TEST_F(DateEntryTest, EnteringAYearSetsTheLeapFlag) {
  // 1900 divides by 100 but not by 400 and is no leap year, while 2000 divides by 400 and is one.
  // The first pair is spelled out because the element type is deduced from it.
  for (auto [year, leap] : {std::pair{"2000", 1}, {"1900", 0}, {"2004", 1}, {"2001", 0}}) {
    Rig r;
    r.keys.Type(year).Press(13).Type("2").Press(13);
    EnterYearAndMonth(r.program);
    EXPECT_EQ(r.program.CurrentDate.leapYear, leap) << year;
    EXPECT_EQ(r.program.CurrentDate.month, 2);
  }
}

TEST_F(DateEntryTest, EscapeKeepsTheOldYearAndMonth) {
  date.year = 1994;
  date.month = 7;
  // An answer is stored at its ENTER: 2001 is already taken when ESC comes, while the unconfirmed
  // 1 is dropped and month 7 stays.
  rig.keys.Type("2001").Press(13).Type("1").Press(27);
  EnterYearAndMonth(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(date.year, 2001);
  EXPECT_EQ(date.month, 7);
}

TEST_F(DateEntryTest, TheDayQuestionFitsTheMonth) {
  struct Case {
    std::int16_t month, leapYear, day;
    const char* question;
    std::int16_t enterGives;
  };
  // The stored day is cut to the length of the month before it is offered: 31 in a plain February
  // becomes 28, while 12 fits and is offered unchanged.
  const Case cases[] = {
      {2, 0, 31, "ENTER THE DATE: (1-28):   ", 28},  {2, 1, 31, "ENTER THE DATE: (1-29):   ", 29},
      {2, 0, 12, "ENTER THE DATE: (1-28):   ", 12},  {4, 0, 31, "ENTER THE DATE (1-30):    ", 30},
      {11, 1, 31, "ENTER THE DATE (1-30):    ", 30}, {1, 0, 31, "ENTER THE DATE (1-31):    ", 31},
      {12, 0, 22, "ENTER THE DATE (1-31):    ", 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question + std::to_string(c.month));
    Rig r;
    r.screen.GotoXY(1, 8);
    Date& d = r.program.CurrentDate;
    d.month = c.month;
    d.leapYear = c.leapYear;
    d.day = c.day;
    r.keys.Press(13);
    EnterDate(r.program, RunKind::kDay, 0);
    EXPECT_EQ(d.day, c.enterGives);
    // Row keeps trailing blanks. Both wordings are padded to 26 characters, so the answer starts
    // at column 27 whatever the month.
    EXPECT_EQ(r.Row(8).substr(0, 26), c.question);
    EXPECT_EQ(r.Line(8), c.question + std::to_string(c.enterGives));
  }
}

TEST_F(DateEntryTest, TheBoxShowsTheCurrentDay) {
  date.day = 17;
  date.month = 5;
  RunUntilWaiting([&] { EnterDate(rig.program, RunKind::kDay, 0); });
  EXPECT_EQ(rig.Line(2).substr(1, 17), "Current Date = 17");
  EXPECT_EQ(rig.Line(3).substr(1, 41), "Press ENTER to accept or type in new date");
  EXPECT_EQ(rig.screen.CursorRow(), 8);
  EXPECT_EQ(rig.screen.CursorColumn(), 27);
}

TEST_F(DateEntryTest, AfterALeapYearFebruaryTakesThe29th) {
  date.day = 1;
  // The leap flag set by the year answer must reach EnterDate, or 29 would be refused. Year and
  // month use rows 8 and 9, which puts the day on row 10.
  rig.keys.Type("2000").Press(13).Type("2").Press(13).Type("29").Press(13);
  EnterYearAndMonth(rig.program);
  EnterDate(rig.program, RunKind::kDay, 0);
  EXPECT_EQ(date.day, 29);
  EXPECT_EQ(rig.Line(10), "ENTER THE DATE: (1-29):   29");
}

TEST_F(DateEntryTest, ADayBeyondTheMonthIsRefused) {
  date.month = 2;
  date.leapYear = 0;
  date.day = 5;
  rig.keys.Type("29").Press(13);
  RunUntilWaiting([&] { EnterDate(rig.program, RunKind::kDay, 0); });
  EXPECT_EQ(date.day, 5);
  EXPECT_NE(rig.Line(2).find("WARNING !"), std::string::npos);
}

TEST_F(DateEntryTest, EscapeKeepsTheClampedDayAndSkipsTheSummerHour) {
  date.month = 2;
  date.day = 31;
  rig.program.Place.summerTime = 1;
  rig.program.SummerHour = 1;
  rig.keys.Press(27);
  // The cut from 31 to 28 happens before the key is read, so ESC does not undo it. SummerHour was
  // set to 1 beforehand to show that EnterDate itself clears it.
  EnterDate(rig.program, RunKind::kDay, 0);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(date.day, 28);
  EXPECT_EQ(rig.program.SummerHour, 0);
}

TEST_F(DateEntryTest, SummerHourFollowsTheWindow) {
  struct Case {
    std::int16_t day, month, summerTime, hour;
  };
  // The 24th and 25th of March lie on either side of the window's start, and the 25th already
  // counts as summer. With summerTime 0 the same dates give no hour.
  const Case cases[] = {{24, 3, 1, 0}, {25, 3, 1, 1}, {1, 7, 1, 1}, {25, 3, 0, 0}, {1, 7, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + " summerTime " +
                 std::to_string(c.summerTime));
    Rig r;
    SummerPlaceIn2001(r, c.month, c.summerTime);
    EnterAndCompute(r.program, RunKind::kMonth, c.day);
    EXPECT_EQ(r.program.CurrentDate.day, c.day);
    EXPECT_EQ(r.program.SummerHour, c.hour);
    EXPECT_EQ(r.program.SummerSeen, c.hour);
    EXPECT_EQ(r.Line(8), "") << "month mode asks nothing";
  }
}

TEST_F(DateEntryTest, SummerSeenStaysSetForTheRestOfTheMonth) {
  SummerPlaceIn2001(rig, 3);
  // The 24th gives no summer hour, the 25th and 26th do. Going back to day 1 clears SummerHour,
  // which belongs to the day, but not SummerSeen.
  for (std::int16_t day = 24; day <= 26; ++day) EnterAndCompute(rig.program, RunKind::kMonth, day);
  EnterAndCompute(rig.program, RunKind::kMonth, 1);
  EXPECT_EQ(rig.program.SummerHour, 0);
  EXPECT_EQ(rig.program.SummerSeen, 1);
}

TEST_F(DateEntryTest, OneDayModeAppliesTheSummerHourToTheTypedDay) {
  SummerPlaceIn2001(rig, 3);
  rig.keys.Type("25").Press(13);
  // The 3 passed in lies before the window and would give no summer hour, so the 1 can come only
  // from the typed 25.
  EnterAndCompute(rig.program, RunKind::kDay, 3);
  EXPECT_EQ(date.day, 25);
  EXPECT_EQ(rig.program.SummerHour, 1);
}

}  // namespace
}  // namespace mwq
