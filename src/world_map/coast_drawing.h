#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/delay.h"
#include "platform/graphics_screen.h"
#include "qibla/coast_points.h"
#include "qibla/map_projection.h"
#include "qibla/qibla_direction.h"

namespace mwq {

struct Program;

// What a map drawing uses: the screen it draws on, the pause after the note
// that the coastlines are missing, the coastline file, whether the items take
// their colours (a colour monitor) and the Qibla shown.
struct MapCanvas {
  GraphicsScreen& graphics;
  Delay& delay;
  std::filesystem::path coastFile;
  bool colour = true;
  QiblaResult qibla;
  // The binary form the build makes of the shipped coastline text, read in
  // one go where it was made from the text in use; empty: none.
  std::filesystem::path coastBinary;
};

// The program's screen, coastline file (the working folder's, else the
// installed one), monitor and Qibla.
MapCanvas MapCanvasOf(Program& p);

// How the map is seen: the globe (-1) or the flat map (+1), the centre shift
// in degrees (within -180..180), the glass switch (+1 shows the far side) and
// the latitude under the globe's centre in degrees.
struct MapProjection {
  int globeMode = -1;
  double centreShift = 0.0;
  int glass = -1;
  double viewLatitude = 0.0;
};

// The coastline file read once for a map: every point with what no view
// changes, so a redraw only turns and projects.
class Coastlines {
 public:
  using Position = CoastPoints::Position;
  using Unit = CoastPoints::Unit;

  // Reads the coastline file the first time; false, with nothing kept, while
  // it cannot be opened. Its points come from `binary` (mapped) where that is
  // the binary form of this very text, else from the text.
  bool Load(const std::filesystem::path& file, const std::filesystem::path& binary = {});
  std::size_t Size() const { return points_.positions.size(); }
  const std::vector<Position>& Positions() const { return points_.positions; }
  const std::vector<Unit>& Units() const { return points_.units; }
  const std::vector<bool>& Firsts() const { return points_.firsts; }  // the first point of each coastline
  // Why the binary form was passed over although it is there (damaged),
  // naming it; empty otherwise.
  const std::string& Notice() const { return notice_; }
  bool FromBinaryForm() const { return fromBinary_; }

  // Where each point goes on the flat map of `layout`, and whether it lies in
  // the band the flat map shows: worked out once for a layout.
  struct FlatPoint {
    int x, y;
    bool inBand;
  };
  const std::vector<FlatPoint>& FlatPoints(const MapLayout& layout);

 private:
  bool loaded_ = false;
  CoastPoints points_;
  std::string notice_;
  bool fromBinary_ = false;
  std::vector<FlatPoint> flat_;
  int flatCx_ = 0, flatCy_ = 0, flatHeight_ = -1;  // the layout flat_ was worked out for
};

// Draws every coastline of `coast`, reading it first when needed; a missing
// file is said on the screen, with a pause.
void DrawCoastlines(const MapCanvas& canvas, const MapLayout& layout, const MapProjection& view,
                    Coastlines& coast);
// The same with the file read for this drawing only.
void DrawCoastlines(const MapCanvas& canvas, const MapLayout& layout, const MapProjection& view);

// The flat map's dotted grid every 30 degrees, with its figures.
void DrawFlatGrid(const MapCanvas& canvas, const MapLayout& layout);

}  // namespace mwq
