#include "requests/value_text.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "astro/calendar.h"
#include "language/language.h"
#include "requests/bad_parameter.h"
#include "requests/shown_argument.h"

namespace mwq::requests {

namespace {

constexpr int kMinutesPerDegree = 60;

[[noreturn]] void Malformed(std::string_view option, std::string_view text, std::string_view expected) {
  throw BadParameter(std::string(option), std::string(option) + ": \"" + ShownArgument(text) + "\" is not " +
                                              std::string(expected));
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Whole digits only, no sign or blank: from_chars alone would take "12x" as 12.
bool ReadDigits(std::string_view text, int& value) {
  if (!AllDigits(text) || text.size() > 6) return false;
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
}

bool ReadDecimal(std::string_view text, double& value) {
  if (text.empty() || text.front() == '+') text.remove_prefix(text.empty() ? 0 : 1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return false;
  // Only plain notation: no exponent, infinity or hexadecimal forms.
  return text.find_first_not_of("-0123456789.") == std::string_view::npos;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

Date CheckedDate(std::string_view option, std::string_view text, int year, int month, int day) {
  if (year < kFirstYear || year > kLastYear)
    throw BadParameter(std::string(option), Message{Marked("%1$s: the year %2$s is outside 1900-2300"),
                                                    {std::string(option), std::to_string(year)}});
  if (month < 1 || month > 12)
    throw BadParameter(std::string(option),
                       Message{Marked("%1$s: \"%2$s\" has no month %3$s"),
                               {std::string(option), ShownArgument(text), std::to_string(month)}});
  Date d;
  d.year = static_cast<std::int16_t>(year);
  d.month = static_cast<std::int16_t>(month);
  d.leapYear = IsLeapYear(d.year);
  if (day < 1 || day > DaysInMonth(d.month, d.leapYear))
    throw BadParameter(std::string(option), Message{Marked("%1$s: \"%2$s\" is not a day of that month"),
                                                    {std::string(option), ShownArgument(text)}});
  d.day = static_cast<std::int16_t>(day);
  return d;
}

// The numbers of YYYY-MM-DD with `parts` of them present.
bool SplitDate(std::string_view text, int parts, int (&numbers)[3]) {
  for (int i = 0; i < parts; ++i) {
    const std::size_t dash = i + 1 < parts ? text.find('-') : std::string_view::npos;
    const std::string_view piece = text.substr(0, dash);
    if (piece.size() != (i == 0 ? 4u : 2u) || !ReadDigits(piece, numbers[i])) return false;
    if (i + 1 < parts) {
      if (dash == std::string_view::npos) return false;
      text.remove_prefix(dash + 1);
    } else if (piece.size() != text.size()) {
      return false;
    }
  }
  return true;
}

}  // namespace

double ParseAngle(std::string_view option, std::string_view text, char positive, char negative,
                  double limit) {
  const std::string expected = std::string("an angle such as 51.53, -0.12 or 51:32") + positive + " / 0:07" +
                               (negative == 'S' ? "S" : "W");
  std::string_view body = text;
  int sign = 1;
  bool lettered = false;
  if (!body.empty()) {
    const char last = Upper(body.back());
    if (last == positive || last == negative) {
      sign = last == negative ? -1 : 1;
      lettered = true;
      body.remove_suffix(1);
    }
  }
  double value = 0.0;
  const std::size_t colon = body.find(':');
  if (colon != std::string_view::npos) {
    int degrees = 0, minutes = 0;
    std::string_view head = body.substr(0, colon);
    if (!lettered && !head.empty() && head.front() == '-') {
      sign = -1;
      head.remove_prefix(1);
    }
    const std::string_view tail = body.substr(colon + 1);
    if (!ReadDigits(head, degrees) || !ReadDigits(tail, minutes) || tail.size() > 2)
      Malformed(option, text, expected);
    if (minutes >= kMinutesPerDegree) Malformed(option, text, expected + " (minutes 0-59)");
    value = degrees + static_cast<double>(minutes) / kMinutesPerDegree;
  } else {
    // A letter takes a magnitude; a sign and a letter together are ambiguous.
    if (!ReadDecimal(body, value) || (lettered && value < 0)) Malformed(option, text, expected);
  }
  value = value * sign + 0.0;  // no "-0.000000" for 0:00W
  if (std::fabs(value) > limit) {
    throw BadParameter(std::string(option), std::string(option) + ": " + ShownArgument(text) +
                                                " is beyond +-" + std::to_string(static_cast<int>(limit)) +
                                                " degrees");
  }
  return value;
}

int ParseWholeNumber(std::string_view option, std::string_view text, int low, int high) {
  int value = 0;
  if (!ReadDigits(text, value) || value < low || value > high) {
    Malformed(option, text, "a whole number " + std::to_string(low) + "-" + std::to_string(high));
  }
  return value;
}

double ParseDecimal(std::string_view option, std::string_view text, double low, double high) {
  double value = 0.0;
  if (!ReadDecimal(text, value) || value < low || value > high) {
    char range[40];
    std::snprintf(range, sizeof range, "a number %g-%g", low, high);
    Malformed(option, text, range);
  }
  return value;
}

bool ParseYesNo(std::string_view option, std::string_view text) {
  std::string word;
  for (char c : text) word += Upper(c);
  if (word == "YES" || word == "Y" || word == "1") return true;
  if (word == "NO" || word == "N" || word == "0") return false;
  Malformed(option, text, "yes or no");
}

Date ParseDate(std::string_view option, std::string_view text) { return ParseDate(option, text, Today()); }

Date ParseDate(std::string_view option, std::string_view text, const Date& today) {
  constexpr std::string_view kExpected = "a date YYYY-MM-DD, today, tomorrow, yesterday, +N or -N";
  int offset = 0;
  if (text == "today" || text == "tomorrow" || text == "yesterday") {
    offset = text == "today" ? 0 : text == "tomorrow" ? 1 : -1;
  } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.size() > 6 || !ReadDigits(text.substr(1), offset)) Malformed(option, text, kExpected);
    if (text.front() == '-') offset = -offset;
  } else {
    int n[3] = {};
    if (!SplitDate(text, 3, n)) Malformed(option, text, kExpected);
    return CheckedDate(option, text, n[0], n[1], n[2]);
  }
  namespace ch = std::chrono;
  const ch::sys_days from = ch::year{today.year} / today.month / today.day;
  const ch::year_month_day d{from + ch::days{offset}};
  return CheckedDate(option, text, static_cast<int>(d.year()),
                     static_cast<int>(static_cast<unsigned>(d.month())),
                     static_cast<int>(static_cast<unsigned>(d.day())));
}

Date ParseMonth(std::string_view option, std::string_view text) {
  int n[3] = {};
  if (!SplitDate(text, 2, n)) Malformed(option, text, "a month YYYY-MM");
  return CheckedDate(option, text, n[0], n[1], 1);
}

Date ParseYear(std::string_view option, std::string_view text) {
  int n[3] = {};
  if (!SplitDate(text, 1, n)) Malformed(option, text, "a year YYYY");
  return CheckedDate(option, text, n[0], 1, 1);
}

Date Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  Date d;
  d.year = static_cast<std::int16_t>(local.tm_year + 1900);
  d.month = static_cast<std::int16_t>(local.tm_mon + 1);
  d.day = static_cast<std::int16_t>(local.tm_mday);
  d.leapYear = IsLeapYear(d.year);
  return d;
}

}  // namespace mwq::requests
