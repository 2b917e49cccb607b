#pragma once

#include <chrono>
#include <string_view>

#include "hijri/hijri_calendar.h"

namespace mwq {

struct HijriDate {
  int day = 1;    // 1..30
  int month = 1;  // 1 Muharram .. 12 Dhu al-Hijjah
  int year = 1;   // years since the Hijra (AH)
  bool operator==(const HijriDate&) const = default;
};

// The month's name in ASCII transliteration ("Muharram", "Safar",
// "Rabi al-Awwal", "Rabi al-Thani", "Jumada al-Ula", "Jumada al-Akhirah",
// "Rajab", "Shaban", "Ramadan", "Shawwal", "Dhu al-Qadah", "Dhu al-Hijjah");
// empty outside 1..12.
std::string_view HijriMonthName(int month);

inline constexpr int kRamadan = 9;

// Gregorian dates to ICU's Hijri dates. ICU's months from 1800 to 2400 are
// taken from ICU when the program is built, so a run loads no ICU; beyond
// them both calendars follow the tabular rule of 30-year cycles, as ICU's do
// (its Umm al-Qura tables run from 1300 to 1600 AH, 1882 to 2174).
class HijriConverter {
 public:
  explicit HijriConverter(HijriCalendar calendar) : calendar_(calendar) {}

  // The Hijri date of the Gregorian date moved by `adjustmentDays` (-2..2),
  // so a correction carries across a month's end. The day is the civil one
  // from midnight, not from the sunset before. std::invalid_argument for a
  // date that does not exist or an adjustment out of range.
  HijriDate DateOf(std::chrono::year_month_day gregorian, int adjustmentDays = 0) const;

 private:
  HijriCalendar calendar_;
};

// Whether the date falls in Ramadan in that calendar.
bool IsInRamadan(std::chrono::year_month_day gregorian, HijriCalendar calendar, int adjustmentDays = 0);

}  // namespace mwq
