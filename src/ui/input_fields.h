#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/ascii_case.h"

namespace mwq {

struct Program;

// The validated keyboard fields. After each, the caller tests EscapeFlag.
std::int16_t ReadInteger(Program& p, std::int16_t min, std::int16_t max, std::int16_t current, int maxDigits);
double ReadReal(Program& p, double min, double max, double current, int maxChars);
// prefix: empty, or one letter the caller has already echoed.
std::string ReadText(Program& p, std::string_view prefix, int maxLen);
// What ENTER alone answers to a yes/no question.
enum class EnterAnswers { kNo, kYes, kNothing };
char ReadYesNo(Program& p, EnterAnswers enter);
char ReadChoice(Program& p, char first, char second, char current);

// A real as the number field echoes it: 23 characters, 15 significant digits
// and a four-digit exponent (18 shows as " 1.80000000000000E+0001").
std::string FormatScientific(double value);

}  // namespace mwq
