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

GlobeProjector::GlobeProjector(const MapLayout& layout, double phi0)
    : layout_(layout), sinPhi0_(std::sin(phi0)), cosPhi0_(std::cos(phi0)) {}

GlobePoint GlobeProjector::Project(double phi, double lambda) const {
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
  const double up = sinPhi * cosPhi0_ - cosPhi * cosLambda * sinPhi0_;
  GlobePoint g;
  g.x = layout_.cx + NearestInt(layout_.radius * layout_.stretch * cosPhi * sinLambda);
  g.y = layout_.cy - NearestInt(layout_.radius * up);
  g.depth = sinPhi * sinPhi0_ + cosPhi * cosLambda * cosPhi0_;
  return g;
}

std::string ReadAllText(std::istream& in) {
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  return text;
}

std::string_view CountedLine(std::string_view line) {
  line = line.substr(0, kMaxLineLength);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace mwq
