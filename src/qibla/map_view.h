#pragma once

#include <cstdint>

namespace mwq {

// How the world map is shown: the Qibla screen sets it on every entry, the
// map's keys change it, a picture is drawn from one.
enum class MapShape { kGlobe, kFlat };
struct MapView {
  MapShape shape = MapShape::kGlobe;
  bool labelsShown = true;     // the two labels, Makkah's and the place's
  double viewLatitude = 0.0;   // degrees, the latitude under the globe's centre
  std::int32_t lonOffset = 0;  // degrees added to the centre shift, -180..180
  bool glass = false;          // also draws the far side of the globe
};

}  // namespace mwq
