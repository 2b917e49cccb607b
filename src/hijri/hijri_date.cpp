#include "hijri/hijri_date.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <array>
#include <stdexcept>
#include <string>

namespace mwq {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "Muharram", "Safar",  "Rabi al-Awwal", "Rabi al-Thani", "Jumada al-Ula", "Jumada al-Akhirah",
    "Rajab",    "Shaban", "Ramadan",       "Shawwal",       "Dhu al-Qadah",  "Dhu al-Hijjah"};

constexpr double kMillisecondsPerDay = 86'400'000.0;

const char* IcuLocale(HijriCalendar calendar) {
  return calendar == HijriCalendar::kCivil ? "@calendar=islamic-civil" : "@calendar=islamic-umalqura";
}

}  // namespace

std::string_view HijriMonthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

HijriConverter::HijriConverter(HijriCalendar calendar) {
  UErrorCode status = U_ZERO_ERROR;
  // In GMT, so a day's instant never shifts into a neighbouring date.
  calendar_.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                icu::Locale(IcuLocale(calendar)), status));
  if (U_FAILURE(status) || !calendar_) {
    throw std::runtime_error(std::string("ICU cannot make the Hijri calendar: ") + u_errorName(status));
  }
}

HijriConverter::~HijriConverter() = default;

HijriDate HijriConverter::DateOf(std::chrono::year_month_day gregorian, int adjustmentDays) {
  if (!gregorian.ok()) throw std::invalid_argument("no such Gregorian date");
  if (adjustmentDays < -kMaxHijriAdjustment || adjustmentDays > kMaxHijriAdjustment) {
    throw std::invalid_argument("the Hijri adjustment is outside -2..2 days");
  }
  const auto day = std::chrono::sys_days{gregorian} + std::chrono::days{adjustmentDays};
  constexpr int kShortestMonth = 29;
  if (lastDay_ && day == *lastDay_) return last_;
  if (lastDay_ && day == *lastDay_ + std::chrono::days{1} && last_.day < kShortestMonth) {
    ++last_.day;
    lastDay_ = day;
    return last_;
  }
  // Noon keeps the instant well inside the day whatever ICU rounds.
  const double noon = (static_cast<double>(day.time_since_epoch().count()) + 0.5) * kMillisecondsPerDay;
  UErrorCode status = U_ZERO_ERROR;
  calendar_->setTime(noon, status);
  HijriDate date;
  date.day = calendar_->get(UCAL_DATE, status);
  date.month = calendar_->get(UCAL_MONTH, status) + 1;  // ICU counts months from 0
  date.year = calendar_->get(UCAL_EXTENDED_YEAR, status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("ICU cannot convert the date: ") + u_errorName(status));
  }
  lastDay_ = day;
  last_ = date;
  return date;
}

bool IsInRamadan(std::chrono::year_month_day gregorian, HijriCalendar calendar, int adjustmentDays) {
  return HijriConverter(calendar).DateOf(gregorian, adjustmentDays).month == kRamadan;
}

}  // namespace mwq
