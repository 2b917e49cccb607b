// The coastlines drawn from the kept points against the drawing they replace,
// which parsed the file at every redraw and projected every point afresh with
// its own sines and cosines; every pixel the same over a grid of views.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "constants/constants.h"
#include "platform/graphics_screen.h"
#include "qibla/coast_points.h"
#include "qibla/map_projection.h"
#include "support/rig.h"
#include "world_map/coast_drawing.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using constants::kRadiansPerDegree;

// The line as it was drawn: the nearest pixel to the exact line at every step
// along the longer axis, worked out by one division each.
void OldLine(GraphicsScreen& g, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
             int colour, bool dotted) {
  const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const std::int64_t m1 = xMajor ? x1 : y1, n1 = xMajor ? y1 : x1;
  const std::int64_t dm = (xMajor ? x2 : y2) - m1, dn = (xMajor ? y2 : x2) - n1;
  const std::int64_t major = std::abs(dm), minor = std::abs(dn);
  const std::int64_t sm = dm < 0 ? -1 : 1, sn = dn < 0 ? -1 : 1;
  const std::int64_t lo = 0, hi = xMajor ? kGraphicsWidth - 1 : kGraphicsHeight - 1;
  const std::int64_t first = std::max<std::int64_t>(0, sm > 0 ? lo - m1 : m1 - hi);
  const std::int64_t last = std::min<std::int64_t>(major, sm > 0 ? hi - m1 : m1 - lo);
  for (std::int64_t i = first; i <= last; ++i) {
    if (dotted && !((kDottedPattern >> (15 - i % 16)) & 1)) continue;
    const auto offset =
        major == 0 ? 0 : static_cast<std::int64_t>((__int128(2) * i * minor + major) / (2 * __int128(major)));
    const std::int64_t m = m1 + sm * i, n = n1 + sn * offset;
    const std::int64_t x = xMajor ? m : n, y = xMajor ? n : m;
    if (x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight)
      g.PutPixel(static_cast<int>(x), static_cast<int>(y), colour);
  }
}

int OldFlatX(const MapLayout& m, double longitude) { return m.cx + NearestInt(longitude * m.cx / 180.0); }
int OldFlatY(const MapLayout& m, double latitude) { return m.cy - NearestInt(latitude * m.height / 180.0); }

// The old drawing: the file parsed, each point projected as it came.
void OldCoastlines(GraphicsScreen& g, const fs::path& file, const MapLayout& m, const MapProjection& view) {
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const GlobeProjector globe(m, view.viewLatitude * kRadiansPerDegree);
  GlobePoint previousOnGlobe;
  int previousFlatX = 0, previousFlatY = 0;
  ReadCoastlines(in, [&](double x, double y, bool first) {
    const bool onGlobe = view.globeMode == -1;
    if (first) {
      if (onGlobe) {
        previousOnGlobe = globe.Project(y * kRadiansPerDegree, (x + view.centreShift) * kRadiansPerDegree);
      } else {
        previousFlatX = OldFlatX(m, x);
        previousFlatY = OldFlatY(m, y);
      }
    }
    if (onGlobe) {
      x = IntoHalfTurn(x + view.centreShift);
      const GlobePoint from = previousOnGlobe;
      const GlobePoint to = globe.Project(y * kRadiansPerDegree, x * kRadiansPerDegree);
      previousOnGlobe = to;
      const bool hidden = from.depth < 0 || to.depth < 0;
      if (view.glass == 1 || !hidden) OldLine(g, from.x, from.y, to.x, to.y, hidden ? 7 : 15, hidden);
    } else {
      const int flatX = OldFlatX(m, x), flatY = OldFlatY(m, y);
      if (y > -60.0 && y <= 75.0) OldLine(g, previousFlatX, previousFlatY, flatX, flatY, 15, false);
      previousFlatX = flatX;
      previousFlatY = flatY;
    }
  });
}

