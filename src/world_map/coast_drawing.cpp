#include "world_map/coast_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "constants/constants.h"
#include "gazetteer/gazetteer_trouble.h"
#include "gazetteer/mapped_file.h"
#include "platform/file_io.h"
#include "program/data_files.h"
#include "program/program.h"
#include "ui/colours.h"

namespace mwq {

namespace {

constexpr std::string_view kMapDataMissing = "Map Data not found.........";
constexpr int kMissingPauseMs = 4000;
constexpr int kNearSideColour = colour::kWhite;
constexpr int kFarSideColour = colour::kLightGrey;
constexpr int kGridColour = colour::kLightGrey;
constexpr double kFlatSouthLimit = -60.0;  // the flat map leaves out Antarctica
constexpr double kFlatNorthLimit = 75.0;
using constants::kRadiansPerDegree;

// NearestInt without the call: adding and taking away 1.5 x 2^52 rounds a
// double below 2^51 to a whole number, exact halves to the even one, as the
// default rounding mode does. Larger values and NaN take the careful way.
constexpr double kRoundingShift = 0x1.8p52;
constexpr double kQuickRange = 0x1p30;
inline int QuickNearestInt(double v) {
  if (!(std::fabs(v) < kQuickRange)) return NearestInt(v);
  return static_cast<int>((v + kRoundingShift) - kRoundingShift);
}

// The turned sines and cosines differ from those of the turned longitude by
// a few units in the last place: a pixel coordinate within this of a half, or
// a depth within this of the rim, is worked out the old way so that no pixel
// ever differs. SettledNearestInt gives false for those.
constexpr double kPixelMargin = 1e-6;
constexpr double kDepthMargin = 1e-9;
inline bool SettledNearestInt(double v, int& nearest) {
  if (!(std::fabs(v) < kQuickRange)) return false;
  const double whole = (v + kRoundingShift) - kRoundingShift;
  nearest = static_cast<int>(whole);
  return 0.5 - std::fabs(v - whole) >= kPixelMargin;
}

// A damaged file can hold a point at 1e30 degrees: its pixel saturates
// rather than overflow when the centre is added.
int PixelFrom(int centre, std::int64_t offset) {
  return static_cast<int>(std::clamp<std::int64_t>(centre + offset, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
int FlatX(const MapLayout& m, double longitude) {
  return PixelFrom(m.cx, QuickNearestInt(longitude * m.cx / 180.0));
}
int FlatY(const MapLayout& m, double latitude) {
  return PixelFrom(m.cy, -std::int64_t{QuickNearestInt(latitude * m.height / 180.0)});
}

// A figure of the grid over a cleared box of its own size.
void GridFigure(GraphicsScreen& g, int x, int y, const std::string& text) {
  g.SetFillStyle(FillStyle::kEmpty, g.GetColor());
  g.Bar(x, y + 1, x + g.TextWidth(text), y + g.TextHeight(text) - 1);
  g.OutTextXY(x, y, text);
}

// The globe: each point turned by the centre shift from its kept position on
// the unit sphere, and joined to the previous one; the first point of a
// coastline gives a single pixel. A segment with an end behind the globe is
// dotted, and drawn only through the glass.
void DrawGlobeCoasts(GraphicsScreen& g, const MapLayout& m, const MapProjection& view,
                     const Coastlines& coast) {
  const GlobeProjector exact(m, view.viewLatitude * kRadiansPerDegree);
  const double phi0 = view.viewLatitude * kRadiansPerDegree;
  const double sinPhi0 = std::sin(phi0), cosPhi0 = std::cos(phi0);
  const double shift = view.centreShift * kRadiansPerDegree;
  const double sinShift = std::sin(shift), cosShift = std::cos(shift);
  const double across = m.radius * m.stretch;
  const std::vector<Coastlines::Unit>& units = coast.Units();
  const std::vector<Coastlines::Position>& positions = coast.Positions();
  const std::vector<bool>& firsts = coast.Firsts();
  GlobePoint previous;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Coastlines::Unit& u = units[i];
    const double east = u.east * cosShift + u.front * sinShift;   // cos phi sin lambda'
    const double front = u.front * cosShift - u.east * sinShift;  // cos phi cos lambda'
    const double x = across * east;
    const double y = m.radius * (u.north * cosPhi0 - front * sinPhi0);
    const double depth = u.north * sinPhi0 + front * cosPhi0;
    int nearestX = 0, nearestY = 0;
    const bool settled =
        SettledNearestInt(x, nearestX) && SettledNearestInt(y, nearestY) && std::fabs(depth) > kDepthMargin;
    GlobePoint to;
    if (settled) {
      to = {m.cx + nearestX, m.cy - nearestY, depth};
    } else {
      const Coastlines::Position& q = positions[i];
      to = exact.Project(q.latitude * kRadiansPerDegree,
                         IntoHalfTurn(q.longitude + view.centreShift) * kRadiansPerDegree);
    }
    if (firsts[i]) {
      // A coastline starts from its first point's own longitude, not yet
      // brought into range.
      const Coastlines::Position& q = positions[i];
      previous = settled ? to
                         : exact.Project(q.latitude * kRadiansPerDegree,
                                         (q.longitude + view.centreShift) * kRadiansPerDegree);
    }
    g.SetLineStyle(LineStyle::kSolid);
    g.SetColor(kNearSideColour);
    const bool hidden = previous.depth < 0 || to.depth < 0;  // the rim itself is seen
    if (hidden) {
      g.SetColor(kFarSideColour);
      g.SetLineStyle(LineStyle::kDotted);
    }
    if (view.glass == 1 || !hidden) g.Line(previous.x, previous.y, to.x, to.y);
    previous = to;
  }
}

// The flat map: only what the current point leaves in its band is drawn.
void DrawFlatCoasts(GraphicsScreen& g, const MapLayout& m, Coastlines& coast) {
  if (coast.Size() == 0) return;
  g.SetLineStyle(LineStyle::kSolid);
  g.SetColor(kNearSideColour);
  const std::vector<Coastlines::FlatPoint>& points = coast.FlatPoints(m);
  const std::vector<bool>& firsts = coast.Firsts();
  Coastlines::FlatPoint previous{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Coastlines::FlatPoint& q = points[i];
    if (firsts[i]) previous = q;
    if (q.inBand) g.Line(previous.x, previous.y, q.x, q.y);
    previous = q;
  }
}

}  // namespace

MapCanvas MapCanvasOf(Program& p) {
  return {p.graphics,
          p.delay,
          DataFilePath(p, kCoastlineFileName),
          IsColourMonitor(p.Settings),
          p.Qibla,
          DataFilePath(p, kCoastBinaryFileName)};
}

namespace {

// The points of the binary form, where it is there and made from `text`.
std::optional<CoastPoints> BinaryPoints(const std::filesystem::path& binary, std::string_view text,
                                        std::string& notice) {
  std::error_code ec;
  if (binary.empty() || !std::filesystem::is_regular_file(binary, ec)) return std::nullopt;
  try {
    const MappedFile mapped(binary);
    CoastDecoding decoded = DecodeCoastBinary(mapped.Bytes(), text);
    if (!decoded.points && !decoded.otherText)
      notice = "the coastlines' binary form " + binary.string() + " is damaged (" + decoded.fault +
               "): the coastline text is read instead";
    return std::move(decoded.points);
  } catch (const GazetteerTrouble&) {
    return std::nullopt;  // gone or unreadable since: the text serves
  }
}

}  // namespace

bool Coastlines::Load(const std::filesystem::path& file, const std::filesystem::path& binary) {
  if (loaded_) return true;
  // Read whole without blocking: a FIFO in the file's place must not hang the map.
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) return false;
  std::optional<CoastPoints> points = BinaryPoints(binary, *bytes, notice_);
  fromBinary_ = points.has_value();
  points_ = points ? std::move(*points) : CoastPointsOfText(*bytes);
  points_.positions.shrink_to_fit();
  points_.units.shrink_to_fit();
  points_.firsts.shrink_to_fit();
  loaded_ = true;
  return true;
}

const std::vector<Coastlines::FlatPoint>& Coastlines::FlatPoints(const MapLayout& m) {
  const std::vector<Position>& positions = points_.positions;
  if (flat_.size() == positions.size() && m.cx == flatCx_ && m.cy == flatCy_ && m.height == flatHeight_)
    return flat_;
  flat_.clear();
  flat_.reserve(positions.size());
  for (const Position& q : positions) {
    flat_.push_back({FlatX(m, q.longitude), FlatY(m, q.latitude),
                     q.latitude > kFlatSouthLimit && q.latitude <= kFlatNorthLimit});
  }
  flatCx_ = m.cx;
  flatCy_ = m.cy;
  flatHeight_ = m.height;
  return flat_;
}

void DrawCoastlines(const MapCanvas& canvas, const MapLayout& m, const MapProjection& view,
                    Coastlines& coast) {
  if (!coast.Load(canvas.coastFile, canvas.coastBinary)) {
    canvas.graphics.OutText(kMapDataMissing);
    canvas.delay.Pause(kMissingPauseMs);
    return;
  }
  if (view.globeMode == -1) {
    DrawGlobeCoasts(canvas.graphics, m, view, coast);
  } else {
    DrawFlatCoasts(canvas.graphics, m, coast);
  }
}

void DrawCoastlines(const MapCanvas& canvas, const MapLayout& m, const MapProjection& view) {
  Coastlines coast;
  DrawCoastlines(canvas, m, view, coast);
}

void DrawFlatGrid(const MapCanvas& canvas, const MapLayout& m) {
  GraphicsScreen& g = canvas.graphics;
  if (canvas.colour) g.SetColor(kGridColour);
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
