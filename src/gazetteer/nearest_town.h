#pragma once

#include <cstdint>
#include <optional>

#include "gazetteer/gazetteer.h"

namespace mwq {

// Mean radius of the Earth, km (IUGG R1, Moritz 2000, Geodetic Reference System 1980).
inline constexpr double kMeanEarthRadiusKm = 6371.0088;
// A town farther than this from the position asked about is said to be far
// (the zone it brings may not be the position's).
inline constexpr double kFarTownKm = 100.0;

// Great-circle distance between two points on a sphere of the mean radius, km
// (the haversine form, exact near zero). Latitudes in degrees, north
// positive; longitudes in degrees, east positive.
double GreatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2);

struct NearTown {
  std::uint32_t number = 0;  // the town's number in the gazetteer
  GazetteerTown town;
  double distanceKm = 0.0;  // great circle from the position asked about
};

// The town nearest to a position (latitude, degrees, north positive,
// -90..90; longitude, degrees, east positive, any value); none when the
// gazetteer holds no town or the position is not finite. Throws
// GazetteerTrouble when the file's bytes are damaged.
std::optional<NearTown> NearestTown(const Gazetteer& gazetteer, double latitude, double longitude);

}  // namespace mwq
