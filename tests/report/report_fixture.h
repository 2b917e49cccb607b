#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/astro_steps.h"
#include "app/program.h"
#include "astro/calendar.h"
#include "report/report_output.h"
#include "report/report_prayer_day.h"
#include "selection/date_entry.h"

namespace mwq::test {

// The worked place: 51 deg 32' N on the Greenwich meridian, 110 m, no summer time.
inline void SetWorkedPlace(Program& p, const std::string& name = "LONDON") {
  p.Place.name = name;
  p.Place.latitude = 51.0 + 32.0 / 60.0;
  p.Place.longitude = 0.0;
  p.Place.refLongitude = 0.0;
  p.Place.height = 110;
  p.Place.summerTime = 0;
}

inline void SetDate(Program& p, std::int16_t day, std::int16_t month, std::int16_t year) {
  p.CurrentDate.day = day;
  p.CurrentDate.month = month;
  p.CurrentDate.year = year;
  p.CurrentDate.leapYear = IsLeapYear(year);
}

inline void SetChoices(Program& p, std::int16_t fajr, std::int16_t asr, std::int16_t isha) {
  p.Settings.fajrChoice = fajr;
  p.Settings.asrChoice = asr;
  p.Settings.ishaChoice = isha;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// One day as the one-day driver computes it, then its report.
inline void ReportOneDay(Program& p, std::int16_t day, std::int16_t month, std::int16_t year) {
  SetDate(p, day, month, year);
  if (p.Place.summerTime == 1) {
    ComputeSummerStart(p);
    ComputeSummerEnd(p);
  }
  p.SummerHour = p.Place.summerTime == 1 ? SummerHourFor(p, day, month) : 0;
  ComputeSolarDay(p);
  ComputePrayerTimes(p, 0);
  ReportPrayerDay(p, 'd', 0, 0);
}

// A month as the month driver runs it: every day set, computed and reported
// until the last day or ESC; a month stopped early has its copy closed, as the
// driver does. Returns the number of days reported.
inline int ReportMonth(Program& p, std::int16_t month, std::int16_t year) {
  SetDate(p, 1, month, year);
  p.SummerSeen = 0;
  p.FajrFailSeen = 0;
  if (p.Place.summerTime == 1) {
    ComputeSummerStart(p);
    ComputeSummerEnd(p);
  }
  const std::int16_t n = DaysInMonth(month, p.CurrentDate.leapYear);
  for (std::int16_t d = 1; d <= n; ++d) {
    if (p.keyboard.KeyPressed() && p.keyboard.ReadKey() == 27) p.EscapeFlag = 1;
    if (p.EscapeFlag == 1) {
      CloseReportOutput(p);
      return d - 1;
    }
    EnterDate(p, 'm', d);
    ComputeSolarDay(p);
    ComputePrayerTimes(p, d);
    ReportPrayerDay(p, 'm', d, n);
    if (p.EscapeFlag == 1) {
      CloseReportOutput(p);
      return d;
    }
  }
  return n;
}

// The text split at CR LF; a bare LF or CR fails the test.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text does not end with CR LF: " << text.substr(start);
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  for (const std::string& line : lines)
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line end in: " << line;
  return lines;
}

// Screen rows first..last, trailing blanks removed.
inline std::vector<std::string> ScreenLines(const TextScreen& screen, int first, int last) {
  std::vector<std::string> lines;
  for (int row = first; row <= last; ++row) {
    std::string text = screen.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  return lines;
}

}  // namespace mwq::test
