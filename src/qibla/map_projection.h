#pragma once

#include <algorithm>
#include <istream>
#include <string>
#include <string_view>

#include "qibla/text_fields.h"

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

// Degrees brought into -180..180 by one turn either way: the map's shifts
// and offsets never stray further than that.
template <class Number>
constexpr Number IntoHalfTurn(Number degrees) {
  if (degrees > 180) return degrees - 360;
  if (degrees < -180) return degrees + 360;
  return degrees;
}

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

// ProjectOnGlobe for many points of one view, by the equivalent direct
// expressions of the orthographic projection: s sin(beta - phi0) is
// sin phi cos phi0 - cos phi cos lambda' sin phi0, and the depth is
// sin phi sin phi0 + cos phi cos lambda' cos phi0. Without the arc cosine a
// redraw of the whole coastline file stays quick.
class GlobeProjector {
 public:
  GlobeProjector(const MapLayout& layout, double phi0);
  GlobePoint Project(double phi, double lambdaShifted) const;  // radians

 private:
  MapLayout layout_;
  double sinPhi0_, cosPhi0_;
};

// The whole of a stream as text: the coastline file is read at every
// redraw, and reading it character by character would take most of one.
std::string ReadAllText(std::istream& in);

// The length of a line that counts: its first 255 characters, without a CR
// before the line end.
std::string_view CountedLine(std::string_view line);

// Reads a coastline file: "*" lines start a new coastline, "x" lines hold
// points written as x<longitude>y<latitude>... (degrees, east and north
// positive), every other line is ignored. Only the first 255 characters of a
// line count, LF or CR LF ends it, a number that is not one number reads 0,
// and a point without its "y" is not read. Each point goes to
// point(longitude, latitude, first), first set for the first point of a
// coastline. A template, so the 60,000 points of a redraw pay no call
// through a function object.
template <class PointSink>
void ReadCoastlines(std::istream& in, PointSink&& point) {
  const std::string text = ReadAllText(in);
  int count = 0;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = CountedLine(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.empty()) continue;
    if (line.front() == '*') count = 0;
    if (line.front() != 'x') continue;
    // Points left to right; one cut short has no "y" and ends the line.
    std::size_t at = 0;
    while (at < line.size() && line[at] == 'x') {
      const std::size_t y = line.find('y', at + 1);
      if (y == std::string_view::npos) break;
      const std::size_t next = std::min(line.find('x', y + 1), line.size());
      const double longitude = ParseNumber<double>(line.substr(at + 1, y - at - 1));
      const double latitude = ParseNumber<double>(line.substr(y + 1, next - y - 1));
      ++count;
      point(longitude, latitude, count == 1);
      at = next;
    }
  }
}

}  // namespace mwq
