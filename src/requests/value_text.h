#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "astro/records.h"

namespace mwq::requests {

// The years every date question of the program accepts.
constexpr std::int16_t kFirstYear = 1900;
constexpr std::int16_t kLastYear = 2300;

// The values of the parameters both front-ends take, each from its text;
// `option` is the parameter as the front-end spells it, named first in the
// message of the BadParameter a bad text throws.

// Degrees, north or east positive, from a decimal number ("51.5333",
// "-0.1167") or degrees and minutes with a hemisphere letter of either case
// ("51:32N", "0:07W", "33S"). `limit` is 90 or 180. Throws BadParameter naming
// `option` for a malformed text or an angle beyond the limit.
double ParseAngle(std::string_view option, std::string_view text, char positive, char negative, double limit);

// The whole decimal number in [low, high]; BadParameter otherwise.
int ParseWholeNumber(std::string_view option, std::string_view text, int low, int high);

// A decimal number in [low, high]; BadParameter otherwise.
double ParseDecimal(std::string_view option, std::string_view text, double low, double high);

// "yes"/"no" in any case, also "y", "n", "1", "0".
bool ParseYesNo(std::string_view option, std::string_view text);

// YYYY-MM-DD, YYYY-MM (day 1) or YYYY (1 January) as the option asks, the
// year within 1900-2300 and the day within its month; BadParameter otherwise.
// A date is YYYY-MM-DD, or today, tomorrow, yesterday, +N or -N days from
// today (N up to 99999).
Date ParseDate(std::string_view option, std::string_view text);
Date ParseDate(std::string_view option, std::string_view text, const Date& today);
Date ParseMonth(std::string_view option, std::string_view text);
Date ParseYear(std::string_view option, std::string_view text);

// Today's local date.
Date Today();

}  // namespace mwq::requests
