#include "formats/prepared_day.h"

#include "astro/astro_constants.h"
#include "astro/calendar.h"
#include "runs/current_run.h"
#include "runs/shown_clock.h"

namespace mwq {

namespace {

constexpr std::size_t kWeekdayLetters = 3;

}  // namespace

ReportTimes PrepareReportTimes(const PrayerDay& day) {
  return {DialClockTime(day.fajr7),   DialClockTime(day.fajr), DialClockTime(day.sunrise),
          DialClockTime(day.noon),    DialClockTime(day.asr1), DialClockTime(day.asr2),
          DialClockTime(day.maghrib), DialClockTime(day.isha), DialClockTime(day.isha7)};
}

ReportDay PrepareReportDay(const CurrentRun& p) {
  const Date& d = p.CurrentDate;
  std::string weekday(WeekdayName(d.day, d.month, d.year).substr(0, kWeekdayLetters));
  return {PrepareReportTimes(p.PrayerDay), weekday, std::string(MonthName(d.month))};
}

}  // namespace mwq
