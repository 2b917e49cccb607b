#include "cli/report_runs.h"

#include <memory>

#include "platform/report_channel.h"
#include "program/program.h"
#include "report/month_copy.h"
#include "formats/month_layout.h"
#include "report/one_day_report.h"
#include "formats/prepared_day.h"
#include "runs/day_instants.h"

namespace mwq::cli {

namespace {

// Keeps the copy in memory instead of a file or the printer.
class CollectedCopy : public ReportChannel {
 public:
  explicit CollectedCopy(std::string& text) : text_(text) {}
  void Write(std::string_view text) override { text_.append(text); }
  bool Close() override { return true; }
  bool Abandon() override { return true; }
  bool IsPrinter() const override { return false; }

 private:
  std::string& text_;
};

// A copy whose writers append to `text`.
struct CollectedReport : ReportCopy {
  explicit CollectedReport(std::string& text) { ReportOutput = std::make_unique<CollectedCopy>(text); }
};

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

TimetableQuery QueryOf(const CurrentRun& run, const std::optional<HijriReckoning>& hijri) {
  return {run.Place, run.Settings, run.Convention, run.ClockZone, hijri};
}

ReportRun RunDay(CurrentRun& run, const TimetableQuery& query, const Date& date, bool withCopy) {
  ReportRun out{MakeTimetable(query, CivilDateOf(date), 1, run.PrayerDay), {}, {}};
  KeepWindow(run, out.table.window);
  if (!withCopy) return out;
  const ReportDay shown = TakeReportDay(run, out.table.days.front());
  CollectedReport copy(out.copy);
  WriteDayCopyLines(run, copy, shown);
  return out;
}

ReportRun RunMonth(CurrentRun& run, const TimetableQuery& query, std::int16_t year, std::int16_t month,
                   bool withCopy) {
  ReportRun out{MonthTimetable(query, year, static_cast<unsigned>(month), run.PrayerDay), {}, {}};
  KeepWindow(run, out.table.window);
  if (!withCopy) return out;
  run.SummerSeen = 0;
  run.FajrFailSeen = 0;
  CollectedReport copy(out.copy);
  const MonthColumns columns = BuildMonthColumns(run.Settings);
  copy.MonthHeading = columns.heading;
  copy.MonthRule = columns.rule;
  for (const TimetableDay& day : out.table.days) {
    const ReportDay shown = TakeReportDay(run, day);
    if (day.shown.date.day == 1) WriteMonthCopyHeaderLines(run, copy, shown, false);
    WriteMonthCopyRow(run, copy, shown);
    out.rowEnds.push_back(out.copy.rfind("\r\n"));
  }
  WriteMonthCopyEndLines(run, copy);
  return out;
}

ReportRun RunYear(CurrentRun& run, const TimetableQuery& query, std::int16_t year) {
  ReportRun out{YearTimetable(query, year, run.PrayerDay), {}, {}};
  KeepWindow(run, out.table.window);
  return out;
}

std::vector<DayInstants> InstantsOf(const ReportRun& run, const TimetableQuery& query) {
  std::vector<DayInstants> instants;
  instants.reserve(run.table.days.size());
  for (const TimetableDay& day : run.table.days)
    instants.push_back(mwq::InstantsOf(day, query.settings, query.convention));
  return instants;
}

}  // namespace mwq::cli
