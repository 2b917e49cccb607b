#pragma once

#include <string>

#include "astro/clock_time.h"
#include "astro/records.h"

namespace mwq {

struct CurrentRun;

// The nine times of one day as the reports show them.
struct ReportTimes {
  ClockTime fajr7, fajr, sunrise, noon, asr1, asr2, maghrib, isha, isha7;
};

// What every call of the report prepares first: the times, the weekday's
// three letters ("Sat") and the month name ("January").
struct ReportDay {
  ReportTimes times;
  std::string weekday;
  std::string monthName;
};

ReportTimes PrepareReportTimes(const PrayerDay& day);
ReportDay PrepareReportDay(const CurrentRun& run);

}  // namespace mwq
