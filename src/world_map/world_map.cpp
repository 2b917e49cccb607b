/*
 * Paints the Qibla map in layers, from the coastlines up to the markers, texts and dial, as a
 * globe or a flat map. The marker positions come out of the projection step and feed the label
 * step, which keeps the label positions and saved screen pieces in a MapLabels record. That record
 * lets the labels be switched later without redrawing the map, so a map has to be drawn before its
 * labels are toggled. The figure under the dial is written by a separate call after the map.
 */
#include "world_map/world_map.h"

#include <cmath>
#include <string>
#include <string_view>

#include "constants/constants.h"
#include "report/formatters.h"
#include "ui/colours.h"

namespace mwq {

namespace {

using constants::kFlatMapMakkahLatitude;
using constants::kFlatMapMakkahLongitude;
using constants::kMakkahLatitude;
using constants::kMakkahLongitude;
using constants::kRadiansPerDegree;
constexpr std::string_view kMakkahText = "MAKKAH  21:25:16N   39:49:29.1E";
constexpr std::string_view kMakkahLabel = "MAKKAH";
constexpr std::string_view kEveryDirectionWord = "ANY";

// What the map's items are drawn in.
namespace item {
constexpr int kMakkah = colour::kGreen;
constexpr int kPlace = colour::kLightMagenta;
constexpr int kFigures = colour::kYellow;
constexpr int kHeadings = colour::kLightRed;
constexpr int kDial = colour::kYellow;
}  // namespace item

// The colours of the map's items are chosen on a colour monitor only.
void Pick(const MapCanvas& canvas, int c) {
  if (canvas.colour) canvas.graphics.SetColor(c);
}

// At 640 by 480 the pixels are square on a 4:3 screen, so the library's Circle serves; other sizes
// plot their circles point by point with the layout's stretch.
bool IsVga(const MapLayout& m) { return m.maxX == 639 && m.maxY == 479; }

// A filled dot marks a point on the flat map or the near side of the globe; the ring alone marks
// one on the far side or exactly on the rim.
void Marker(const MapCanvas& canvas, int x, int y, int c, bool dot) {
  Pick(canvas, c);
  if (dot) PlotBigDot(canvas.graphics, x, y, canvas.colour ? c : colour::kWhite);
  canvas.graphics.Circle(x, y, 2);
}

struct MarkerPoints {
  int mx, my, px, py;
};

// Gives back the marker centres for placing the labels. The flat map ignores the centre shift:
// with cx 320, longitude 45 lands at 320 + 80 = 400. On the globe the shift is added to both
// longitudes, so a shift of -30 puts a place at 30 degrees east on the central meridian.
MarkerPoints DrawMarkers(const MapCanvas& canvas, const MapLayout& m, const MapProjection& view,
                         double longitude, double latitude) {
  if (view.globeMode == 1) {
    const MarkerPoints at{m.cx + NearestInt(m.cx / 180.0 * kFlatMapMakkahLongitude),
                          m.cy - NearestInt(m.height / 180.0 * kFlatMapMakkahLatitude),
                          m.cx + NearestInt(longitude * m.cx / 180.0),
                          m.cy - NearestInt(latitude * m.height / 180.0)};
    Marker(canvas, at.mx, at.my, item::kMakkah, true);
    Marker(canvas, at.px, at.py, item::kPlace, true);
    return at;
  }
  const double phi0 = view.viewLatitude * kRadiansPerDegree;
  const GlobePoint makkah = ProjectOnGlobe(m, kMakkahLatitude * kRadiansPerDegree,
                                           (view.centreShift + kMakkahLongitude) * kRadiansPerDegree, phi0);
  const GlobePoint place = ProjectOnGlobe(m, latitude * kRadiansPerDegree,
                                          (view.centreShift + longitude) * kRadiansPerDegree, phi0);
  Marker(canvas, makkah.x, makkah.y, item::kMakkah, makkah.depth > 0);
  Marker(canvas, place.x, place.y, item::kPlace, place.depth > 0);
  return {makkah.x, makkah.y, place.x, place.y};
}

void DrawTopLine(const MapCanvas& canvas, const MapLayout& m, double longitude, double latitude,
                 const std::string& name) {
  GraphicsScreen& g = canvas.graphics;
  Pick(canvas, item::kMakkah);
  g.OutTextXY(m.maxX - 8 - g.TextWidth(kMakkahText), 10, kMakkahText);
  Pick(canvas, item::kPlace);
  g.OutTextXY(10, 10, name);
  DrawAngle(g, latitude, 'N', 'S', 10 + g.TextWidth(name + "  "), 10);
  // The X pattern is only measured: it reserves room for the latitude, so the longitude starts at
  // the same distance from the name whatever the latitude's digits.
  DrawAngle(g, longitude, 'E', 'W', 10 + g.TextWidth(name + "XXX:XXX   "), 10);
}

// One label over its 8-pixel rectangle: the background saved, and when shown
// the label written and saved as well.
void DrawLabel(const MapCanvas& canvas, int x, int y, std::string_view text, int c, bool shown,
               GraphicsImage& background, GraphicsImage& labelled) {
  GraphicsScreen& g = canvas.graphics;
  const int right = x + g.TextWidth(text);
  // Must be read before the bar and text go down, since putting this image back is how the label
  // is later hidden.
  background = g.GetImage(x, y, right, y + 7);
  Pick(canvas, c);
  g.SetFillStyle(FillStyle::kEmpty, g.GetColor());
  // Drops the image of an earlier drawing, which would show the old map around the text.
  labelled = {};
  if (!shown) return;
  g.Bar(x, y, right, y + 7);
  g.OutTextXY(x, y, text);
  labelled = g.GetImage(x, y, right, y + 7);
}

void DrawLabels(const MapCanvas& canvas, const MapLayout& m, const MarkerPoints& at, const std::string& name,
                bool labelsShown, MapLabels& labels) {
  GraphicsScreen& g = canvas.graphics;
  int px = at.px, py = at.py;
  // A name that would run past the right edge moves to the left of its marker. With maxX 639, px
  // 620 and a 40-pixel name, 665 is too far, so px becomes 570 and the label spans 575 to 615,
  // five pixels short of the marker.
  if (px + 5 + g.TextWidth(name) > m.maxX) px = px - g.TextWidth(name) - 10;
  if (py < 10) py = 10;
  labels.makkahX = at.mx + 5;
  labels.makkahY = at.my;
  labels.placeX = px + 5;
  labels.placeY = py;
  labels.placeName = name;
  // Tells ToggleMapLabels whether the label images exist yet.
  labels.labelled = labelsShown;
  DrawLabel(canvas, labels.makkahX, labels.makkahY, kMakkahLabel, item::kMakkah, labels.labelled,
            labels.makkahBackground, labels.makkahLabel);
  DrawLabel(canvas, labels.placeX, labels.placeY, name, item::kPlace, labels.labelled, labels.placeBackground,
            labels.placeLabel);
}

void DrawDistance(const MapCanvas& canvas, const MapLayout& m, bool flat) {
  GraphicsScreen& g = canvas.graphics;
  const QiblaResult& q = canvas.qibla;
  const std::string s = std::to_string(q.distanceStatuteMiles) + " statute miles" + " (" +
                        std::to_string(q.distanceKm) + " km)";
  // The statute miles line ends 8 pixels from the right edge; the heading is centred on it and the
  // nautical miles share its left end.
  const int left = m.maxX - 8 - g.TextWidth(s);
  Pick(canvas, item::kFigures);
  g.SetFillStyle(FillStyle::kEmpty, g.GetColor());
  // The flat map's grid runs through this corner, so the figures need a cleared box there.
  if (flat) g.Bar(left, m.height - 50, m.maxX - 8, m.height - 8);
  g.OutTextXY(left, m.height - 32, s);
  Pick(canvas, item::kHeadings);
  constexpr std::string_view kHeading = "DISTANCE TO MAKKAH:";
  g.OutTextXY(left + g.TextWidth(s) / 2 - g.TextWidth(kHeading) / 2, m.height - 48, kHeading);
  Pick(canvas, item::kFigures);
  g.OutTextXY(left, m.height - 16, std::to_string(q.distanceNauticalMiles) + " nautical miles");
}

void DrawQiblaBox(const MapCanvas& canvas, const MapLayout& m) {
  GraphicsScreen& g = canvas.graphics;
  Pick(canvas, item::kHeadings);
  g.SetLineStyle(LineStyle::kSolid);
  g.SetFillStyle(FillStyle::kEmpty, g.GetColor());
  g.Bar(10, m.height - 50, g.TextWidth("DIRECTION:") + 10, m.height - 24);
  g.OutTextXY(10, m.height - 48, "QIBLA");
  g.OutTextXY(10, m.height - 32, "DIRECTION:");
}

void DrawDial(const MapCanvas& canvas, const MapLayout& m, double bearing) {
  GraphicsScreen& g = canvas.graphics;
  const int dx = g.TextWidth("DIRECTION: ") + 45;
  const int dy = m.height - 40;
  const int r = NearestInt(m.radius / 10.0);
  Pick(canvas, item::kDial);
  g.SetFillStyle(FillStyle::kEmpty, g.GetColor());
  g.Bar(dx - 5 - r, dy - 12 - r, dx + 5 + r, m.height - 6);
  if (IsVga(m)) {
    g.Circle(dx, dy, r);
  } else {
    DrawDotCircle(canvas.graphics, m, dx, dy, r, m.maxY > 348 ? item::kDial : colour::kWhite);
  }
  g.OutTextXY(dx - 3, dy - 14 - r, "N");
  g.Line(dx, dy - r, dx, dy - 5 - r);
  // Without a single direction the bearing means nothing, so the dial keeps its circle and north
  // mark but gets no needle.
  if (canvas.qibla.unavailable || canvas.qibla.everyDirection != EveryDirection::kNo) return;
  const double needle = m.radius / 10.0;
  // The bearing is in radians clockwise from north, and screen rows grow downwards, hence the
  // minus on the cosine. With a needle of 20 and stretch 1, a bearing of 90 degrees ends at (dx +
  // 20, dy).
  g.Line(dx, dy, NearestInt(dx + needle * std::sin(bearing) * m.stretch),
         NearestInt(dy - needle * std::cos(bearing)));
}

}  // namespace

void PlotBigDot(GraphicsScreen& g, int x, int y, int c) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) g.PutPixel(x + dx, y + dy, c);
}

