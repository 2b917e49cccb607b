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

}  // namespace mwq
