#include "cli/report_runs.h"

#include <memory>

#include "astro/calendar.h"
#include "platform/report_channel.h"
#include "program/day_calculation.h"
#include "program/program.h"
#include "program/qibla_calculation.h"
#include "qibla_screen/qibla_screen.h"
#include "report/month_copy.h"
#include "report/month_layout.h"
#include "report/one_day_report.h"
#include "report/prepared_day.h"

namespace mwq::cli {

namespace {

constexpr int kQiblaReportRow = 6;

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

// The copy's writers write to p.ReportOutput while this lives.
struct CollectInto {
  Program& p;
  CollectInto(Program& program, std::string& text) : p(program) {
    p.ReportOutput = std::make_unique<CollectedCopy>(text);
  }
  ~CollectInto() { p.ReportOutput.reset(); }
  CollectInto(const CollectInto&) = delete;
  CollectInto& operator=(const CollectInto&) = delete;
};

void StartYear(Program& p, std::int16_t year) {
  p.CurrentDate.year = year;
  p.CurrentDate.leapYear = IsLeapYear(year);
  if (p.Place.summerTime == 1) {
    ComputeSummerStart(p);
    ComputeSummerEnd(p);
  }
}

// The steps of one day of a run, as the full-screen drivers chain them.
ReportDay ComputeDay(Program& p, std::int16_t day, std::int16_t month) {
  p.CurrentDate.day = day;
  p.CurrentDate.month = month;
  p.SummerHour = 0;
  if (p.Place.summerTime == 1) {
    p.SummerHour = SummerHourFor(p, day, month);
    if (p.SummerHour == 1) p.SummerSeen = 1;
  }
  ComputeSolarDay(p);
  ComputePrayerTimes(p, DayOfRun::kSeriesDay);
  return PrepareReportDay(p);
}

// The no-solution markers as the copies read them: "??" in the same cells.
DayTimes TimesOf(const Program& p, const ReportDay& day) {
  const PrayerDay& d = p.PrayerDay;
  const ReportTimes& t = day.times;
  const bool noSun = d.noSunriseSunset == 1;
  auto cell = [](const ClockTime& time, bool missing) -> std::optional<ClockTime> {
    if (missing) return std::nullopt;
    return time;
  };
  DayTimes out;
  out.date = p.CurrentDate;
  out.weekday = day.weekday;
  out.summerHour = p.SummerHour == 1;
  out.times = {cell(t.fajr, d.noFajr == 1), cell(t.sunrise, noSun),      cell(t.noon, false),
               cell(t.asr1, d.noAsr1 == 1), cell(t.asr2, d.noAsr2 == 1), cell(t.maghrib, noSun),
               cell(t.isha, d.noIsha == 1), cell(t.fajr7, noSun),        cell(t.isha7, noSun)};
  return out;
}

}  // namespace

ReportRun RunDay(Program& p, const Date& date) {
  StartYear(p, date.year);
  ReportRun run;
  const ReportDay day = ComputeDay(p, date.day, date.month);
  run.days.push_back(TimesOf(p, day));
  CollectInto collect(p, run.copy);
  WriteDayCopyLines(p, day);
  return run;
}

ReportRun RunMonth(Program& p, std::int16_t year, std::int16_t month) {
  p.SummerSeen = 0;
  p.FajrFailSeen = 0;
  StartYear(p, year);
  const MonthColumns columns = BuildMonthColumns(p.Settings);
  p.MonthHeading = columns.heading;
  p.MonthRule = columns.rule;
  ReportRun run;
  CollectInto collect(p, run.copy);
  const std::int16_t days = DaysInMonth(month, p.CurrentDate.leapYear);
  for (std::int16_t d = 1; d <= days; ++d) {
    const ReportDay day = ComputeDay(p, d, month);
    if (d == 1) WriteMonthCopyHeaderLines(p, day, false);
    WriteMonthCopyRow(p, day);
    run.days.push_back(TimesOf(p, day));
  }
  WriteMonthCopyEndLines(p);
  return run;
}

ReportRun RunYear(Program& p, std::int16_t year) {
  StartYear(p, year);
  ReportRun run;
  for (std::int16_t month = 1; month <= 12; ++month) {
    const std::int16_t days = DaysInMonth(month, p.CurrentDate.leapYear);
    for (std::int16_t d = 1; d <= days; ++d) run.days.push_back(TimesOf(p, ComputeDay(p, d, month)));
  }
  return run;
}

std::vector<std::string> RunQibla(Program& p, const Date& date) {
  p.CurrentDate = date;
  TextScreen& s = p.screen;
  ComputeQibla(p);
  WriteQiblaReportLines(p);
  std::vector<std::string> lines;
  for (int row = kQiblaReportRow; row < s.CursorRow(); ++row) {
    std::string text = s.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(std::move(text));
  }
  return lines;
}

}  // namespace mwq::cli
