#include "calendar_file/zone_definition.h"

#include <cctype>
#include <stdexcept>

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
  icaltimezone_truncate_vtimezone(component_.get(), IcalTimeAt(first - std::chrono::days{1}),
                                  IcalTimeAt(last + std::chrono::days{2}), 1);
  zone_.reset(icaltimezone_new());
  if (!zone_ || !icaltimezone_set_component(zone_.get(), icalcomponent_new_clone(component_.get()))) {
    throw std::invalid_argument("libical cannot use the time zone \"" + name + "\"");
  }
}

icalcomponent* ZoneDefinition::NewComponent() const { return icalcomponent_new_clone(component_.get()); }

icalproperty* ZoneDefinition::NewStart(std::chrono::sys_seconds instant) const {
  icaltimetype local = IcalTimeAt(instant, zone_.get());
  local.zone = nullptr;  // written as a clock time with the TZID beside it
  icalproperty* start = icalproperty_new_dtstart(local);
  icalproperty_add_parameter(start, icalparameter_new_tzid(name_.c_str()));
  return start;
}

}  // namespace mwq
