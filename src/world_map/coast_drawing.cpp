#include "world_map/coast_drawing.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "constants/constants.h"
#include "program/data_files.h"
#include "program/program.h"
#include "ui/colours.h"

namespace mwq {

namespace {

constexpr const char* kCoastlineFile = "worldmap.mwq";
constexpr std::string_view kMapDataMissing = "Map Data not found.........";
constexpr int kMissingPauseMs = 4000;
constexpr int kNearSideColour = colour::kWhite;
constexpr int kFarSideColour = colour::kLightGrey;
constexpr int kGridColour = colour::kLightGrey;
constexpr double kFlatSouthLimit = -60.0;  // the flat map leaves out Antarctica
constexpr double kFlatNorthLimit = 75.0;
using constants::kRadiansPerDegree;

int FlatX(const MapLayout& m, double longitude) { return m.cx + NearestInt(longitude * m.cx / 180.0); }
int FlatY(const MapLayout& m, double latitude) { return m.cy - NearestInt(latitude * m.height / 180.0); }

// A figure of the grid over a cleared box of its own size.
void GridFigure(GraphicsScreen& g, int x, int y, const std::string& text) {
  g.SetFillStyle(FillStyle::kEmpty, g.GetColor());
  g.Bar(x, y + 1, x + g.TextWidth(text), y + g.TextHeight(text) - 1);
  g.OutTextXY(x, y, text);
}

}  // namespace

CoastPen::CoastPen(const MapLayout& layout, const MapProjection& view)
    : globe(layout, view.viewLatitude * kRadiansPerDegree) {}

void DrawCoastSegment(Program& p, const MapLayout& m, const MapProjection& view, CoastPen& pen, double x,
                      double y, bool first) {
  GraphicsScreen& g = p.graphics;
  g.SetLineStyle(LineStyle::kSolid);
  g.SetColor(kNearSideColour);
  const bool globe = view.globeMode == -1;
  if (first) {
    pen.previousX = globe ? x + view.centreShift : x;
    pen.previousY = y;
    if (globe) {
      pen.previousOnGlobe = pen.globe.Project(y * kRadiansPerDegree, pen.previousX * kRadiansPerDegree);
    } else {
      pen.previousFlatX = FlatX(m, x);
      pen.previousFlatY = FlatY(m, y);
    }
  }
  if (globe) {
    x = IntoHalfTurn(x + view.centreShift);
    // The previous point was projected when it was the current one.
    const GlobePoint from = pen.previousOnGlobe;
    const GlobePoint to = pen.globe.Project(y * kRadiansPerDegree, x * kRadiansPerDegree);
    pen.previousOnGlobe = to;
    const bool hidden = from.depth < 0 || to.depth < 0;  // the rim itself is seen
    if (hidden) {
      g.SetColor(kFarSideColour);
      g.SetLineStyle(LineStyle::kDotted);
    }
    if (view.glass == 1 || !hidden) g.Line(from.x, from.y, to.x, to.y);
  } else {
    const int flatX = FlatX(m, x), flatY = FlatY(m, y);
    if (y > kFlatSouthLimit && y <= kFlatNorthLimit)
      g.Line(pen.previousFlatX, pen.previousFlatY, flatX, flatY);
    pen.previousFlatX = flatX;
    pen.previousFlatY = flatY;
  }
  pen.previousX = x;
  pen.previousY = y;
}

void DrawCoastlines(Program& p, const MapLayout& m, const MapProjection& view) {
  std::ifstream in(DataFilePath(p, kCoastlineFile), std::ios::binary);
  if (!in) {
    p.graphics.OutText(kMapDataMissing);
    p.delay.Pause(kMissingPauseMs);
    return;
  }
  CoastPen pen(m, view);
  ReadCoastlines(in, [&](double x, double y, bool first) { DrawCoastSegment(p, m, view, pen, x, y, first); });
}

void DrawFlatGrid(Program& p, const MapLayout& m) {
  GraphicsScreen& g = p.graphics;
  if (IsColourMonitor(p.Settings)) g.SetColor(kGridColour);
  g.SetLineStyle(LineStyle::kDotted);
  g.Line(0, 0, 0, m.height);
  for (int k = -6; k <= 6; ++k) {
    const int x = m.cx + NearestInt(m.maxX * k / 12.0);
    g.Line(x, m.height, x, 0);
  }
  g.Line(0, 0, m.maxX, 0);
  for (int k = -3; k <= 3; ++k) {
    const int y = m.cy - NearestInt(m.height * k / 6.0);
    g.Line(0, y, m.maxX, y);
  }
  for (int k = -5; k <= 5; ++k) {
    const std::string t = std::to_string(std::abs(30 * k));
    GridFigure(g, m.cx + NearestInt(m.maxX * k / 12.0) - g.TextWidth(t) / 2, m.height / 2, t);
  }
  for (int k : {-2, -1, 1, 2}) {
    const std::string t = std::to_string(std::abs(30 * k));
    GridFigure(g, NearestInt(m.maxX / 2.0 - 8), m.cy - NearestInt(m.height * k / 6.0), t);
  }
}

}  // namespace mwq
