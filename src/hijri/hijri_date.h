#pragma once

#include <unicode/uversion.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "hijri/hijri_calendar.h"

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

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

// Converts Gregorian dates through one ICU calendar, kept for reuse since
// making one costs far more than a conversion. ICU's Umm al-Qura tables
// cover 1300 to 1600 AH (1882 to 2174); outside them it gives the civil
// calendar's date.
class HijriConverter {
 public:
  // std::runtime_error when ICU cannot make the calendar (its data missing).
  explicit HijriConverter(HijriCalendar calendar);
  ~HijriConverter();
  HijriConverter(const HijriConverter&) = delete;
  HijriConverter& operator=(const HijriConverter&) = delete;

  // The Hijri date of the Gregorian date moved by `adjustmentDays` (-2..2),
  // so a correction carries across a month's end. The day is the civil one
  // from midnight, not from the sunset before. std::invalid_argument for a
  // date that does not exist or an adjustment out of range.
  HijriDate DateOf(std::chrono::year_month_day gregorian, int adjustmentDays = 0);

 private:
  std::unique_ptr<icu::Calendar> calendar_;
  // The day converted last: every Hijri month has at least 29 days, so the
  // day after one before the 29th is the next day of the same month, and a
  // run of days asks ICU only near each month's end.
  std::optional<std::chrono::sys_days> lastDay_;
  HijriDate last_;
};

// Whether the date falls in Ramadan in that calendar.
bool IsInRamadan(std::chrono::year_month_day gregorian, HijriCalendar calendar, int adjustmentDays = 0);

}  // namespace mwq
