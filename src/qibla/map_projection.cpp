#include "qibla/map_projection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "astro/math_helpers.h"
#include "qibla/text_fields.h"

namespace mwq {

namespace {

constexpr int kKeyLineRows = 16;            // below the map
constexpr double kGlobeShare = 2.0 / 5.0;   // of the map height
constexpr double kSmallScreenShare = 0.35;  // CGA and Hercules heights
constexpr int kSmallScreenMaxY = 349;
constexpr std::size_t kMaxLineLength = 255;

// Points of one "x" line, left to right; a point cut short has no "y" and ends the line.
void ReadPointLine(std::string_view line, int& count, const CoastPointSink& point) {
  std::size_t at = 0;
  while (at < line.size() && line[at] == 'x') {
    const std::size_t y = line.find('y', at + 1);
    if (y == std::string_view::npos) return;
    const std::size_t next = std::min(line.find('x', y + 1), line.size());
    const double longitude = ParseNumber<double>(line.substr(at + 1, y - at - 1));
    const double latitude = ParseNumber<double>(line.substr(y + 1, next - y - 1));
    ++count;
    point(longitude, latitude, count == 1);
    at = next;
  }
}

}  // namespace

MapLayout MakeMapLayout(int maxX, int maxY, double verticalScale) {
  MapLayout m;
  m.maxX = maxX;
  m.maxY = maxY;
  m.height = maxY - kKeyLineRows;
  m.cx = maxX / 2;
  m.cy = m.height / 2;
  m.radius = maxY < kSmallScreenMaxY ? kSmallScreenShare * m.height : kGlobeShare * m.height;
  m.stretch = verticalScale;
  return m;
}

int NearestInt(double v) { return SaturatingCast<int>(RoundHalfEven(v)); }

GlobePoint ProjectOnGlobe(const MapLayout& m, double phi, double lambda, double phi0) {
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi), cosLambda = std::cos(lambda);
  double s = std::sqrt(sinPhi * sinPhi + cosPhi * cosPhi * cosLambda * cosLambda);
  if (phi < 0) s = -s;
  // s is zero only on the equator at 90 degrees either side of the centre:
  // that point lies on the rim at the height of the centre.
  const double beta = s == 0.0 ? std::acos(0.0) : ArcCos(std::clamp(cosPhi * cosLambda / s, -1.0, 1.0));
  GlobePoint g;
  g.x = m.cx + NearestInt(m.radius * m.stretch * cosPhi * std::sin(lambda));
  g.y = m.cy - NearestInt(m.radius * s * std::sin(beta - phi0));
  g.depth = s * std::cos(beta - phi0);
  return g;
}

void ReadCoastlines(std::istream& in, const CoastPointSink& point) {
  std::string line;
  int count = 0;
  while (ReadLimitedLine(in, line, kMaxLineLength)) {
    if (line.empty()) continue;
    if (line.front() == '*') count = 0;
    if (line.front() == 'x') ReadPointLine(line, count, point);
  }
}

}  // namespace mwq
