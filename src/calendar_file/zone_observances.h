#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "calendar_file/ical_support.h"
#include "zones/time_zone.h"

namespace mwq {

// The instants from `from` to before `until` at which a VTIMEZONE's
// observances begin (each DTSTART, RDATE and RRULE occurrence), as libical
// reads them: the clock time less the observance's TZOFFSETFROM.
std::vector<std::chrono::sys_seconds> ObservanceOnsets(icalcomponent* vtimezone,
                                                       std::chrono::sys_seconds from,
                                                       std::chrono::sys_seconds until);

// libical's offset from UTC at the instant, east positive, by the zone.
std::chrono::seconds IcalOffsetAt(icaltimezone* zone, std::chrono::sys_seconds utc);

// The changes of the zone from `from` to before `until`, as the zone library
// reads its file: each instant whose offset, abbreviation or summer time
// differs from the moment before.
std::vector<std::chrono::sys_seconds> ZoneChanges(const TimeZone& zone, std::chrono::sys_seconds from,
                                                  std::chrono::sys_seconds until);

// A VTIMEZONE of the zone over the span, TZID `tzid`: one observance for the
// clock in force at `from` (beginning where it began, so a reader such as
// Outlook finds one from before the span) and one for each change after it.
IcalComponentPtr VtimezoneOf(const TimeZone& zone, const std::string& tzid, std::chrono::sys_seconds from,
                             std::chrono::sys_seconds until);

}  // namespace mwq
