#include "zones/time_zone.h"

#include <cctz/civil_time.h>
#include <cctz/zone_info_source.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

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

// More than any zone's offset from UTC: a clock time this far before the
// rule takes over is an instant before it.
constexpr std::chrono::hours kFartherThanAnyOffset{26};

cctz::time_zone Parsed(const std::string& bytes, const std::filesystem::path& file) {
  cctz::time_zone zone;
  if (!cctz::load_time_zone(std::string(kZoneBytesKey).append(bytes), &zone)) {
    throw ZoneTrouble(ZoneTrouble::Kind::kDamagedFile,
                      DamagedZoneFile(file, "its transitions cannot be read as a zone"));
  }
  return zone;
}

}  // namespace

// The whole zone file, rule and all, parsed once for the zone and its copies.
struct TimeZone::Later {
  std::string bytes;
  cctz::time_zone fallback;  // the listed transitions, should CCTZ refuse the checked file
  std::once_flag parsed;
  cctz::time_zone zone;
};

TimeZone::TimeZone(cctz::time_zone listed, std::chrono::sys_seconds laterFrom, std::shared_ptr<Later> later,
                   std::string name)
    : listed_(listed), laterFrom_(laterFrom), later_(std::move(later)), name_(std::move(name)) {}

const cctz::time_zone& TimeZone::ZoneAt(std::chrono::sys_seconds utc) const {
  if (utc < laterFrom_) return listed_;
  Later& later = *later_;
  std::call_once(later.parsed, [&later] {
    if (!cctz::load_time_zone(std::string(kZoneBytesKey).append(later.bytes), &later.zone)) {
      later.zone = later.fallback;
    }
  });
  return later.zone;
}

TimeZone TimeZone::Named(std::string_view name) { return Named(name, ZoneDatabaseFolder()); }

TimeZone TimeZone::Named(std::string_view name, const std::filesystem::path& database) {
  return FromZoneFile(ReadZoneFile(database, name), name, database / std::filesystem::path(name));
}

TimeZone TimeZone::FromZoneFile(std::string_view bytes, std::string_view name,
                                const std::filesystem::path& file) {
  if (auto fault = ZoneFileFault(bytes)) {
    throw ZoneTrouble(ZoneTrouble::Kind::kDamagedFile, DamagedZoneFile(file, *fault));
  }
  constexpr std::chrono::sys_seconds kNever = std::chrono::sys_seconds::max();
  ZoneFileParts parts = SplitZoneFile(bytes);
  // A rule without summer time costs nothing to lay out, and with no
  // transitions listed the rule is the whole zone: parsed at once.
  if (parts.rule.find(',') == std::string_view::npos || !parts.hasTransitions) {
    return TimeZone(Parsed(std::string(bytes), file), kNever, nullptr, std::string(name));
  }
  const cctz::time_zone listed = Parsed(parts.listed, file);
  auto later = std::make_shared<Later>();
  later->bytes = bytes;
  later->fallback = listed;
  const std::chrono::sys_seconds laterFrom{std::chrono::seconds(parts.lastTransition)};
  return TimeZone(listed, laterFrom, std::move(later), std::string(name));
}

std::chrono::seconds TimeZone::OffsetAt(std::chrono::sys_seconds utc) const {
  return std::chrono::seconds(ZoneAt(utc).lookup(utc).offset);
}

OffsetSpan TimeZone::SpanAt(std::chrono::sys_seconds utc) const {
  const cctz::time_zone& zone = ZoneAt(utc);
  OffsetSpan span{OffsetAt(utc), std::chrono::sys_seconds::min(), std::chrono::sys_seconds::max()};
  cctz::time_zone::civil_transition change;
  if (zone.next_transition(utc, &change)) span.until = zone.lookup(change.to).trans;
  // The one after `utc` is `utc` itself when a change falls on it: the one before is asked from there.
  if (zone.prev_transition(utc + std::chrono::seconds(1), &change)) span.from = zone.lookup(change.to).trans;
  // The listed changes end where the rule's begin: no span reaches across.
  if (utc < laterFrom_) span.until = std::min(span.until, laterFrom_);
  if (span.until <= utc) span.until = utc + std::chrono::seconds(1);
  if (span.from > utc) span.from = utc;
  return span;
}

bool TimeZone::IsSummerTimeAt(std::chrono::sys_seconds utc) const { return ZoneAt(utc).lookup(utc).is_dst; }

std::string TimeZone::AbbreviationAt(std::chrono::sys_seconds utc) const {
  const char* abbreviation = ZoneAt(utc).lookup(utc).abbr;
  return abbreviation ? abbreviation : "";
}

std::chrono::sys_seconds TimeZone::InstantOf(std::chrono::local_seconds clock) const {
  const std::chrono::sys_seconds near{clock.time_since_epoch() + kFartherThanAnyOffset};
  return ZoneAt(near).lookup(kEpoch + clock.time_since_epoch().count()).pre;
}

StandardTime TimeZone::StandardTimeAround(std::chrono::sys_seconds utc) const {
  const std::chrono::sys_seconds end = utc + kHalfYear;
  std::chrono::sys_seconds at = utc - kHalfYear;
  const cctz::time_zone& zone = ZoneAt(end);
  StandardTime standard{std::chrono::seconds(zone.lookup(at).offset), false};
  // Change by change; a zone without changes has none before the end.
  cctz::time_zone::civil_transition change;
  while (zone.next_transition(at, &change)) {
    const std::chrono::sys_seconds next = zone.lookup(change.to).trans;
    if (next >= end || next <= at) break;
    at = next;
    const std::chrono::seconds offset(zone.lookup(at).offset);
    standard.summerTime = standard.summerTime || offset != standard.offset;
    standard.offset = std::min(standard.offset, offset);
  }
  return standard;
}

}  // namespace mwq

// CCTZ's extension point for where zone data come from: set once, here.
// libcctz.so finds it in the program's dynamic symbols, so it stays visible
// however the rest is built.
namespace cctz_extension {
__attribute__((visibility("default"))) ZoneInfoSourceFactory zone_info_source_factory = mwq::ZoneFromKey;
}  // namespace cctz_extension