// Goes round in 1080 steps of a third of a degree, ending at 360. Only the horizontal part is
// stretched: at step 270, r 50 and stretch 1.2 give the point (cx + 60, cy).
void DrawDotCircle(GraphicsScreen& g, const MapLayout& m, int cx, int cy, int r, int c) {
  for (int i = 1; i <= 1080; ++i) {
    const double a = i / 3.0 * kRadiansPerDegree;
    g.PutPixel(NearestInt(cx + r * std::sin(a) * m.stretch), NearestInt(cy + r * std::cos(a)), c);
  }
}

void DrawWorldMap(const MapCanvas& canvas, const MapLayout& m, const MapProjection& viewIn, double longitude,
                  double latitude, const std::string& name, double bearing, bool labelsShown,
                  MapLabels& labels, Coastlines* coast) {
  GraphicsScreen& g = canvas.graphics;
  MapProjection view = viewIn;
  // The view offset less the place's longitude can leave the half turn the projection expects: 180
  // less -100 is 280, which comes back as -80.
  view.centreShift = IntoHalfTurn(view.centreShift);
  g.SetLineStyle(LineStyle::kSolid);
  const bool globe = view.globeMode == -1;
  if (globe) {
    g.SetColor(colour::kWhite);
    if (IsVga(m)) {
      g.Circle(m.cx, m.cy, NearestInt(m.radius));
    } else {
      DrawDotCircle(canvas.graphics, m, m.cx, m.cy, NearestInt(m.radius), colour::kWhite);
    }
  }
  // A caller that redraws passes its own coastlines so the file is parsed once; with null they are
  // read for this drawing alone.
  if (coast) {
    DrawCoastlines(canvas, m, view, *coast);
  } else {
    DrawCoastlines(canvas, m, view);
  }
  if (!globe) DrawFlatGrid(canvas, m);
  // The far coastlines and the grid can leave the dotted style set.
  g.SetLineStyle(LineStyle::kSolid);
  const MarkerPoints at = DrawMarkers(canvas, m, view, longitude, latitude);
  DrawTopLine(canvas, m, longitude, latitude, name);
  // Comes after the coastlines, grid and markers so that the saved backgrounds contain them;
  // otherwise hiding a label would wipe them out.
  DrawLabels(canvas, m, at, name, labelsShown, labels);
  if (!canvas.qibla.unavailable) DrawDistance(canvas, m, !globe);
  DrawQiblaBox(canvas, m);
  DrawDial(canvas, m, bearing);
  g.SetColor(colour::kWhite);
}

