#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "astro/records.h"
#include "requests/value_text.h"

namespace mwq::cli {

// The years every date question of the program accepts.
using requests::kFirstYear;
using requests::kLastYear;

// The requests layer's parsers (which see), each throwing UsageError naming
// `option` for a bad text.
double ParseAngle(std::string_view option, std::string_view text, char positive, char negative, double limit);
int ParseWholeNumber(std::string_view option, std::string_view text, int low, int high);
double ParseDecimal(std::string_view option, std::string_view text, double low, double high);
bool ParseYesNo(std::string_view option, std::string_view text);
Date ParseDate(std::string_view option, std::string_view text);
Date ParseDate(std::string_view option, std::string_view text, const Date& today);
Date ParseMonth(std::string_view option, std::string_view text);
Date ParseYear(std::string_view option, std::string_view text);

// Today's local date.
using requests::Today;

}  // namespace mwq::cli
