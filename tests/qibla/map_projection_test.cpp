#include "qibla/map_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace mwq {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(MapLayoutTest, VgaAndSmallScreens) {
  const MapLayout vga = MakeMapLayout(639, 479, 1.0);
  EXPECT_EQ(vga.height, 463);
  EXPECT_EQ(vga.cx, 319);
  EXPECT_EQ(vga.cy, 231);
  EXPECT_DOUBLE_EQ(vga.radius, 2.0 * 463 / 5);
  const MapLayout cga = MakeMapLayout(639, 199, 0.5);
  EXPECT_EQ(cga.height, 183);
  EXPECT_DOUBLE_EQ(cga.radius, 0.35 * 183);
  EXPECT_EQ(cga.stretch, 0.5);
}

TEST(ProjectOnGlobeTest, CentreAndRim) {
  const MapLayout m = MakeMapLayout(639, 479, 1.0);
  for (double phi0 : {0.0, 30.0, -45.0, 89.0}) {
    const GlobePoint centre = ProjectOnGlobe(m, phi0 * kDeg, 0.0, phi0 * kDeg);
    EXPECT_EQ(centre.x, m.cx) << phi0;
    EXPECT_EQ(centre.y, m.cy) << phi0;
    EXPECT_NEAR(centre.depth, 1.0, 1e-12) << phi0;
  }
  // On the equator 90 degrees either side: s is zero, the rim point comes back.
  for (double side : {90.0, -90.0}) {
    const GlobePoint rim = ProjectOnGlobe(m, 0.0, side * kDeg, 20.0 * kDeg);
    EXPECT_EQ(rim.x, m.cx + NearestInt(side > 0 ? m.radius : -m.radius));
    EXPECT_EQ(rim.y, m.cy);
    EXPECT_NEAR(rim.depth, 0.0, 1e-12);
  }
  // A pole seen from the equator lies on the rim: depth 0, which counts as visible.
  const GlobePoint pole = ProjectOnGlobe(m, 90.0 * kDeg, 0.0, 0.0);
  EXPECT_NEAR(pole.depth, 0.0, 1e-12);
  EXPECT_EQ(pole.y, m.cy - NearestInt(m.radius));
}

// The formula against the textbook orthographic projection.
TEST(ProjectOnGlobeTest, AgreesWithTheDirectOrthographicExpressions) {
  const MapLayout m = MakeMapLayout(639, 479, 1.0);
  for (double phi0 = -80; phi0 <= 80; phi0 += 40)
    for (double phi = -85; phi <= 85; phi += 17)
      for (double lambda = -175; lambda <= 175; lambda += 25) {
        const double p = phi * kDeg, l = lambda * kDeg, p0 = phi0 * kDeg;
        const GlobePoint g = ProjectOnGlobe(m, p, l, p0);
        const double up = std::sin(p) * std::cos(p0) - std::cos(p) * std::cos(l) * std::sin(p0);
        const double depth = std::sin(p) * std::sin(p0) + std::cos(p) * std::cos(l) * std::cos(p0);
        EXPECT_NEAR(g.depth, depth, 1e-9) << phi << " " << lambda << " " << phi0;
        EXPECT_NEAR(g.y, m.cy - m.radius * up, 0.5 + 1e-9) << phi << " " << lambda << " " << phi0;
        EXPECT_NEAR(g.x, m.cx + m.radius * std::cos(p) * std::sin(l), 0.5 + 1e-9);
      }
}

// The projector of a redraw gives the same pixels as the reference.
TEST(ProjectOnGlobeTest, TheQuickProjectorAgrees) {
  const MapLayout m = MakeMapLayout(639, 479, 1.0);
  for (double phi0 = -90; phi0 <= 90; phi0 += 7.5) {
    const GlobeProjector quick(m, phi0 * kDeg);
    for (double phi = -89.9; phi <= 90; phi += 3.1)
      for (double lambda = -180; lambda <= 180; lambda += 4.3) {
        const GlobePoint a = ProjectOnGlobe(m, phi * kDeg, lambda * kDeg, phi0 * kDeg);
        const GlobePoint b = quick.Project(phi * kDeg, lambda * kDeg);
        ASSERT_EQ(a.x, b.x) << phi << " " << lambda << " " << phi0;
        ASSERT_NEAR(a.y, b.y, 0) << phi << " " << lambda << " " << phi0;
        ASSERT_NEAR(a.depth, b.depth, 1e-12);
      }
  }
}

struct Point {
  double lon, lat;
  bool first;
  bool operator==(const Point&) const = default;
};

std::vector<Point> Read(const std::string& text) {
  std::istringstream in(text);
  std::vector<Point> points;
  ReadCoastlines(in, [&](double lon, double lat, bool first) { points.push_back({lon, lat, first}); });
  return points;
}

TEST(CoastlineReaderTest, Cases) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Point> points;
  };
  const std::string longLine = "x1y2" + std::string(251, ' ') + "x3y4";  // the second point past 255
  const Case cases[] = {
      {"two points on a line", "*\nx10y20x11y21\n", {{10, 20, true}, {11, 21, false}}},
      {"a new coastline",
       "*\nx10y20\n*\nx-5.5y36.1x-6y36.8\n",
       {{10, 20, true}, {-5.5, 36.1, true}, {-6, 36.8, false}}},
      {"points go on across lines", "*\nx1y2\nx3y4\n", {{1, 2, true}, {3, 4, false}}},
      {"CR LF", "*\r\nx1y2\r\nx3y-4\r\n", {{1, 2, true}, {3, -4, false}}},
      {"other lines ignored", "# x1y1\n x2y2\n*\nhello\nx3y3\n", {{3, 3, true}}},
      {"a point without y", "*\nx1y2x3\n", {{1, 2, true}}},
      {"a malformed number reads 0", "*\nxabcy2x3y4z\n", {{0, 2, true}, {3, 0, false}}},
      {"a long line is read only so far", "*\n" + longLine + "\nx5y6\n", {{1, 0, true}, {5, 6, false}}},
      {"empty file", "", {}},
      {"no line end at the end", "*\nx7y8", {{7, 8, true}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.points) << c.what;
}

TEST(CoastlineReaderTest, TheShippedFile) {
  std::ifstream in(std::string(MAWQITAR_SOURCE_DIR) + "/data/worldmap.mwq");
  ASSERT_TRUE(in);
  int points = 0, coastlines = 0;
  bool inRange = true;
  ReadCoastlines(in, [&](double lon, double lat, bool first) {
    ++points;
    if (first) ++coastlines;
    inRange = inRange && std::fabs(lon) <= 180 && std::fabs(lat) <= 90;
  });
  EXPECT_EQ(coastlines, 1422);
  EXPECT_EQ(points, 60361);
  EXPECT_TRUE(inRange);
}

}  // namespace
}  // namespace mwq
