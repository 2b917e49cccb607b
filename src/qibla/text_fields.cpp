/*
 * Cuts a stream into bounded lines and turns number fields into values. NumberText comes first,
 * since ParseShortDecimal takes a minus sign but neither blanks nor a plus; a double it refuses is
 * left to from_chars in ParseNumber.
 */
#include "qibla/text_fields.h"

#include <cstdint>

namespace mwq {

bool ReadLimitedLine(std::istream& in, std::string& line, std::size_t maxLength) {
  line.clear();
  bool readAny = false;
  for (auto c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
    readAny = true;
    if (c == '\n') break;
    // Characters past the limit are still read, so the next call starts on the next line.
    if (line.size() < maxLength) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return readAny;
}

bool ParseShortDecimal(std::string_view text, double& value) {
  // Powers of ten up to 1e15 are exact doubles, and so is every integer of at
  // most 15 digits: one division then rounds correctly.
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  std::int64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      // Leading zeros count as digits too: 0.000000000000001 has 16 and is refused.
      if (++digits > 15) return false;
      mantissa = mantissa * 10 + (c - '0');
      if (point) ++decimals;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  // For -16.17 this is 1617 / 100, negated afterwards; the digit limit keeps decimals within the
  // table.
  value = static_cast<double>(mantissa) / kPowers[decimals];
  if (negative) value = -value;
  return true;
}

std::string_view NumberText(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  if (text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-5" would pass as -5.
    if (text.empty() || text.front() == '-') return {};
  }
  return text;
}

}  // namespace mwq
