#include "zones/time_zone.h"

#include <date/tz.h>

#include <algorithm>

namespace mwq {

namespace {

// Half a year and a day: any year's summer-time change lies within it.
constexpr std::chrono::days kHalfYear{183};

// Loaded on the first call; a missing database is its own message.
void Database() {
  try {
    date::get_tzdb();
  } catch (const std::exception& e) {
    throw ZoneTrouble(std::string("no time-zone database (the Debian package tzdata): ") + e.what());
  }
}

}  // namespace

TimeZone TimeZone::Named(std::string_view name) {
  Database();
  try {
    return TimeZone(date::locate_zone(name));
  } catch (const std::runtime_error&) {
    throw ZoneTrouble("unknown time zone \"" + std::string(name) +
                      "\": give an IANA zone name such as Europe/London or Asia/Kolkata");
  }
}

std::string TimeZone::Name() const { return std::string(zone_->name()); }

std::chrono::seconds TimeZone::OffsetAt(std::chrono::sys_seconds utc) const {
  return zone_->get_info(utc).offset;
}

StandardTime TimeZone::StandardTimeAround(std::chrono::sys_seconds utc) const {
  const std::chrono::sys_seconds end = utc + kHalfYear;
  date::sys_info period = zone_->get_info(utc - kHalfYear);
  StandardTime standard{period.offset, false};
  // Period by period; a zone without changes is one period reaching past the end.
  while (period.end < end) {
    period = zone_->get_info(period.end);
    standard.summerTime = standard.summerTime || period.offset != standard.offset;
    standard.offset = std::min(standard.offset, period.offset);
  }
  return standard;
}

}  // namespace mwq
