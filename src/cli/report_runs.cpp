#include "cli/report_runs.h"

#include <memory>

#include "cli/shown_clock.h"
#include "platform/report_channel.h"
#include "program/program.h"
#include "report/month_copy.h"
#include "report/month_layout.h"
#include "report/one_day_report.h"
#include "report/prepared_day.h"
#include "runs/day_instants.h"
#include "runs/day_run.h"
#include "runs/method_run.h"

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

// The no-solution markers as the copies read them: "??" in the same cells.
DayTimes TimesOf(const ShownDay& shown, const ReportDay& day) {
  const DayRun& run = shown.day;
  const PrayerDay& d = run.times;
  const ReportTimes& t = day.times;
  const bool noSun = d.noSunriseSunset == 1;
  auto cell = [](const ClockTime& time, bool missing) -> std::optional<ClockTime> {
    if (missing) return std::nullopt;
    return time;
  };
  DayTimes out;
  out.date = run.date;
  out.weekday = day.weekday;
  out.summerHour = run.summerHour == 1;
  out.times = {cell(t.fajr, d.noFajr == 1), cell(t.sunrise, noSun),      cell(t.noon, false),
               cell(t.asr1, d.noAsr1 == 1), cell(t.asr2, d.noAsr2 == 1), cell(t.maghrib, noSun),
               cell(t.isha, d.noIsha == 1), cell(t.fajr7, noSun),        cell(t.isha7, noSun)};
  const ClockTime dial[] = {t.fajr, t.sunrise, t.noon, t.asr1, t.asr2, t.maghrib, t.isha, t.fajr7, t.isha7};
  for (std::size_t i = 0; i < kTimeNames.size(); ++i)
    out.minutes[i] = MinutesFromMidnight(d.*kTimeFields[i], dial[i]);
  out.offsets = shown.offsets;
  return out;
}

// The day taken as the run's current one, as the copies read it.
ReportDay TakeReportDay(CurrentRun& run, const DayRun& day) {
  run.CurrentDate = day.date;
  TakeDay(run, day);
  return PrepareReportDay(run);
}

}  // namespace

ReportRun RunDay(CurrentRun& run, const Date& date) {
  const std::optional<SummerWindow> window = PlaceSummerWindow(run.Place, run.Settings, date);
  KeepWindow(run, window);
  const ShownClock clock(run);
  DayRun computed = mwq::RunDay(run.Place, run.Settings, window, date, run.PrayerDay);
  ApplyConvention(computed, run.Place, run.Convention, run.PrayerDay);
  const ShownDay day = clock.Show(computed);
  ReportRun out;
  const ReportDay shown = TakeReportDay(run, day.day);
  out.days.push_back(TimesOf(day, shown));
  out.instants.push_back(InstantsOf(computed, run.Place, run.Settings, run.Convention));
  CollectedReport copy(out.copy);
  WriteDayCopyLines(run, copy, shown);
  return out;
}

ReportRun RunMonth(CurrentRun& run, std::int16_t year, std::int16_t month) {
  const ShownClock clock(run);
  MonthRun days = mwq::RunMonth(run.Place, run.Settings, year, month, run.PrayerDay);
  ApplyConvention(days, run.Place, run.Convention, run.PrayerDay);
  KeepWindow(run, days.window);
  run.SummerSeen = 0;
  run.FajrFailSeen = 0;
  ReportRun out;
  CollectedReport copy(out.copy);
  const MonthColumns columns = BuildMonthColumns(run.Settings);
  copy.MonthHeading = columns.heading;
  copy.MonthRule = columns.rule;
  for (const DayRun& computed : days.days) {
    const ShownDay day = clock.Show(computed);
    const ReportDay shown = TakeReportDay(run, day.day);
    if (day.day.date.day == 1) WriteMonthCopyHeaderLines(run, copy, shown, false);
    WriteMonthCopyRow(run, copy, shown);
    out.rowEnds.push_back(out.copy.rfind("\r\n"));
    out.days.push_back(TimesOf(day, shown));
    out.instants.push_back(InstantsOf(computed, run.Place, run.Settings, run.Convention));
  }
  WriteMonthCopyEndLines(run, copy);
  return out;
}

ReportRun RunYear(CurrentRun& run, std::int16_t year) {
  const ShownClock clock(run);
  MonthRun days = mwq::RunYear(run.Place, run.Settings, year, run.PrayerDay);
  ApplyConvention(days, run.Place, run.Convention, run.PrayerDay);
  KeepWindow(run, days.window);
  ReportRun out;
  for (const DayRun& computed : days.days) {
    const ShownDay day = clock.Show(computed);
    out.days.push_back(TimesOf(day, TakeReportDay(run, day.day)));
    out.instants.push_back(InstantsOf(computed, run.Place, run.Settings, run.Convention));
  }
  return out;
}

}  // namespace mwq::cli
