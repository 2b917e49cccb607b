#include "world_map/map_screen.h"

#include <cstdint>
#include <string>

#include "constants/constants.h"
#include "graphics_kit/graphics_print.h"
#include "graphics_kit/open_graphics.h"
#include "platform/keyboard.h"
#include "program/program.h"
#include "records/ascii_case.h"
#include "world_map/world_map.h"

namespace mwq {

namespace {

constexpr int kTiltStep = 15;                    // degrees of view latitude per arrow
constexpr int kTurnStep = 30;                    // degrees of longitude per arrow
constexpr char kArrows[] = {24, 26, 25, 27, 0};  // up, right, down, left in code page 437

// A key as the map takes it: letters in upper case, an extended key as its
// scan code with `extended` set.
struct MapKey {
  std::uint8_t code;
  bool extended;
};

MapKey ReadMapKey(Keyboard& keyboard) {
  const std::uint8_t k = keyboard.ReadKey();
  if (k == key::kExtended) return {keyboard.ReadKey(), true};
  return {UpperCaseKey(k), false};
}

bool Accepted(const MapKey& k, bool globe) {
  if (k.extended) {
    return globe &&
           (k.code == key::kLeft || k.code == key::kRight || k.code == key::kUp || k.code == key::kDown);
  }
  switch (k.code) {
    case 'S':
    case 'N':
    case 'B':
    case 'L':
    case 'P':
    case key::kSpace:
    case key::kEscape:
      return true;
    case 'C':
    case 'G':
      return globe;
    default:
      return false;
  }
}

void StatusLine(GraphicsScreen& g, bool globe) {
  g.SetColor(15);
  g.SetViewPort(1, g.GetMaxY() - 8, g.GetMaxX() - 1, g.GetMaxY(), true);
  g.ClearViewPort();
  std::string text = "[P]rint, [S]phere/Flat, [L]abel, ";
  if (globe) text += std::string("[G]lass, ") + kArrows + ", [C]entre, [N]o Tilt, ";
  text += "SPACE:Menu";
  g.OutTextXY(0, 0, text);
}

// The whole map as the view and the place ask, on a cleared screen: the
// labels drawn are kept in `labels`, the coastlines read once into `coast`.
void DrawMapView(const MapCanvas& canvas, double verticalScale, const MapView& v, const Place& place,
                 MapLabels& labels, Coastlines& coast) {
  GraphicsScreen& g = canvas.graphics;
  g.SetViewPort(0, 0, g.GetMaxX(), g.GetMaxY(), true);
  g.ClearViewPort();
  const MapLayout layout = MakeMapLayout(g.GetMaxX(), g.GetMaxY(), verticalScale);
  const MapProjection view{v.shape == MapShape::kFlat ? 1 : -1,
                           static_cast<double>(v.lonOffset) - place.longitude, v.glass ? 1 : -1,
                           v.viewLatitude};
  const double bearing = static_cast<double>(canvas.qibla.direction) * constants::kRadiansPerDegree;
  DrawWorldMap(canvas, layout, view, place.longitude, place.latitude, place.name, bearing, v.labelsShown,
               labels, &coast);
  DrawDialBearing(canvas, layout);
}

class MapSession {
 public:
  MapSession(Program& p, double verticalScale) : p_(p), verticalScale_(verticalScale) {}

  void Draw() { DrawMapView(MapCanvasOf(p_), verticalScale_, p_.Map, p_.Place, labels_, coast_); }

  // Applies one accepted key; false when it leaves the map. `redraw` is set
  // for the keys after which the map is drawn again.
  bool Apply(const MapKey& k, bool& redraw) {
    MapView& v = p_.Map;
    if (!k.extended && (k.code == key::kSpace || k.code == key::kEscape)) return false;
    bool draws = true;
    if (k.extended) {
      if (k.code == key::kDown) v.viewLatitude += kTiltStep;
      if (k.code == key::kRight) v.lonOffset += kTurnStep;
      if (k.code == key::kLeft) v.lonOffset -= kTurnStep;
      if (k.code == key::kUp) v.viewLatitude -= kTiltStep;
      v.lonOffset = IntoHalfTurn(v.lonOffset);
    } else {
      switch (k.code) {
        case 'L':
          v.labelsShown = !v.labelsShown;
          ToggleMapLabels(MapCanvasOf(p_), labels_, v.labelsShown);
          draws = false;
          break;
        case 'C':
          v.lonOffset = 0;
          v.viewLatitude = p_.Place.latitude;
          break;
        case 'G':
          v.glass = !v.glass;
          break;
        case 'P':
          GraphicsPrintMenu(p_, GraphicsPrintMode::kPrint);
          draws = false;
          break;
        case 'B':
          GraphicsPrintMenu(p_, GraphicsPrintMode::kBlackAndWhite);
          draws = false;
          break;
        case 'N':
          v.viewLatitude = 0;
          break;
        case 'S':
          v.shape = v.shape == MapShape::kGlobe ? MapShape::kFlat : MapShape::kGlobe;
          v.labelsShown = true;
          break;
        default:
          break;
      }
    }
    redraw = redraw || draws;
    return true;
  }

 private:
  Program& p_;
  double verticalScale_;
  MapLabels labels_;  // released with the session, replaced at every drawing
  Coastlines coast_;  // read at the first drawing, kept for the others
};

}  // namespace

bool DrawWorldMapPicture(const MapCanvas& canvas, const MapView& view, const Place& place, bool blackAndWhite,
                         std::string* coastNotice) {
  GraphicsScreen& g = canvas.graphics;
  if (g.Open() != 0) return false;
  MapLabels labels;
  Coastlines coast;
  DrawMapView(canvas, VerticalScaleFor(g.GetMaxY()), view, place, labels, coast);
  if (coastNotice) *coastNotice = coast.Notice();
  // As after B: the palette turned, the key line written again.
  if (blackAndWhite) ToggleBlackAndWhite(g);
  StatusLine(g, view.shape == MapShape::kGlobe);
  g.Close();
  return true;
}

void WorldMapScreen(Program& p) {
  double verticalScale = 1.0;
  OpenGraphics(p, verticalScale);
  if (p.EscapeFlag == 1) {
    p.graphics.Close();
    return;
  }
  MapSession session(p, verticalScale);
  bool redraw = true;
  for (;;) {
    if (redraw) session.Draw();
    redraw = false;
    StatusLine(p.graphics, p.Map.shape == MapShape::kGlobe);
    MapKey k = ReadMapKey(p.keyboard);
    while (!Accepted(k, p.Map.shape == MapShape::kGlobe)) k = ReadMapKey(p.keyboard);
    bool stay = session.Apply(k, redraw);
    // Keys typed while the map was drawn all count before the next drawing,
    // so holding an arrow down never queues drawings behind it.
    while (stay && p.keyboard.KeyPressed()) {
      const MapKey more = ReadMapKey(p.keyboard);
      if (Accepted(more, p.Map.shape == MapShape::kGlobe)) stay = session.Apply(more, redraw);
    }
    if (!stay) break;
  }
  p.graphics.Close();
}

}  // namespace mwq
