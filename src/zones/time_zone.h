#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace mwq {

// A zone name the system's time-zone database does not hold, or no database.
class ZoneTrouble : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The zone's clock outside summer time, over the year around an instant.
struct StandardTime {
  std::chrono::seconds offset{0};  // from UTC, east positive
  bool summerTime = false;         // the clocks change in that year
};

// An IANA time zone of the system's database (/usr/share/zoneinfo, Debian's
// tzdata) through Howard Hinnant's date/tz.
class TimeZone {
 public:
  // Throws ZoneTrouble for a name the database does not hold.
  static TimeZone Named(std::string_view name);

  std::string Name() const;

  // The offset from UTC in force at that instant, east positive.
  std::chrono::seconds OffsetAt(std::chrono::sys_seconds utc) const;

  // The smaller of the offsets in force in the half-year either side of the
  // instant: the offset outside summer time, where summer time adds to it;
  // Ireland, whose database counts its winter as a negative summer time,
  // has 0:00 too, and Morocco, whose clock goes back in Ramadan, 0:00.
  StandardTime StandardTimeAround(std::chrono::sys_seconds utc) const;

 private:
  explicit TimeZone(const date::time_zone* zone) : zone_(zone) {}
  const date::time_zone* zone_;
};

}  // namespace mwq
