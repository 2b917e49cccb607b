// The input is worldmap.mwq. Whatever it holds, every point read is finite,
// and projecting it on the globe from any view latitude stays on the screen.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "qibla/map_projection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mwq;
  using fuzz::Require;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const MapLayout layout = MakeMapLayout(639, 479, 1.0);
  const double viewLatitude = size > 0 ? (data[0] - 128) * (std::numbers::pi / 256.0) : 0.0;
  int points = 0;
  bool firstSeen = false;
  ReadCoastlines(in, [&](double longitude, double latitude, bool first) {
    Require(std::isfinite(longitude) && std::isfinite(latitude), "a point read is finite");
    Require(points > 0 || first, "the first point of the file starts a coastline");
    firstSeen = firstSeen || first;
    ++points;
    const double rad = std::numbers::pi / 180.0;
    const GlobePoint g = ProjectOnGlobe(layout, latitude * rad, longitude * rad, viewLatitude);
    Require(std::isfinite(g.depth), "the depth is a number");
    Require(std::abs(g.x - layout.cx) <= layout.radius + 1 && std::abs(g.y - layout.cy) <= layout.radius + 1,
            "a projected point lies within the globe");
  });
  return 0;
}
