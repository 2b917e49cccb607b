#include "report/report_prayer_day.h"

#include "formats/month_layout.h"
#include "program/program.h"
#include "report/destination.h"
#include "report/month_copy.h"
#include "report/month_screen.h"
#include "report/one_day_report.h"
#include "report/report_output.h"

namespace mwq {

namespace {

constexpr std::int16_t kPauseBeforeDay = 16;

void StartMonth(Program& p, const ReportDay& day) {
  const MonthColumns columns = BuildMonthColumns(p.Settings);
  p.MonthHeading = columns.heading;
  p.MonthRule = columns.rule;
  const bool copy = !p.OutputTarget.empty();
  // ESC here answers no; the header and the first row are still written.
  const bool wantCustom = copy && AskCustomLine(p);
  WriteMonthScreenHeader(p, day);
  if (copy) WriteMonthCopyHeader(p, day, wantCustom);
}

void MonthDay(Program& p, const ReportDay& day, std::int16_t dayIndex, std::int16_t daysInMonth) {
  if (dayIndex == 1) StartMonth(p, day);
  if (p.CurrentDate.day == kPauseBeforeDay && p.OutputTarget.empty()) {
    PauseMonthTable(p);
    if (p.EscapeFlag == 1) return;
  }
  p.screen.WriteLn(MonthScreenRowText(p, day));
  WriteMonthCopyRow(p, p, day);
  if (dayIndex == daysInMonth) WriteMonthCopyEnd(p);
  // The driver stops after this call: keep what the copy holds so far, unless
  // that would replace an older file.
  if (p.EscapeFlag == 1) AbandonReportOutput(p);
}

}  // namespace

void ReportPrayerDay(Program& p, RunKind kind, std::int16_t dayIndex, std::int16_t daysInMonth) {
  const ReportDay day = PrepareReportDay(p);
  if (kind == RunKind::kDay || dayIndex == 1) {
    AbandonReportOutput(p);  // a copy a stopped month left open
    p.OutputTarget.clear();
    AskDestination(p, kind);
    if (p.EscapeFlag == 1) return;
  }
  if (kind == RunKind::kDay) {
    WriteDayScreenReport(p, day);
    if (!p.OutputTarget.empty()) WriteDayCopy(p, day);
    return;
  }
  MonthDay(p, day, dayIndex, daysInMonth);
}

}  // namespace mwq
