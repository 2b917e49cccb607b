#pragma once

#include <string>

namespace mwq {

// Where the times of a calendar file are for.
struct CalendarPlace {
  std::string name;        // UTF-8, as the user wrote it
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
};

}  // namespace mwq
