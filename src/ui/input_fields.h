#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mwq {

struct Program;

// The validated keyboard fields. After each, the caller tests EscapeFlag.
std::int16_t ReadInteger(Program& p, std::int16_t min, std::int16_t max, std::int16_t current, int maxDigits);
double ReadReal(Program& p, double min, double max, double current, int maxChars);
// prefix: empty, or one letter the caller has already echoed.
std::string ReadText(Program& p, std::string_view prefix, int maxLen);
// enterMeans: 0 ENTER answers N, 1 ENTER answers Y, 2 ENTER is ignored.
char ReadYesNo(Program& p, int enterMeans);
char ReadChoice(Program& p, char first, char second, char current);
std::string UpperCaseText(std::string_view text);

// One key or character: 'a'..'z' folded to 'A'..'Z', every other code unchanged.
std::uint8_t UpperCaseKey(std::uint8_t k);
bool IsLetterKey(std::uint8_t k);  // 'A'..'Z' or 'a'..'z'

// A real as the number field echoes it: 23 characters, 15 significant digits
// and a four-digit exponent (18 shows as " 1.80000000000000E+0001").
std::string FormatScientific(double value);

}  // namespace mwq