// The first pixel that differs, or "" when none does.
std::string FirstDifference(const GraphicsScreen& got, const GraphicsScreen& want) {
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      if (got.At(x, y) != want.At(x, y))
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got.At(x, y)) +
               " instead of " + std::to_string(want.At(x, y));
  return "";
}

struct View {
  const char* what;
  MapProjection projection;
  double verticalScale;
};

// Shifts on whole and odd degrees, with some that carry points over 180 and
// put the file's points at 180 and -180 on the rim; tilts to either pole.
std::vector<View> GridOfViews() {
  std::vector<View> views;
  const double shifts[] = {-180.0, -150.0, -90.0, -0.1276, 0.0, 30.0, 39.825, 90.0, 137.25, 180.0};
  const double tilts[] = {-90.0, -51.5333, 0.0, 21.4211, 60.0, 90.0};
  for (double shift : shifts)
    for (double tilt : tilts) {
      views.push_back({tilt == 0.0 ? "globe" : "tilted", {-1, shift, -1, tilt}, 1.0});
      views.push_back({"glass", {-1, shift, 1, tilt}, 1.0});
    }
  views.push_back({"flat", {1, 0.0, -1, 0.0}, 1.0});
  views.push_back({"flat, shifted (the flat map takes no shift)", {1, 75.5, 1, 30.0}, 1.0});
  views.push_back({"globe on tall pixels", {-1, 12.5, 1, 45.0}, 1.2});
  views.push_back({"flat on tall pixels", {1, 0.0, -1, 0.0}, 1.2});
  return views;
}

// The text parsed, and the binary form the build made of it, mapped.
class CoastPixelsOfBoth : public testing::TestWithParam<bool> {};

TEST_P(CoastPixelsOfBoth, TheWorldMapOverAGridOfViewsIsTheOldDrawing) {
  const fs::path file = fs::path(MAWQITAR_SOURCE_DIR) / "data" / "worldmap.mwq";
  test::Rig rig;
  fs::copy_file(file, rig.program.FilePath("worldmap.mwq"));
  if (GetParam()) fs::copy_file(MAWQITAR_COAST_BINARY, rig.program.FilePath("worldmap.mwc"));
  rig.graphics.Open();
  Coastlines kept;  // one map's worth of redraws, as the map screen keeps them
  ASSERT_TRUE(kept.Load(MapCanvasOf(rig.program).coastFile, MapCanvasOf(rig.program).coastBinary));
  EXPECT_EQ(kept.FromBinaryForm(), GetParam());
  EXPECT_EQ(kept.Notice(), "");
  for (const View& v : GridOfViews()) {
    const MapLayout layout = MakeMapLayout(639, 479, v.verticalScale);
    rig.graphics.ClearDevice();
    DrawCoastlines(MapCanvasOf(rig.program), layout, v.projection, kept);
    GraphicsScreen old;
    old.Open();
    OldCoastlines(old, file, layout, v.projection);
    const MapProjection& p = v.projection;
    const std::string where = std::string(v.what) + " shift " + std::to_string(p.centreShift) + " tilt " +
                              std::to_string(p.viewLatitude) + " scale " + std::to_string(v.verticalScale);
    ASSERT_EQ(FirstDifference(rig.graphics, old), "") << where;
  }
  EXPECT_TRUE(rig.delay.pauses.empty());
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, CoastPixelsOfBoth, testing::Bool());

