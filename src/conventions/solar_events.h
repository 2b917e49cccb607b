#pragma once

#include <optional>

#include "conventions/sun_track.h"

namespace mwq::conventions {

// Where the events are seen from. The longitude is the one the track was
// made for.
struct Place {
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  double height = 0.0;     // metres above the surrounding level, for the horizon's dip
};

enum class Side { kMorning, kEvening };

// Every time below is in hours after 0 h UT of the track's date (negative or
// past 24 where the place's day starts or ends on another UT date). Each is
// iterated with the sun at the event's own instant until a step is below a
// second; nullopt when the sun does not reach the altitude that day.

// `day` 1 asks for the event of the next date (the next sunrise that ends
// the night), from the same track. The transit is the track's own.

// The sun's centre at an altitude (degrees, negative below the horizon).
std::optional<double> AtAltitude(const SunTrack& track, const Place& place, double altitude, Side side,
                                 int day = 0);

// Sunrise or sunset: the upper limb on the horizon, refraction and the
// horizon's dip for the place's height included.
std::optional<double> SunriseSunset(const SunTrack& track, const Place& place, Side side, int day = 0);

// Asr: a shadow the object's length times the factor (1 standard, 2
// Hanafi) plus the shadow at noon.
std::optional<double> Asr(const SunTrack& track, const Place& place, double shadowFactor);

}  // namespace mwq::conventions
