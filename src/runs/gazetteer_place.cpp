#include "runs/gazetteer_place.h"

#include <chrono>

#include "zones/time_zone.h"
#include "zones/zone_clock.h"

namespace mwq {

SuggestedPlace SuggestPlace(const GazetteerTown& town, int year) {
  SuggestedPlace place;
  place.latitude = town.latitude;
  place.longitude = town.longitude;
  try {
    const TimeZone zone = TimeZone::Named(town.zone);
    // Half a year either side of mid-year: the whole year's changes.
    const std::chrono::sys_days midYear{std::chrono::year{year} / std::chrono::July / 1};
    const StandardTime standard = zone.StandardTimeAround(std::chrono::sys_seconds{midYear});
    place.zoneKnown = true;
    place.zone = zone.Name();
    place.refLongitude = ReferenceMeridian(standard.offset);
    place.summerTime = standard.summerTime ? 1 : 0;
  } catch (const ZoneTrouble& e) {
    place.zoneTrouble = e.what();
  }
  return place;
}

}  // namespace mwq
