#pragma once

#include "qibla/map_projection.h"

namespace mwq {

struct Program;

// How the map is seen: the globe (-1) or the flat map (+1), the centre shift
// in degrees (within -180..180), the glass switch (+1 shows the far side) and
// the latitude under the globe's centre in degrees.
struct MapProjection {
  int globeMode = -1;
  double centreShift = 0.0;
  int glass = -1;
  double viewLatitude = 0.0;
};

// The pen of one drawing: where the last point of the coastline went, and
// where it lies on the globe (each point is projected once).
struct CoastPen {
  CoastPen(const MapLayout& layout, const MapProjection& view);
  GlobeProjector globe;
  double previousX = 0.0;  // longitude, shifted and in range on the globe
  double previousY = 0.0;  // latitude
  GlobePoint previousOnGlobe;
  int previousFlatX = 0, previousFlatY = 0;  // the previous point on the flat map
};

// One point of the coastline file, joined to the previous one; the first
// point of a coastline gives a single pixel.
void DrawCoastSegment(Program& p, const MapLayout& layout, const MapProjection& view, CoastPen& pen, double x,
                      double y, bool first);

// Reads worldmap.mwq from the working folder and draws every coastline; a
// missing file is said on the screen, with a pause.
void DrawCoastlines(Program& p, const MapLayout& layout, const MapProjection& view);

// The flat map's dotted grid every 30 degrees, with its figures.
void DrawFlatGrid(Program& p, const MapLayout& layout);

}  // namespace mwq
