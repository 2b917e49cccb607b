#pragma once

namespace mwq::conventions {

// The Moonsighting Committee Worldwide's seasonal twilight (its published
// "functions of latitude and seasons for Fajr and Isha"): minutes from
// dawn to sunrise and from sunset to the end of the general shafaq, by
// latitude (degrees, either sign) and the days since the hemisphere's
// winter solstice (0..365).
double MoonsightingFajrMinutes(double latitude, int daysSinceSolstice);
double MoonsightingIshaMinutes(double latitude, int daysSinceSolstice);

// Above this latitude (degrees, either sign) the Committee takes a seventh
// of the night instead.
inline constexpr double kMoonsightingSeventhLatitude = 55.0;

}  // namespace mwq::conventions
