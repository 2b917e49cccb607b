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

// The requests layer's parsers: a bad text throws its BadParameter, which
// the command line reports as bad usage (status 2).
using requests::ParseAngle;
using requests::ParseDate;
using requests::ParseDecimal;
using requests::ParseMonth;
using requests::ParseWholeNumber;
using requests::ParseYear;
using requests::ParseYesNo;

// Today's local date.
using requests::Today;

}  // namespace mwq::cli
