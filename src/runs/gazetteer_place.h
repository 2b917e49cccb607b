#pragma once

#include <cstdint>
#include <string>

#include "gazetteer/gazetteer.h"

namespace mwq {

// What a town of the world gazetteer suggests for a place typed by hand:
// the fields of Place, as the atlas would hold them.
struct SuggestedPlace {
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  // The meridian of the zone's standard offset, degrees east positive
  // (+05:30 gives 82.5); with summerTime, not set when the zone is unknown.
  bool zoneKnown = false;
  double refLongitude = 0.0;
  std::int16_t height = 0;      // metres; the gazetteer holds none
  std::int16_t summerTime = 0;  // 1 when the zone changes its clocks in the year
  std::string zone;             // the town's IANA zone, when it is known
  std::string zoneTrouble;      // why the zone is not known, when it is not
};

// The suggestion for the town in the given year (the standard offset and the
// clock changes of the year around its 1 July). Reads the system's zone
// database; a zone it does not hold leaves the meridian and summer time unset.
SuggestedPlace SuggestPlace(const GazetteerTown& town, int year);

}  // namespace mwq
