#pragma once

#include <string>

#include "platform/graphics_screen.h"
#include "qibla/map_projection.h"
#include "world_map/coast_drawing.h"

namespace mwq {

// The pictures under the two map labels of the latest drawing: what lay
// there before the label, and the label itself when it was drawn. The next
// drawing replaces them, so nothing grows with the redraws.
struct MapLabels {
  GraphicsImage makkahBackground, makkahLabel, placeBackground, placeLabel;
  int makkahX = 0, makkahY = 0, placeX = 0, placeY = 0;  // top left of each label
  std::string placeName;
  bool labelled = false;  // the labelled pictures belong to these positions
};

// The nine pixels of the 3 x 3 square centred on (x, y).
void PlotBigDot(GraphicsScreen& g, int x, int y, int colour);

// A circle of 1080 plotted points, a third of a degree apart.
void DrawDotCircle(GraphicsScreen& g, const MapLayout& layout, int cx, int cy, int r, int colour);

// The whole map for the place: outline, coastlines, markers, the top line,
// the labels (saved into `labels`), the distance, the Qibla box and the dial.
// longitude, latitude: degrees; bearing: radians clockwise from north. The
// coastlines come from `coast`, read at its first drawing; without it the file
// is read for this drawing only.
void DrawWorldMap(const MapCanvas& canvas, const MapLayout& layout, const MapProjection& view,
                  double longitude, double latitude, const std::string& name, double bearing,
                  bool labelsShown, MapLabels& labels, Coastlines* coast = nullptr);

// The bearing in degrees and minutes under the dial, or "??:??".
void DrawDialBearing(const MapCanvas& canvas, const MapLayout& layout);

// Puts back the labelled pictures (shown) or the backgrounds (hidden) of both labels.
void ToggleMapLabels(const MapCanvas& canvas, MapLabels& labels, bool labelsShown);

}  // namespace mwq
