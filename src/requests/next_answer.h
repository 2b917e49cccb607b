#pragma once

#include <chrono>
#include <string>

#include "next_prayer/next_prayer.h"
#include "requests/bad_parameter.h"
#include "runs/timetable.h"

namespace mwq::requests {

// The instant `text` names (ISO 8601: 2026-02-18T14:15, ...Z, ...+03:00;
// without an offset on the place's clock), or the system clock's for an
// empty one. BadParameter naming `parameter` for one that does not parse
// or lies outside 1900-2300, or for a zone the database lacks.
std::chrono::sys_seconds NowOf(const std::string& parameter, const std::string& text,
                               const TimetableQuery& query);

// The next prayer at the query's place after `now`, and its time as the
// place's timetable shows it ("14:15"). std::runtime_error where no prayer
// falls within two days.
struct NextAnswer {
  NextPrayer next;
  std::string shown;
};
NextAnswer FindNextAnswer(const TimetableQuery& query, std::chrono::sys_seconds now);

}  // namespace mwq::requests
