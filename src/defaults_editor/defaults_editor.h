#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace mwq {

struct Program;

// The summary of the defaults, one question for each, and the offer to save
// them. Every answer takes effect at once, saved or not.
void EditDefaults(Program& p);

// The question in the magenta box over the screen, answered Y or N (ESC: N);
// the box's window is left current.
char AskInSaveBox(Program& p, std::string_view question);

// The occurrence of a summer-time rule at the cursor: 0 "last ", 1 "first ",
// ... 4 "fourth "; any other value writes nothing.
void OrdinalWord(TextScreen& screen, std::int16_t occurrence);

// 0 "Day" (a date of the month), 1 "Sunday" .. 7 "Saturday"; anything else
// gives an empty name.
std::string SummerDayName(std::int16_t number);

// The number of one of those names. A name that is none of them, which only
// a damaged file holds, gives 1: Sunday is then offered.
std::int16_t SummerDayNumber(std::string_view name);

}  // namespace mwq
