#pragma once

#include <chrono>
#include <string>

#include "zones/time_zone.h"

namespace mwq {

// A time of a day on the zone's clock.
struct ZoneClockTime {
  // Decimal hours from the midnight that begins the day; 24 or more (or
  // below 0) when the instant falls on the next (or previous) day's date.
  double hours = 0.0;
  std::chrono::seconds offset{0};  // in force at that instant, east positive
};

// A time computed for `day` in decimal hours of a fixed clock, `computedOffset`
// from UTC (east positive; the calculation's reference meridian / 15, no
// summer hour), as the zone's clock shows it: each instant in the offset in
// force then, so on the day the clocks change a time before the change keeps
// the old offset and a time after it takes the new. Where the zone's offset is
// the computed one the hours come back unchanged.
ZoneClockTime ToZoneClock(const TimeZone& zone, std::chrono::year_month_day day, double hours,
                          std::chrono::seconds computedOffset);

// A zone's offsets asked of instants close together, as a timetable asks
// them: the span of the last offset is kept, so most instants need no
// lookup. For one thread, as the timetable it serves.
class ZoneOffsets {
 public:
  explicit ZoneOffsets(TimeZone zone) : zone_(std::move(zone)) {}
  const TimeZone& Zone() const { return zone_; }
  std::chrono::seconds At(std::chrono::sys_seconds utc);

 private:
  TimeZone zone_;
  OffsetSpan span_{{}, std::chrono::sys_seconds::max(), std::chrono::sys_seconds::min()};  // holds none
};

// ToZoneClock with the offsets from the memo.
ZoneClockTime ToZoneClock(ZoneOffsets& zone, std::chrono::year_month_day day, double hours,
                          std::chrono::seconds computedOffset);

// ISO 8601 local date and time with its offset, to the minute:
// "2026-04-29T00:27+01:00". `minutes` count from the midnight that begins
// `day` and may reach into the next or previous days; the offset is written
// to the nearest minute.
std::string IsoLocalDateTime(std::chrono::year_month_day day, long minutes, std::chrono::seconds offset);
// The same appended to `out`: a year's JSON writes some four thousand.
void AppendIsoLocalDateTime(std::string& out, std::chrono::year_month_day day, long minutes,
                            std::chrono::seconds offset);

// An offset from UTC as ISO 8601 writes it, to the nearest minute: "+05:30",
// "-03:00", "+00:00".
std::string UtcOffsetText(std::chrono::seconds offset);
void AppendUtcOffset(std::string& out, std::chrono::seconds offset);

// The meridian of a clock's offset: degrees east positive, 15 to the hour
// (+05:30 gives 82.5).
double ReferenceMeridian(std::chrono::seconds offset);

}  // namespace mwq
