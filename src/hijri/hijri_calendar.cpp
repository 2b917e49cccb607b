/*
 * Turns the Hijri calendar name and day adjustment from text into values, and throws
 * std::invalid_argument for text it doesn't accept.
 */
#include "hijri/hijri_calendar.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace mwq {

std::string_view HijriCalendarName(HijriCalendar calendar) {
  return calendar == HijriCalendar::kCivil ? "civil" : "umm-al-qura";
}

HijriCalendar ParseHijriCalendar(std::string_view text) {
  // Comparing with HijriCalendarName keeps each spelling in one place. The match is exact, case
  // included, and a new calendar must be added to this list.
  for (const HijriCalendar c : {HijriCalendar::kUmmAlQura, HijriCalendar::kCivil}) {
    if (text == HijriCalendarName(c)) return c;
  }
  throw std::invalid_argument("unknown Hijri calendar \"" + std::string(text) +
                              "\": use umm-al-qura or civil");
}

int ParseHijriAdjustment(std::string_view text) {
  std::string_view digits = text;
  // from_chars takes a minus sign but not a plus; a plus takes no second sign.
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
  int days = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), days);
  // On overflow from_chars still moves past all the digits but leaves days at 0. "99999999999"
  // therefore counts as whole and must be refused by this flag, while "1.5" stops at the point and
  // isn't whole.
  const bool tooLarge = error == std::errc::result_out_of_range;
  const bool whole =
      !digits.empty() && (error == std::errc{} || tooLarge) && end == digits.data() + digits.size();
  if (!whole) {
    throw std::invalid_argument("the Hijri adjustment \"" + std::string(text) +
                                "\" is not a whole number of days");
  }
  if (tooLarge || days < -kMaxHijriAdjustment || days > kMaxHijriAdjustment) {
    throw std::invalid_argument("the Hijri adjustment " + std::string(text) + " is outside -2..2 days");
  }
  return days;
}

}  // namespace mwq
