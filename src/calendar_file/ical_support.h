#pragma once

#include <libical/ical.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace mwq {

// libical objects freed on every path.
struct IcalComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;

struct IcalTimezoneFree {
  void operator()(icaltimezone* z) const { icaltimezone_free(z, 1); }
};
using IcalTimezonePtr = std::unique_ptr<icaltimezone, IcalTimezoneFree>;

// The instant as libical's time, in the zone (UTC when null).
inline icaltimetype IcalTimeAt(std::chrono::sys_seconds instant, icaltimezone* zone = nullptr) {
  return icaltime_from_timet_with_zone(static_cast<std::time_t>(instant.time_since_epoch().count()), 0,
                                       zone ? zone : icaltimezone_get_utc_timezone());
}

}  // namespace mwq
