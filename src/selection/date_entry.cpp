/*
 * Asks for the year, month and day on the text screen and stores them in CurrentDate, showing for
 * each question a box with the current value. Every read is followed by a test of EscapeFlag, so a
 * cancelled answer is not stored. The day's upper limit comes from the month and leapYear, so
 * those must be settled before EnterDate asks for a day.
 */
#include "selection/date_entry.h"

#include <algorithm>
#include <string>

#include "astro/calendar.h"
#include "program/program.h"
#include "ui/colours.h"
#include "ui/input_fields.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr std::int16_t kFirstYear = 1900;
constexpr std::int16_t kLastYear = 2300;

// The cyan box at the top left with the value ENTER accepts; the cursor
// goes back to the question.
void PromptBox(Program& p, const std::string& caption, std::int16_t value, const char* hint) {
  TextScreen& s = p.screen;
  const int x = s.WhereX();
  const int y = s.WhereY();
  DrawFramedBox(p, 1, 1, 46, 3, BoxColour::kCyan);
  s.GotoXY(2, 2);
  s.WriteLn(caption + std::to_string(value));
  s.GotoXY(2, 3);
  s.WriteLn(hint);
  s.GotoXY(x, y);
  s.TextBackground(colour::kBlue);
}

struct DayQuestion {
  const char* text;
  std::int16_t maximum;
};

// February's question has a colon more than the others.
DayQuestion DayQuestionFor(std::int16_t month, std::int16_t leapYear) {
  const std::int16_t days = DaysInMonth(month, leapYear);
  switch (days) {
    case 28:
      return {"ENTER THE DATE: (1-28):   ", days};
    case 29:
      return {"ENTER THE DATE: (1-29):   ", days};
    case 30:
      return {"ENTER THE DATE (1-30):    ", days};
    default:
      return {"ENTER THE DATE (1-31):    ", days};
  }
}

}  // namespace

void EnterYearAndMonth(Program& p) {
  Date& date = p.CurrentDate;
  p.screen.Write("ENTER THE YEAR IN FULL (1900-2300):   ");
  PromptBox(p, "Current Year = ", date.year, "Press ENTER to accept or type in new year");
  const std::int16_t year = ReadInteger(p, kFirstYear, kLastYear, date.year, 4);
  if (p.EscapeFlag == 1) return;
  date.year = year;
  // Kept in step with the year, since February's length depends on it. ESC at the month question
  // leaves the new year stored beside the old month.
  date.leapYear = IsLeapYear(year);

  p.screen.Write("ENTER THE MONTH (1-12):   ");
  PromptBox(p, "Current Month = ", date.month, "Press ENTER to accept or type in new month");
  const std::int16_t month = ReadInteger(p, 1, 12, date.month, 2);
  if (p.EscapeFlag == 0) date.month = month;
}

void EnterDate(Program& p, RunKind mode, std::int16_t dayNumber) {
  Date& date = p.CurrentDate;
  p.SummerHour = 0;  // a new date has no summer hour until its day is computed
  // The caller's number is stored as it is, with no question and no check against the month's
  // length.
  if (mode == RunKind::kMonth) date.day = dayNumber;
  if (mode == RunKind::kDay) {
    PromptBox(p, "Current Date = ", date.day, "Press ENTER to accept or type in new date");
    const DayQuestion q = DayQuestionFor(date.month, date.leapYear);
    p.screen.Write(q.text);
    // A day of 31 carried into a 30-day month becomes 30, so the default lies within the range
    // asked for. The lowered day is written to CurrentDate and stays there even if ESC follows.
    if (q.maximum < 31) date.day = std::min(date.day, q.maximum);
    const std::int16_t day = ReadInteger(p, 1, q.maximum, date.day, 2);
    if (p.EscapeFlag == 1) return;
    date.day = day;
  }
}

}  // namespace mwq
