#pragma once

#include <string>

#include "astro/records.h"
#include "runs/qibla_run.h"

namespace mwq {

// The Qibla report's values as one JSON object: the bearing (null, with the
// reason, where none can be given), the distances and the declination with
// its state; LF line end.
std::string QiblaJson(const Place& place, const Date& date, const QiblaRun& run);

}  // namespace mwq
