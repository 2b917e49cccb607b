#pragma once

#include <string_view>

#include "conventions/parsed.h"
#include "conventions/prayer_event.h"

namespace mwq::conventions {

// The largest adjustment accepted, minutes either way.
inline constexpr int kMaxAdjustmentMinutes = 60;

// "fajr=+2,sunrise=-1,dhuhr=+1,asr=0,maghrib=+3,isha=-2": any of the six
// names, each at most once, a signed whole number of minutes up to 60 either
// way; names left out are 0. An empty text is no adjustment.
Parsed<MinuteAdjustments> ParseAdjustments(std::string_view text);

}  // namespace mwq::conventions
