#include "conventions/moonsighting.h"

#include <array>
#include <cmath>

namespace mwq::conventions {
namespace {

// Minutes at the winter solstice, the equinoxes' neighbourhood, and the two
// points towards summer, each 75 plus a coefficient per 55 degrees of latitude.
struct Season {
  double a, b, c, d;
};
constexpr double kBaseMinutes = 75.0;
constexpr double kLatitudeScale = 55.0;
constexpr Season kFajr = {28.65, 19.44, 32.74, 48.10};
constexpr Season kIsha = {25.60, 2.050, -9.21, 6.14};

// Day numbers where the pieces of the year meet: 91, 137, 183, 229, 275.
constexpr std::array<int, 5> kBreaks = {91, 137, 183, 229, 275};

double SeasonalMinutes(const Season& season, double latitude, int day) {
  const double scale = std::abs(latitude) / kLatitudeScale;
  const double a = kBaseMinutes + season.a * scale;
  const double b = kBaseMinutes + season.b * scale;
  const double c = kBaseMinutes + season.c * scale;
  const double d = kBaseMinutes + season.d * scale;
  // The year runs a -> b -> c -> d -> c -> b -> a, linear between the breaks.
  const std::array<double, 7> knots = {a, b, c, d, c, b, a};
  const std::array<int, 7> days = {0, kBreaks[0], kBreaks[1], kBreaks[2], kBreaks[3], kBreaks[4], 366};
  std::size_t i = 0;
  while (i + 2 < days.size() && day >= days[i + 1]) ++i;
  const double span = days[i + 1] - days[i];
  return knots[i] + (knots[i + 1] - knots[i]) * (day - days[i]) / span;
}

}  // namespace

double MoonsightingFajrMinutes(double latitude, int daysSinceSolstice) {
  return SeasonalMinutes(kFajr, latitude, daysSinceSolstice);
}

double MoonsightingIshaMinutes(double latitude, int daysSinceSolstice) {
  return SeasonalMinutes(kIsha, latitude, daysSinceSolstice);
}

}  // namespace mwq::conventions
