#include "calendar_file/zone_definition.h"

#include <cctype>
#include <stdexcept>
#include <utility>
#include <vector>

#include "calendar_file/zone_observances.h"
#include "zones/zone_trouble.h"

namespace mwq {
namespace {

// Letters, digits and "/_-+" as in "America/Argentina/Buenos_Aires": nothing
// that could read a file outside the zoneinfo folder.
bool IsZoneName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  for (const char c : name) {
    const bool allowed =
        std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+';
    if (!allowed) return false;
  }
  return true;
}

TimeZone ZoneNamed(const std::string& name) {
  try {
    return TimeZone::Named(name);
  } catch (const ZoneTrouble& trouble) {
    if (trouble.kind() == ZoneTrouble::Kind::kUnknownZone) throw std::invalid_argument(trouble.what());
    throw;
  }
}

// Whether libical's offsets are the zone's from `from` to before `until`:
// compared where either reading changes and at the start, since between
// those neither changes.
bool Agree(icalcomponent* vtimezone, icaltimezone* ical, const TimeZone& zone, std::chrono::sys_seconds from,
           std::chrono::sys_seconds until) {
  std::vector<std::chrono::sys_seconds> at = ZoneChanges(zone, from, until);
  const std::vector<std::chrono::sys_seconds> onsets = ObservanceOnsets(vtimezone, from, until);
  at.insert(at.end(), onsets.begin(), onsets.end());
  at.push_back(from);
  for (const std::chrono::sys_seconds t : at) {
    if (IcalOffsetAt(ical, t) != zone.OffsetAt(t)) return false;
  }
  return true;
}

}  // namespace

ZoneDefinition::ZoneDefinition(const std::string& name, std::chrono::sys_days first,
                               std::chrono::sys_days last)
    : name_(name) {
  if (IsZoneName(name)) component_.reset(icaltzutil_fetch_timezone(name.c_str()));
  if (!component_) throw std::invalid_argument("unknown time zone \"" + name + "\"");
  icalproperty* tzid = icalcomponent_get_first_property(component_.get(), ICAL_TZID_PROPERTY);
  if (tzid) icalproperty_set_tzid(tzid, name.c_str());  // libical's own prefix means nothing to readers
  // A day either side covers the times of the first and last dates in any zone.
  // Outlook wants an observance from before the span, which the compatible cut keeps.
  const std::chrono::sys_seconds from = first - std::chrono::days{1}, until = last + std::chrono::days{2};
  icaltimezone_truncate_vtimezone(component_.get(), IcalTimeAt(from), IcalTimeAt(until), 1);
  zone_.reset(icaltimezone_new());
  if (!zone_ || !icaltimezone_set_component(zone_.get(), icalcomponent_new_clone(component_.get()))) {
    throw std::invalid_argument("libical cannot use the time zone \"" + name + "\"");
  }
  TimeZone zone = ZoneNamed(name);
  if (Agree(component_.get(), zone_.get(), zone, from, until)) return;
  component_ = VtimezoneOf(zone, name, from, until);
  zoneLibrary_.emplace(std::move(zone));
}

icalcomponent* ZoneDefinition::NewComponent() const { return icalcomponent_new_clone(component_.get()); }

icalproperty* ZoneDefinition::NewStart(std::chrono::sys_seconds instant) const {
  icaltimetype local =
      zoneLibrary_ ? IcalTimeAt(instant + zoneLibrary_->OffsetAt(instant)) : IcalTimeAt(instant, zone_.get());
  local.zone = nullptr;  // written as a clock time with the TZID beside it
  icalproperty* start = icalproperty_new_dtstart(local);
  icalproperty_add_parameter(start, icalparameter_new_tzid(name_.c_str()));
  return start;
}

}  // namespace mwq