// Points placed where the turned sines round on a knife edge: on the rim at
// 90 degrees from the centre, at the poles, on either side of 180.
TEST(CoastPixelsTest, PointsOnTheRimAndAtThePolesAreTheOldDrawing) {
  const std::string coast =
      "*\nx90y0x-90y0x180y0x-180y0x0y90x0y-90\n*\nx89.9999999y0.0000001x90.0000001y-0.0000001\n"
      "*\nx179.5y10x-179.5y10x180y-90x-180y90\n*\nx-0.1276y51.5333x39.8253y21.4211\n";
  test::Rig rig;
  const fs::path file = rig.program.FilePath("worldmap.mwq");
  test::WriteFile(file, coast);
  rig.graphics.Open();
  Coastlines kept;
  for (double shift : {-180.0, -90.0, 0.0, 0.1276, 90.0, 180.0})
    for (double tilt : {-90.0, 0.0, 45.0, 90.0}) {
      const MapProjection view{-1, shift, 1, tilt};
      rig.graphics.ClearDevice();
      DrawCoastlines(MapCanvasOf(rig.program), MakeMapLayout(639, 479, 1.0), view, kept);
      GraphicsScreen old;
      old.Open();
      OldCoastlines(old, file, MakeMapLayout(639, 479, 1.0), view);
      ASSERT_EQ(FirstDifference(rig.graphics, old), "") << "shift " << shift << " tilt " << tilt;
    }
}

// The kept points are read once: a map whose file goes away after its first
// drawing still draws; one whose file was never there says so at every drawing.
TEST(CoastPixelsTest, TheFileIsReadOnceForAMap) {
  test::Rig rig;
  const fs::path file = rig.program.FilePath("worldmap.mwq");
  test::WriteFile(file, "*\nx10y20x11y21\n");
  rig.graphics.Open();
  const MapLayout layout = MakeMapLayout(639, 479, 1.0);
  Coastlines kept;
  DrawCoastlines(MapCanvasOf(rig.program), layout, {1, 0.0, -1, 0.0}, kept);
  const std::vector<std::uint8_t> first(rig.graphics.Pixels(),
                                        rig.graphics.Pixels() + kGraphicsWidth * kGraphicsHeight);
  fs::remove(file);
  rig.graphics.ClearDevice();
  DrawCoastlines(MapCanvasOf(rig.program), layout, {1, 0.0, -1, 0.0}, kept);
  EXPECT_EQ(std::vector<std::uint8_t>(rig.graphics.Pixels(), rig.graphics.Pixels() + first.size()), first);
  EXPECT_TRUE(rig.delay.pauses.empty());

  Coastlines missing;
  DrawCoastlines(MapCanvasOf(rig.program), layout, {1, 0.0, -1, 0.0}, missing);
  DrawCoastlines(MapCanvasOf(rig.program), layout, {-1, 0.0, -1, 0.0}, missing);
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{4000, 4000}));
}

// A FIFO in the file's place is no coastline file, refused at once.
TEST(CoastPixelsTest, AFifoIsRefusedAtOnce) {
  test::Rig rig;
  const fs::path fifo = rig.program.FilePath("worldmap.mwq");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Coastlines coast;
  EXPECT_FALSE(coast.Load(fifo));
  EXPECT_EQ(coast.Size(), 0u);
}

// Points no sound file holds (1e30 degrees in the text; NaN, infinities and
// 1e308 in a binary form that carries the right hashes) draw on every view
// without overflow, and the sound coastline beside them is still all there.
TEST(CoastPixelsTest, PointsFarOffTheGlobeLeaveTheRestDrawn) {
  const std::string sound = "*\nx10y20x30y40x-60y-20\n";
  const std::string text = "*\nx1e30y10x10y20x-1e300y-1e300x99999999999999y0\n" + sound;
  CoastPoints wild = CoastPointsOfText(text);
  for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e308, -1e308}) {
    wild.positions.push_back({v, -v});
    wild.units.push_back({v, v, -v});
    wild.firsts.push_back(false);
  }
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary form" : "text");
    test::Rig rig;
    test::WriteFile(rig.program.FilePath("worldmap.mwq"), text);
    if (binary) test::WriteFile(rig.program.FilePath("worldmap.mwc"), EncodeCoastBinary(wild, text));
    rig.graphics.Open();
    Coastlines coast;
    const MapCanvas canvas = MapCanvasOf(rig.program);
    ASSERT_TRUE(coast.Load(canvas.coastFile, canvas.coastBinary));
    ASSERT_EQ(coast.FromBinaryForm(), binary);
    test::Rig alone;
    test::WriteFile(alone.program.FilePath("worldmap.mwq"), sound);
    alone.graphics.Open();
    for (const MapProjection view : {MapProjection{1, 0.0, -1, 0.0}, MapProjection{-1, 20.0, 1, 30.0}}) {
      const MapLayout layout = MakeMapLayout(639, 479, 1.0);
      rig.graphics.ClearDevice();
      DrawCoastlines(canvas, layout, view, coast);
      alone.graphics.ClearDevice();
      DrawCoastlines(MapCanvasOf(alone.program), layout, view);
      int drawn = 0;
      for (int y = 0; y < kGraphicsHeight; ++y)
        for (int x = 0; x < kGraphicsWidth; ++x) {
          if (alone.graphics.GetPixel(x, y) == 0) continue;
          ++drawn;
          ASSERT_NE(rig.graphics.GetPixel(x, y), 0) << "view " << view.globeMode << " at " << x << "," << y;
        }
      EXPECT_GT(drawn, 100) << "view " << view.globeMode;
    }
  }
}

}  // namespace
}  // namespace mwq

