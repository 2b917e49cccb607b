/*
 * Draws the flat world map with its dial for places at or near the points where the bearing to
 * Makkah loses its meaning. The Qibla result is stored in the program first, then the map and the
 * dial's bearing are drawn, and single pixels and text are read back. A pixel halfway along the
 * needle tells whether there is one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "graphics_kit/text_on_screen.h"
#include "platform/graphics_screen.h"
#include "qibla/map_projection.h"
#include "qibla/qibla_direction.h"
#include "support/rig.h"
#include "world_map/world_map.h"

namespace mwq {
namespace {

const MapLayout kVga = MakeMapLayout(639, 479, 1.0);

struct DialCase {
  const char* what;
  double latitude, longitude;
  bool everyDirection;
};

// Where every direction leads to Makkah the dial has no needle and says ANY
// in place of a bearing; elsewhere the needle and the figures are there.
TEST(WorldMapDialTest, EveryDirectionHasNoNeedle) {
  // The antipode has Makkah's latitude negated and its longitude less 180 degrees. The last case,
  // at 89.9667 degrees, shows that being close to a pole is not enough.
  const DialCase cases[] = {
      {"north pole", 90.0, 0.0, true},
      {"south pole", -90.0, 10.0, true},
      {"antipode", -(21 + 25 / 60.0 + 16 / 3600.0), 39 + 49 / 60.0 + 29.1 / 3600.0 - 180.0, true},
      {"two minutes off the pole", 90.0 - 2 / 60.0, 0.0, false}};
  for (const DialCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::Rig rig;
    Program& p = rig.program;
    rig.graphics.Open();
    p.Qibla = QiblaFor(c.latitude, c.longitude, {}).result;
    ASSERT_EQ(p.Qibla.everyDirection != EveryDirection::kNo, c.everyDirection);
    const double bearing = static_cast<double>(p.Qibla.direction) * std::numbers::pi / 180.0;
    MapLabels labels;
    DrawWorldMap(MapCanvasOf(p), kVga, {1, 0.0, -1, 0.0}, c.longitude, c.latitude, "PLACE", bearing, true,
                 labels);
    DrawDialBearing(MapCanvasOf(p), kVga);
    GraphicsScreen& g = rig.graphics;
    const int dx = g.TextWidth("DIRECTION: ") + 45, dy = kVga.height - 40;
    const double half = kVga.radius / 20.0;  // half the needle's length
    // Bearing 0 points up and 90 to the right, so x takes the sine, and the cosine is subtracted
    // because screen rows grow downwards.
    const int nx = static_cast<int>(std::lround(dx + half * std::sin(bearing)));
    const int ny = static_cast<int>(std::lround(dy - half * std::cos(bearing)));
    const int yellow = 14;
    const int y = kVga.maxY - 30;
    if (c.everyDirection) {
      EXPECT_EQ(g.At(nx, ny), 0) << "no needle";
      EXPECT_TRUE(test::TextAt(g, dx - g.TextWidth("ANY") / 2, y, "ANY", yellow));
    } else {
      EXPECT_EQ(g.At(nx, ny), yellow) << "the needle";
      EXPECT_FALSE(test::TextAt(g, dx - g.TextWidth("ANY") / 2, y, "ANY", yellow));
    }
    // The distance stays in either case.
    EXPECT_GT(p.Qibla.distanceKm, 0);
  }
}

}  // namespace
}  // namespace mwq
