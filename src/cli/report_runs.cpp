#include "cli/report_runs.h"

#include "formats/day_copy.h"
#include "formats/month_copy_text.h"
#include "formats/prepared_day.h"
#include "runs/current_run.h"
#include "runs/day_instants.h"

namespace mwq::cli {

namespace {

// Lines of a copy as saved: each with CR LF.
void AppendLines(std::string& copy, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) (copy += line) += "\r\n";
}

// The summer window of the year on the run, for the copies' header.
void KeepWindow(CurrentRun& run, const std::optional<SummerWindow>& window) {
  if (!window) return;
  run.summerStartDate = window->startDate;
  run.summerEndDate = window->endDate;
}

// The day taken as the run's current one, as the copies read it.
ReportDay TakeReportDay(CurrentRun& run, const TimetableDay& day) {
  run.CurrentDate = day.shown.date;
  TakeDay(run, day.shown);
  return PrepareReportDay(run);
}

}  // namespace

ReportRun RunDay(CurrentRun& run, const TimetableQuery& query, const Date& date, bool withCopy) {
  ReportRun out{MakeTimetable(query, CivilDateOf(date), 1, run.PrayerDay), {}, {}};
  KeepWindow(run, out.table.window);
  if (!withCopy) return out;
  AppendLines(out.copy, DayCopyLines(run, TakeReportDay(run, out.table.days.front())));
  return out;
}

ReportRun RunMonth(CurrentRun& run, const TimetableQuery& query, std::int16_t year, std::int16_t month,
                   bool withCopy) {
  ReportRun out{MonthTimetable(query, year, static_cast<unsigned>(month), run.PrayerDay), {}, {}};
  KeepWindow(run, out.table.window);
  if (!withCopy) return out;
  ResetMonthNotes(run);
  const MonthCopyLayout layout = MonthCopyLayoutOf(run.Settings);
  for (const TimetableDay& day : out.table.days) {
    const ReportDay shown = TakeReportDay(run, day);
    if (day.shown.date.day == 1) AppendLines(out.copy, MonthCopyHeaderLines(run, layout, shown, false));
    out.copy += MonthCopyRowLine(run, layout, shown);
    out.rowEnds.push_back(out.copy.size());
    out.copy += "\r\n";
  }
  AppendLines(out.copy, MonthCopyEndLines(run, layout));
  return out;
}

ReportRun RunYear(CurrentRun& run, const TimetableQuery& query, std::int16_t year) {
  ReportRun out{YearTimetable(query, year, run.PrayerDay), {}, {}};
  KeepWindow(run, out.table.window);
  return out;
}

}  // namespace mwq::cli
