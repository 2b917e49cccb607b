/*
 * Classifies and folds single bytes by fixed ASCII ranges, and builds the text helpers on those
 * byte tests.
 */
#include "records/ascii_case.h"

namespace mwq {

std::uint8_t UpperCaseKey(std::uint8_t k) {
  // For 'q' this is 113 - 97 + 65 = 81, which is 'Q'.
  return (k >= 'a' && k <= 'z') ? static_cast<std::uint8_t>(k - 'a' + 'A') : k;
}

std::string UpperCaseText(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = static_cast<char>(UpperCaseKey(static_cast<std::uint8_t>(ch)));
  return upper;
}

bool IsLetterKey(std::uint8_t k) { return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'); }

bool IsDigitKey(std::uint8_t k) { return k >= '0' && k <= '9'; }

bool IsLetterOrDigit(char c) {
  const auto k = static_cast<std::uint8_t>(c);
  return IsLetterKey(k) || IsDigitKey(k);
}

std::string PadRight(std::string text, std::size_t length) {
  // The test also keeps the unsigned subtraction from wrapping on longer text.
  if (text.size() < length) text.append(length - text.size(), ' ');
  return text;
}

}  // namespace mwq
