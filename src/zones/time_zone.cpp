#include "zones/time_zone.h"

#include <cctz/civil_time.h>
#include <cctz/zone_info_source.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "zones/zone_file.h"

namespace mwq {

namespace {

// Half a year and a day: any year's summer-time change lies within it.
constexpr std::chrono::days kHalfYear{183};

// CCTZ is handed a zone as this prefix and the bytes of its checked file, in
// place of a name: it keeps each zone it has parsed under that key, so the
// same bytes are parsed once however often they are read, and a changed file
// is parsed again. Anything else it is asked to load is refused, so CCTZ
// itself reads no file.
constexpr std::string_view kZoneBytesKey = "mawqitar zone file\n";

// The bytes of one zone file as CCTZ reads them, like a file.
class ZoneBytes : public cctz::ZoneInfoSource {
 public:
  explicit ZoneBytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(void* into, std::size_t size) override {
    size = std::min(size, bytes_.size() - at_);
    if (size > 0) std::memcpy(into, bytes_.data() + at_, size);
    at_ += size;
    return size;
  }
  int Skip(std::size_t offset) override {
    if (offset > bytes_.size() - at_) return -1;
    at_ += offset;
    return 0;
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

std::unique_ptr<cctz::ZoneInfoSource> ZoneFromKey(
    const std::string& key, const std::function<std::unique_ptr<cctz::ZoneInfoSource>(const std::string&)>&) {
  if (!std::string_view(key).starts_with(kZoneBytesKey)) return nullptr;
  const std::string_view bytes = std::string_view(key).substr(kZoneBytesKey.size());
  if (ZoneFileFault(bytes)) return nullptr;
  return std::make_unique<ZoneBytes>(bytes);
}

const cctz::civil_second kEpoch(1970, 1, 1, 0, 0, 0);

}  // namespace

TimeZone TimeZone::Named(std::string_view name) { return Named(name, ZoneDatabaseFolder()); }

TimeZone TimeZone::Named(std::string_view name, const std::filesystem::path& database) {
  return FromZoneFile(ReadZoneFile(database, name), name, database / std::filesystem::path(name));
}

TimeZone TimeZone::FromZoneFile(std::string_view bytes, std::string_view name, const std::filesystem::path& file) {
  if (auto fault = ZoneFileFault(bytes)) {
    throw ZoneTrouble(ZoneTrouble::Kind::kDamagedFile, DamagedZoneFile(file, *fault));
  }
  cctz::time_zone zone;
  if (!cctz::load_time_zone(std::string(kZoneBytesKey).append(bytes), &zone)) {
    throw ZoneTrouble(ZoneTrouble::Kind::kDamagedFile,
                      DamagedZoneFile(file, "its transitions or its closing TZ rule cannot be read"));
  }
  return TimeZone(zone, std::string(name));
}

std::chrono::seconds TimeZone::OffsetAt(std::chrono::sys_seconds utc) const {
  return std::chrono::seconds(zone_.lookup(utc).offset);
}

bool TimeZone::IsSummerTimeAt(std::chrono::sys_seconds utc) const { return zone_.lookup(utc).is_dst; }

std::chrono::sys_seconds TimeZone::InstantOf(std::chrono::local_seconds clock) const {
  return zone_.lookup(kEpoch + clock.time_since_epoch().count()).pre;
}

StandardTime TimeZone::StandardTimeAround(std::chrono::sys_seconds utc) const {
  const std::chrono::sys_seconds end = utc + kHalfYear;
  std::chrono::sys_seconds at = utc - kHalfYear;
  StandardTime standard{OffsetAt(at), false};
  // Change by change; a zone without changes has none before the end.
  cctz::time_zone::civil_transition change;
  while (zone_.next_transition(at, &change)) {
    const std::chrono::sys_seconds next = zone_.lookup(change.to).trans;
    if (next >= end || next <= at) break;
    at = next;
    const std::chrono::seconds offset = OffsetAt(at);
    standard.summerTime = standard.summerTime || offset != standard.offset;
    standard.offset = std::min(standard.offset, offset);
  }
  return standard;
}

}  // namespace mwq

// CCTZ's extension point for where zone data come from: set once, here.
namespace cctz_extension {
ZoneInfoSourceFactory zone_info_source_factory = mwq::ZoneFromKey;
}  // namespace cctz_extension
