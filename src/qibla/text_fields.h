#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <type_traits>

namespace mwq {

// The readers of the two data files share their rules for lines and numbers.

// One physical line: its first maxLength characters, the rest of it dropped,
// a CR before the LF removed. False at the end of the stream or on a read
// error, when nothing was read.
bool ReadLimitedLine(std::istream& in, std::string& line, std::size_t maxLength);

// Leading blanks and an optional '+' removed; empty when what is left cannot be a number.
std::string_view NumberText(std::string_view text);

// A short plain decimal ("-16.17": at most 15 digits, no exponent) as the
// correctly rounded double, as from_chars would give it but quicker: the
// coastline file holds some 120,000 of them. False for any other text.
bool ParseShortDecimal(std::string_view text, double& value);

// The text as one number, or 0 when it holds anything else (trailing blanks,
// a second number, a letter, an infinity or a value out of range).
template <class Number>
Number ParseNumber(std::string_view field) {
  const std::string_view text = NumberText(field);
  if (text.empty()) return 0;
  Number value{};
  if constexpr (std::is_same_v<Number, double>) {
    if (ParseShortDecimal(text, value)) return value;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) return 0;
  }
  return value;
}

}  // namespace mwq
