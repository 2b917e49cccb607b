#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "calendar_file/ical_support.h"
#include "zones/time_zone.h"

namespace mwq {

// An IANA zone for a file's span: the VTIMEZONE that goes into the file and
// the clock time of an instant by that same definition, so the file's times
// and its VTIMEZONE never disagree. The TZID is the plain zone name, which
// most calendar programs read by their own zone database. So libical's
// reading of the system's zoneinfo, the one files were always written with,
// is kept only where it gives the zone library's offsets over the whole span;
// where it does not (New York's summer time of 1974-75, a change dropped or
// misplaced by libical's cut of the zone near and after 2037), the VTIMEZONE
// and the clock times come from the zone library.
class ZoneDefinition {
 public:
  // std::invalid_argument for a name that is not a zone of the system;
  // ZoneTrouble for a zone file the zone library cannot use.
  ZoneDefinition(const std::string& name, std::chrono::sys_days first, std::chrono::sys_days last);

  // A copy of the VTIMEZONE for the calendar to own.
  icalcomponent* NewComponent() const;
  // DTSTART at the instant's clock time in the zone, TZID=name.
  icalproperty* NewStart(std::chrono::sys_seconds instant) const;

 private:
  std::string name_;
  IcalComponentPtr component_;
  IcalTimezonePtr zone_;                 // libical's reading, kept where it agrees
  std::optional<TimeZone> zoneLibrary_;  // the zone library's, where libical's does not agree
};

}  // namespace mwq
