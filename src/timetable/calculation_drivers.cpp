#include "timetable/calculation_drivers.h"

#include "astro/calendar.h"
#include "program/day_calculation.h"
#include "program/program.h"
#include "report/report_output.h"
#include "report/report_prayer_day.h"
#include "selection/date_entry.h"
#include "selection/select_place.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

void PromptForMenu(Program& p) {
  p.screen.Write("Press SPACE BAR to return to main menu...");
  WaitSpaceOrEsc(p);
}

// ESC waiting between two days stops the month; other keys are dropped.
void PollForEscape(Program& p) {
  if (p.keyboard.KeyPressed() && p.keyboard.ReadKey() == key::kEscape) p.EscapeFlag = 1;
}

// A month stopped part-way still finishes its copy, so that what was written
// so far stays readable where it replaces no older file.
struct CopyCloser {
  Program& p;
  ~CopyCloser() {
    if (p.EscapeFlag == 1) {
      AbandonReportOutput(p);
    } else {
      CloseReportOutput(p);
    }
  }
};

}  // namespace

void CalculateDay(Program& p) {
  p.screen.ClrScr();
  SelectPlace(p);
  if (p.EscapeFlag == 1) return;
  TakeSummerWindow(p);
  EnterDate(p, RunKind::kDay, 0);
  if (p.EscapeFlag == 1) return;
  p.screen.WriteLn();
  p.screen.WriteLn("Calculation in Progress...");
  ComputeCurrentDay(p, p.screen, DayOfRun::kSingleDay);
  ReportPrayerDay(p, RunKind::kDay, 0, 0);
  if (p.EscapeFlag == 0) PromptForMenu(p);
}

void CalculateMonth(Program& p) {
  ResetMonthNotes(p);
  p.screen.ClrScr();
  SelectPlace(p);
  TakeSummerWindow(p);
  const std::int16_t days = DaysInMonth(p.CurrentDate.month, p.CurrentDate.leapYear);
  CopyCloser closer{p};
  for (std::int16_t d = 1; d <= days; ++d) {
    PollForEscape(p);
    if (p.EscapeFlag == 1) return;
    EnterDate(p, RunKind::kMonth, d);
    if (p.EscapeFlag == 1) return;
    ComputeCurrentDay(p, p.screen, DayOfRun::kSeriesDay);
    ReportPrayerDay(p, RunKind::kMonth, d, days);
    if (p.EscapeFlag == 1) return;
  }
  PromptForMenu(p);
}

}  // namespace mwq