namespace mwq {
namespace {

// A binary form that is damaged, cut short, of another text or no binary
// form at all: the text is read instead, the same points, and only damage
// is said, naming the file.
TEST(CoastBinaryTest, AnyOtherBinaryFormLeavesTheText) {
  const std::string text = "*\nx10y20x11y21x12.5y-3\n*\nx-170y-80x179.99y89.9\n";
  const CoastPoints points = CoastPointsOfText(text);
  ASSERT_EQ(points.positions.size(), 5u);
  const std::string good = EncodeCoastBinary(points, text);
  std::string flipped = good;
  flipped[60] = static_cast<char>(flipped[60] ^ 1);
  std::string marked = good;
  marked[marked.size() - 1] = '\2';
  std::string count = good;
  count[12] = '\7';
  struct Case {
    std::string what, bytes;
    bool used;
    std::string notice;  // a part of it; empty: none
  } cases[] = {
      {"sound", good, true, ""},
      {"another text's", EncodeCoastBinary(CoastPointsOfText("*\nx1y1\n"), "*\nx1y1\n"), false, ""},
      {"cut short", good.substr(0, good.size() - 9), false, "does not match its 5 points"},
      {"a point changed", flipped, false, "do not match their hash"},
      {"a mark changed", marked, false, "do not match their hash"},
      {"a count changed", count, false, "does not match its 7 points"},
      {"no binary form", "*\nx10y20\n", false, "not a coastline file's binary form"},
      {"empty", "", false, "not a coastline file's binary form"},
      {"a later version", good.substr(0, 8) + std::string("\2\0\0\0", 4) + good.substr(12), false,
       "version is 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Rig rig;
    test::WriteFile(rig.program.FilePath("worldmap.mwq"), text);
    test::WriteFile(rig.program.FilePath("worldmap.mwc"), c.bytes);
    Coastlines coast;
    const MapCanvas canvas = MapCanvasOf(rig.program);
    ASSERT_TRUE(coast.Load(canvas.coastFile, canvas.coastBinary));
    EXPECT_EQ(coast.FromBinaryForm(), c.used);
    if (c.notice.empty()) {
      EXPECT_EQ(coast.Notice(), "");
    } else {
      EXPECT_NE(coast.Notice().find(c.notice), std::string::npos) << coast.Notice();
      EXPECT_NE(coast.Notice().find(canvas.coastBinary.string()), std::string::npos) << coast.Notice();
    }
    ASSERT_EQ(coast.Size(), points.positions.size());
    for (std::size_t i = 0; i < coast.Size(); ++i) {
      EXPECT_EQ(coast.Positions()[i].longitude, points.positions[i].longitude);
      EXPECT_EQ(coast.Positions()[i].latitude, points.positions[i].latitude);
      EXPECT_EQ(coast.Units()[i].north, points.units[i].north);
      EXPECT_EQ(coast.Firsts()[i], points.firsts[i]);
    }
  }
}

}  // namespace
}  // namespace mwq
