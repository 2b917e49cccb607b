/*
 * Converts Gregorian dates to Hijri ones by way of day numbers counted from 1970-01-01. DateOf
 * adds the adjustment, then finds the year and month in the chosen calendar's table; a day outside
 * the table goes to TabularDate, which works by arithmetic alone. IsInRamadan asks DateOf for the
 * month.
 */
#include "hijri/hijri_date.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>

namespace mwq {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "Muharram", "Safar",  "Rabi al-Awwal", "Rabi al-Thani", "Jumada al-Ula", "Jumada al-Akhirah",
    "Rajab",    "Shaban", "Ramadan",       "Shawwal",       "Dhu al-Qadah",  "Dhu al-Hijjah"};

struct HijriYearStart {
  std::int32_t firstDay;     // 1 Muharram, days from 1970-01-01
  std::uint16_t longMonths;  // bit m-1 set: month m has 30 days
};

// kUmmAlQuraFirstYear, kUmmAlQuraYears, kCivilFirstYear, kCivilYears.
#include "hijri_tables.inc"

// years[i] describes year firstYear + i, so entries must be consecutive and ascending for the
// search in DateOf.
struct YearTable {
  int firstYear;
  std::span<const HijriYearStart> years;
};

YearTable TableOf(HijriCalendar calendar) {
  if (calendar == HijriCalendar::kCivil) return {kCivilFirstYear, kCivilYears};
  return {kUmmAlQuraFirstYear, kUmmAlQuraYears};
}

constexpr int kShortMonth = 29;
constexpr int kMonthsPerYear = 12;

// The tabular rule: leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29
// of each 30, months of 30 and 29 days in turn, Dhu al-Hijjah 30 in a leap
// year; 1 Muharram 1 AH is 16 July 622 (Julian).
constexpr long kTabularEpoch = -492'148;  // 1 Muharram 1 AH in days from 1970-01-01
constexpr long kCycleDays = 10'631;       // 30 years

// Plain division rounds toward zero; days before the epoch need rounding down, so that -1 / 30
// gives -1.
long FloorDiv(long a, long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// 354 days a year plus the leap days so far: year 3 starts 2 * 354 + 36 / 30 = 709 days after the
// epoch, because year 2 was a leap year.
long TabularYearStart(long year) { return kTabularEpoch + (year - 1) * 354 + FloorDiv(3 + 11 * year, 30); }

HijriDate TabularDate(long day) {
  // A first estimate; the two loops below move it until the day lies within the year.
  long year = FloorDiv(30 * (day - kTabularEpoch) + 10'646, kCycleDays);
  while (TabularYearStart(year + 1) <= day) ++year;
  while (TabularYearStart(year) > day) --year;
  long offset = day - TabularYearStart(year);
  int month = 1;
  // Months alternate 30 and 29 days; the last takes what is left.
  while (month < kMonthsPerYear && offset >= kShortMonth + month % 2)
    offset -= kShortMonth + month % 2, ++month;
  return {static_cast<int>(offset) + 1, month, static_cast<int>(year)};
}

}  // namespace

std::string_view HijriMonthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

HijriDate HijriConverter::DateOf(std::chrono::year_month_day gregorian, int adjustmentDays) const {
  // Must come before the sys_days conversion, whose result is unspecified for an invalid date.
  if (!gregorian.ok()) throw std::invalid_argument("no such Gregorian date");
  if (adjustmentDays < -kMaxHijriAdjustment || adjustmentDays > kMaxHijriAdjustment) {
    throw std::invalid_argument("the Hijri adjustment is outside -2..2 days");
  }
  const long day = std::chrono::sys_days{gregorian}.time_since_epoch().count() + adjustmentDays;
  const YearTable table = TableOf(calendar_);
  const HijriYearStart& last = table.years.back();
  // The last year has no successor to mark its end, so its length is added up: 348 days plus one
  // for each long month. tableEnd is the first day not covered.
  const long tableEnd =
      last.firstDay + kMonthsPerYear * kShortMonth + std::popcount(unsigned{last.longMonths});
  if (day < table.years.front().firstDay || day >= tableEnd) return TabularDate(day);
  // The last year starting on or before the day.
  const auto after = std::upper_bound(table.years.begin(), table.years.end(), day,
                                      [](long d, const HijriYearStart& y) { return d < y.firstDay; });
  // The range test above ensures that the first year starts on or before the day, so there is an
  // entry before `after`.
  const HijriYearStart& year = *std::prev(after);
  long offset = day - year.firstDay;
  int month = 1;
  // Stops at month 12, which takes the days left. With a 30-day Muharram, offset 30 becomes month
  // 2, offset 0, which is 1 Safar.
  for (; month < kMonthsPerYear; ++month) {
    const int length = kShortMonth + ((year.longMonths >> (month - 1)) & 1);
    if (offset < length) break;
    offset -= length;
  }
  // `after` points one past the year found, hence the - 1.
  return {static_cast<int>(offset) + 1, month,
          table.firstYear + static_cast<int>(after - table.years.begin()) - 1};
}

bool IsInRamadan(std::chrono::year_month_day gregorian, HijriCalendar calendar, int adjustmentDays) {
  return HijriConverter(calendar).DateOf(gregorian, adjustmentDays).month == kRamadan;
}

}  // namespace mwq
