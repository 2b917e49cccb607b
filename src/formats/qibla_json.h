#pragma once

#include <string>
#include <string_view>

#include "astro/records.h"
#include "runs/qibla_run.h"

namespace mwq {

// The Qibla report's values as one JSON object: the bearing (null, with the
// reason, where none can be given), the distances and the declination with
// its state; LF line end. The place is named as in the timetable's JSON
// (`spelled`, else its name in UTF-8).
std::string QiblaJson(const Place& place, std::string_view spelled, const Date& date, const QiblaRun& run);

}  // namespace mwq
