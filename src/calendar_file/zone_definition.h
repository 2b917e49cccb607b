#pragma once

#include <chrono>
#include <string>

#include "calendar_file/ical_support.h"

namespace mwq {

// An IANA zone as libical reads it from the system's zoneinfo: the
// VTIMEZONE that goes into the file, cut to the span the file covers, and
// the clock time of an instant by that same definition, so the file's
// times and its VTIMEZONE never disagree. The TZID is the plain zone name.
class ZoneDefinition {
 public:
  // std::invalid_argument for a name that is not a zone of the system.
  ZoneDefinition(const std::string& name, std::chrono::sys_days first, std::chrono::sys_days last);

  // A copy of the VTIMEZONE for the calendar to own.
  icalcomponent* NewComponent() const;
  // DTSTART at the instant's clock time in the zone, TZID=name.
  icalproperty* NewStart(std::chrono::sys_seconds instant) const;

 private:
  std::string name_;
  IcalComponentPtr component_;
  IcalTimezonePtr zone_;
};

}  // namespace mwq
