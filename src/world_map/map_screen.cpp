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

MapKey ReadMapKey(Program& p) {
  const std::uint8_t k = p.keyboard.ReadKey();
  if (k == key::kExtended) return {p.keyboard.ReadKey(), true};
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

void StatusLine(Program& p, bool globe) {
  GraphicsScreen& g = p.graphics;
  g.SetColor(15);
  g.SetViewPort(1, g.GetMaxY() - 8, g.GetMaxX() - 1, g.GetMaxY(), true);
  g.ClearViewPort();
  std::string text = "[P]rint, [S]phere/Flat, [L]abel, ";
  if (globe) text += std::string("[G]lass, ") + kArrows + ", [C]entre, [N]o Tilt, ";
  text += "SPACE:Menu";
  g.OutTextXY(0, 0, text);
}

class MapSession {
 public:
  MapSession(Program& p, double verticalScale) : p_(p), verticalScale_(verticalScale) {}

  void Draw() {
    GraphicsScreen& g = p_.graphics;
    g.SetViewPort(0, 0, g.GetMaxX(), g.GetMaxY(), true);
    g.ClearViewPort();
    const MapLayout layout = MakeMapLayout(g.GetMaxX(), g.GetMaxY(), verticalScale_);
    const MapView& v = p_.Map;
    const MapProjection view{v.globeMode, static_cast<double>(v.lonOffset) - p_.Place.longitude, v.glass,
                             v.viewLatitude};
    const double bearing = static_cast<double>(p_.Qibla.direction) * constants::kRadiansPerDegree;
    DrawWorldMap(p_, layout, view, p_.Place.longitude, p_.Place.latitude, p_.Place.name, bearing, v.labelMode,
                 labels_, &coast_);
    DrawDialBearing(p_, layout);
  }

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
          v.labelMode = static_cast<std::int16_t>(-v.labelMode);
          ToggleMapLabels(p_, labels_, v.labelMode);
          draws = false;
          break;
        case 'C':
          v.lonOffset = 0;
          v.viewLatitude = p_.Place.latitude;
          break;
        case 'G':
          v.glass = static_cast<std::int16_t>(-v.glass);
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
          v.globeMode = static_cast<std::int16_t>(-v.globeMode);
          v.labelMode = 1;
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

void DrawWorldMapPicture(Program& p, bool blackAndWhite) {
  double verticalScale = 1.0;
  OpenGraphics(p, verticalScale);
  if (p.EscapeFlag == 0) {
    MapSession session(p, verticalScale);
    session.Draw();
    if (blackAndWhite) GraphicsPrintMenu(p, GraphicsPrintMode::kBlackAndWhite);
    StatusLine(p, p.Map.globeMode == -1);
  }
  p.graphics.Close();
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
    StatusLine(p, p.Map.globeMode == -1);
    MapKey k = ReadMapKey(p);
    while (!Accepted(k, p.Map.globeMode == -1)) k = ReadMapKey(p);
    bool stay = session.Apply(k, redraw);
    // Keys typed while the map was drawn all count before the next drawing,
    // so holding an arrow down never queues drawings behind it.
    while (stay && p.keyboard.KeyPressed()) {
      const MapKey more = ReadMapKey(p);
      if (Accepted(more, p.Map.globeMode == -1)) stay = session.Apply(more, redraw);
    }
    if (!stay) break;
  }
  p.graphics.Close();
}

}  // namespace mwq
