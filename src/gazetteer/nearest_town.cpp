#include "gazetteer/nearest_town.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gazetteer/gazetteer_layout.h"

namespace mwq {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kKmPerDegree = kMeanEarthRadiusKm * kRadiansPerDegree;  // along a meridian

int BandOf(double latitude) {
  const int band = static_cast<int>(std::floor(latitude + 90.0));
  return std::clamp(band, 0, static_cast<int>(gazetteer::kBandCount) - 1);
}

// No point of band b is closer than this to the latitude, km: the distance
// along the meridian to the band's nearer edge bounds every great circle.
double BandBoundKm(int band, double latitude) {
  const double south = band - 90.0;
  const double north = south + 1.0;
  if (latitude >= south && latitude <= north) return 0.0;
  return std::min(std::fabs(latitude - south), std::fabs(latitude - north)) * kKmPerDegree;
}

struct Best {
  std::uint32_t town = 0;
  double km = INFINITY;
};

void SearchBand(const Gazetteer& g, int band, double latitude, double longitude, Best& best) {
  const std::uint32_t end = g.BandStart(static_cast<std::uint32_t>(band) + 1);
  for (std::uint32_t e = g.BandStart(static_cast<std::uint32_t>(band)); e < end; ++e) {
    const std::uint32_t town = g.TownAtPosition(e);
    const FixedPosition p = g.Position(town);
    const double km = GreatCircleKm(latitude, longitude, p.latitude / gazetteer::kFixedPointPerDegree,
                                    p.longitude / gazetteer::kFixedPointPerDegree);
    if (km < best.km || (km == best.km && town < best.town)) best = {town, km};
  }
}

}  // namespace

double GreatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double halfDLat = (latitude2 - latitude1) * kRadiansPerDegree / 2.0;
  const double halfDLon = (longitude2 - longitude1) * kRadiansPerDegree / 2.0;
  const double h = std::sin(halfDLat) * std::sin(halfDLat) + std::cos(latitude1 * kRadiansPerDegree) *
                                                                 std::cos(latitude2 * kRadiansPerDegree) *
                                                                 std::sin(halfDLon) * std::sin(halfDLon);
  // Rounding can lift h a hair above 1 for antipodal points.
  return 2.0 * kMeanEarthRadiusKm * std::asin(std::sqrt(std::min(h, 1.0)));
}

std::optional<NearTown> NearestTown(const Gazetteer& gazetteer, double latitude, double longitude) {
  if (gazetteer.TownCount() == 0 || !std::isfinite(latitude) || !std::isfinite(longitude))
    return std::nullopt;
  latitude = std::clamp(latitude, -90.0, 90.0);
  const int home = BandOf(latitude);
  Best best;
  SearchBand(gazetteer, home, latitude, longitude, best);
  // Outward band by band, until no band left can hold a nearer town: the
  // bounds only grow with the step.
  constexpr int kBands = static_cast<int>(gazetteer::kBandCount);
  for (int step = 1; step < kBands; ++step) {
    bool reachable = false;
    for (int band : {home - step, home + step}) {
      if (band < 0 || band >= kBands || BandBoundKm(band, latitude) > best.km) continue;
      reachable = true;
      SearchBand(gazetteer, band, latitude, longitude, best);
    }
    if (!reachable) break;
  }
  return NearTown{best.town, gazetteer.Town(best.town), best.km};
}

}  // namespace mwq