void DrawDialBearing(const MapCanvas& canvas, const MapLayout& m) {
  GraphicsScreen& g = canvas.graphics;
  g.SetColor(canvas.colour ? item::kFigures : colour::kWhite);
  const int y = m.maxY - 30;
  if (canvas.qibla.unavailable) {
    // The first two marks end 3 pixels left of the dial's centre line, which puts the colon under
    // it.
    g.OutTextXY(g.TextWidth("DIRECTION: ") + 42 - g.TextWidth("??"), y, "??:??");
    return;
  }
  if (canvas.qibla.everyDirection != EveryDirection::kNo) {
    // Every way leads there: no needle, and the word under the dial.
    g.OutTextXY(g.TextWidth("DIRECTION: ") + 45 - g.TextWidth(kEveryDirectionWord) / 2, y,
                kEveryDirectionWord);
    return;
  }
  const double bearing = static_cast<double>(canvas.qibla.direction);
  // The rounded text stands in for the drawn angle's width, so the figure is centred under the
  // dial: a 48-pixel text starts 24 pixels left of the centre line.
  const std::string t = std::to_string(NearestInt(bearing)) + ":00";  // measured, never drawn
  DrawAngle(g, bearing, ' ', ' ', g.TextWidth("DIRECTION: ") + 45 - g.TextWidth(t) / 2, y);
}

void ToggleMapLabels(const MapCanvas& canvas, MapLabels& labels, bool labelsShown) {
  GraphicsScreen& g = canvas.graphics;
  // The label positions count from the corner of the whole screen, while the key line leaves the
  // view port on its own strip.
  g.SetViewPort(0, 0, g.GetMaxX(), g.GetMaxY(), true);
  if (labelsShown && !labels.labelled) {
    // The latest drawing had its labels hidden: write them at its positions.
    DrawLabel(canvas, labels.makkahX, labels.makkahY, kMakkahLabel, item::kMakkah, true,
              labels.makkahBackground, labels.makkahLabel);
    DrawLabel(canvas, labels.placeX, labels.placeY, labels.placeName, item::kPlace, true,
              labels.placeBackground, labels.placeLabel);
    // Stays true when the labels are hidden again, because both images are now kept and later
    // switches only put one or the other back.
    labels.labelled = true;
    return;
  }
  const bool shown = labelsShown;
  g.PutImage(labels.makkahX, labels.makkahY, shown ? labels.makkahLabel : labels.makkahBackground);
  g.PutImage(labels.placeX, labels.placeY, shown ? labels.placeLabel : labels.placeBackground);
}

}  // namespace mwq
