#pragma once

#include <cctz/time_zone.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "zones/zone_trouble.h"

namespace mwq {

// The zone's clock outside summer time, over the year around an instant.
struct StandardTime {
  std::chrono::seconds offset{0};  // from UTC, east positive
  bool summerTime = false;         // the clocks change in that year
};

// One offset of a zone and the instants it holds between: from `from` to
// before `until`.
struct OffsetSpan {
  std::chrono::seconds offset{0};
  std::chrono::sys_seconds from, until;
};

// An IANA time zone of the system's database (/usr/share/zoneinfo, Debian's
// tzdata, or $TZDIR) through CCTZ: only the zone's own file is read, checked
// by the program before CCTZ parses it (zone_file.h), and the rule at its end
// carries the zone's changes past its last listed one (2037) to any year.
// CCTZ lays out 400 years of the rule's changes when it parses it (0.3 ms for
// London), so the rule is parsed only when an instant after the listed
// transitions is first asked of the zone (or of a copy of it).
class TimeZone {
 public:
  // Throws ZoneTrouble for a name that is no zone, a database that lacks it
  // or is missing, and a zone file that cannot be used (naming the file).
  static TimeZone Named(std::string_view name);
  // The same in the database folder given.
  static TimeZone Named(std::string_view name, const std::filesystem::path& database);
  // The zone whose file holds `bytes`; `file` names it in the messages.
  static TimeZone FromZoneFile(std::string_view bytes, std::string_view name,
                               const std::filesystem::path& file);

  std::string Name() const { return name_; }

  // The offset from UTC in force at that instant, east positive.
  std::chrono::seconds OffsetAt(std::chrono::sys_seconds utc) const;
  // The same with the changes either side: the span of the offset in force.
  OffsetSpan SpanAt(std::chrono::sys_seconds utc) const;

  // Whether the zone is on summer time at that instant, as its database says:
  // Ireland's winter and Morocco's Ramadan count as summer time there.
  bool IsSummerTimeAt(std::chrono::sys_seconds utc) const;
  // The abbreviation the database gives the clock at that instant: "BST",
  // "EDT", "-03" where the database has no letters for it.
  std::string AbbreviationAt(std::chrono::sys_seconds utc) const;

  // The instant a time on the zone's clock stands for, by one rule: a time
  // the clock shows twice (the hour repeated when it goes back) is its
  // earlier occurrence, and a time it skips (when it goes forward) is read
  // with the offset in force before the change, so 02:30 on a night that goes
  // from 02:00 to 03:00 is the instant the clock shows as 03:30. Both are the
  // offset before the change: python's fold=0, CCTZ's civil_lookup::pre.
  std::chrono::sys_seconds InstantOf(std::chrono::local_seconds clock) const;

  // The smaller of the offsets in force in the half-year either side of the
  // instant: the offset outside summer time, where summer time adds to it;
  // Ireland, whose database counts its winter as a negative summer time,
  // has 0:00 too, and Morocco, whose clock goes back in Ramadan, 0:00.
  StandardTime StandardTimeAround(std::chrono::sys_seconds utc) const;

 private:
  struct Later;
  TimeZone(cctz::time_zone listed, std::chrono::sys_seconds laterFrom, std::shared_ptr<Later> later,
           std::string name);
  // The zone in force at an instant: the listed transitions alone before the
  // last of them, the whole file (parsed on first use) from it on.
  const cctz::time_zone& ZoneAt(std::chrono::sys_seconds utc) const;

  cctz::time_zone listed_;
  std::chrono::sys_seconds laterFrom_;
  std::shared_ptr<Later> later_;
  std::string name_;
};

}  // namespace mwq
