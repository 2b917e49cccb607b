#include "conventions/adjustments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace mwq::conventions {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

Parsed<int> ParseMinutes(std::string_view name, std::string_view value) {
  // from_chars takes a minus but no plus: strip one plus, and then a digit must follow.
  std::string_view digits = value;
  const bool plus = !digits.empty() && digits.front() == '+';
  if (plus) digits.remove_prefix(1);
  int minutes = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), minutes);
  const bool whole = !digits.empty() && (!plus || std::isdigit(static_cast<unsigned char>(digits.front()))) &&
                     end == digits.data() + digits.size();
  // Digits beyond an int are a whole number still, only far out of range.
  if (whole && error == std::errc::result_out_of_range) minutes = kMaxAdjustmentMinutes + 1;
  if (!whole || (error != std::errc() && error != std::errc::result_out_of_range)) {
    return Parsed<int>::Fail("adjustment of " + std::string(name) + ": " + Quoted(value) +
                             " is not a whole number of minutes");
  }
  if (minutes < -kMaxAdjustmentMinutes || minutes > kMaxAdjustmentMinutes) {
    return Parsed<int>::Fail("adjustment of " + std::string(name) + ": " + Quoted(value) +
                             " is too large: an adjustment is -" + std::to_string(kMaxAdjustmentMinutes) +
                             " to " + std::to_string(kMaxAdjustmentMinutes) + " minutes");
  }
  return Parsed<int>::Ok(minutes);
}

}  // namespace

Parsed<MinuteAdjustments> ParseAdjustments(std::string_view text) {
  MinuteAdjustments out{};
  std::array<bool, kPrayerCount> seen{};
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      return Parsed<MinuteAdjustments>::Fail("adjustment " + Quoted(item) + " is not name=minutes");
    }
    const std::string_view name = item.substr(0, equals);
    // The noon prayer goes by the name its timetable column has too.
    const std::string_view key = name == "zuhr" || name == "zawal" ? std::string_view("dhuhr") : name;
    const auto found = std::find(kPrayerNames.begin(), kPrayerNames.end(), key);
    if (found == kPrayerNames.end()) {
      return Parsed<MinuteAdjustments>::Fail(
          "unknown prayer " + Quoted(name) +
          " in the adjustments (fajr, sunrise, dhuhr (or zuhr, zawal), asr, maghrib, isha)");
    }
    const auto index = static_cast<std::size_t>(found - kPrayerNames.begin());
    if (seen[index]) {
      return Parsed<MinuteAdjustments>::Fail(std::string(name) + " is adjusted twice");
    }
    const Parsed<int> minutes = ParseMinutes(name, item.substr(equals + 1));
    if (!minutes.value) return Parsed<MinuteAdjustments>::Fail(minutes.error);
    seen[index] = true;
    out[index] = *minutes.value;
  }
  return Parsed<MinuteAdjustments>::Ok(out);
}

}  // namespace mwq::conventions
