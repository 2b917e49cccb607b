/*
 * Splits a UTC instant into date and time of day and prints both with zero padding.
 */
#include "prayer_instants/utc_text.h"

#include <cstdio>

namespace mwq {

std::string UtcText(std::chrono::sys_seconds instant) {
  // Rounds down, so times before 1970 work too: one second before the epoch is 23:59:59 of the
  // previous day.
  const auto day = std::chrono::floor<std::chrono::days>(instant);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{instant - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace mwq
