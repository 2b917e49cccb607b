#pragma once

#include <functional>
#include <istream>

namespace mwq {

// Where the world map goes on a graphics screen of maxX + 1 by maxY + 1
// pixels; worked out again at every drawing.
struct MapLayout {
  int maxX = 639;
  int maxY = 479;
  int height = 463;       // H: rows of the map, maxY - 16 (the key line below)
  int cx = 319;           // centre column
  int cy = 231;           // centre row
  double radius = 185.2;  // R: the globe's radius, pixels
  double stretch = 1.0;   // k: horizontal offsets are multiplied by it
};

// verticalScale: the graph's factor that makes circles round on tall pixels.
MapLayout MakeMapLayout(int maxX, int maxY, double verticalScale);

// v rounded to the nearest integer, exact halves to the even one, saturated.
int NearestInt(double v);

// A point of the globe seen from above latitude phi0 on the meridian
// lambda' = 0 (orthographic). depth > 0 on the near side, 0 on the rim.
struct GlobePoint {
  int x = 0;
  int y = 0;
  double depth = 0.0;
};

// phi: latitude, lambdaShifted: longitude after the centre shift, phi0: the
// view latitude; all radians, north and east positive.
GlobePoint ProjectOnGlobe(const MapLayout& layout, double phi, double lambdaShifted, double phi0);

// Reads a coastline file: "*" lines start a new coastline, "x" lines hold
// points written as x<longitude>y<latitude>... (degrees, east and north
// positive), every other line is ignored. Only the first 255 characters of a
// line count, LF or CR LF ends it, a number that is not one number reads 0,
// and a point without its "y" is not read. Each point goes to `point` with
// first set for the first point of a coastline.
using CoastPointSink = std::function<void(double longitude, double latitude, bool first)>;
void ReadCoastlines(std::istream& in, const CoastPointSink& point);

}  // namespace mwq
