#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "calendar_file/calendar_place.h"
#include "prayer_instants/prayer_instants.h"

namespace mwq {

// The same for the same place, date and prayer on every run, so importing a
// month again updates its events instead of adding copies:
// "20260218-asr-makkah-21.4225N-39.8262E@mawqitar". The name keeps only its
// ASCII letters and digits; the position is rounded to 1/10000 degree.
std::string EventUid(const CalendarPlace& place, std::chrono::year_month_day date, Prayer prayer);

// The same with the time's key in place of the prayer's ("midnight").
std::string EventUid(const CalendarPlace& place, std::chrono::year_month_day date, std::string_view key);

}  // namespace mwq
