/*
 * Checks the world map at two levels: the drawing functions called directly with a layout and a
 * view, and the whole map screen run on queued keys. The direct tests write a small coastline
 * file, draw it and count or look up pixels by colour. The screen tests go through RunMap, which
 * sets the place, the Qibla and the view in the program before the screen starts, and then read
 * the picture or the map state that is left. Expected positions are worked out from the same
 * layout that the drawing uses.
 */
#include "world_map/world_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "qibla/map_projection.h"
#include "qibla/qibla_direction.h"
#include "report/report_fixture.h"
#include "support/rig.h"
#include "world_map/coast_drawing.h"
#include "world_map/map_screen.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
constexpr double kDeg = std::numbers::pi / 180.0;

// The layout for pixels 0 to 639 across and 0 to 479 down, shared by the drawing and the expected
// positions.
const MapLayout kVga = MakeMapLayout(639, 479, 1.0);

int CountColour(const GraphicsScreen& g, int colour) {
  int n = 0;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) n += g.At(x, y) == colour;
  return n;
}

// The coastline text drawn alone on a cleared screen.
void DrawText(test::Rig& rig, const std::string& coast, const MapProjection& view) {
  test::WriteFile(rig.program.FilePath("worldmap.mwq"), coast);
  rig.graphics.Open();
  // A second call on the same rig then shows only its own pixels.
  rig.graphics.ClearDevice();
  DrawCoastlines(MapCanvasOf(rig.program), kVga, view);
}

TEST(CoastDrawingTest, TwoPointsMakeOneLineAndOnePointAPixel) {
  // The four values are the kind of map (1 flat, -1 globe), the shift of the centre in degrees,
  // glass (1 on, -1 off) and the tilt in degrees.
  const MapProjection flat{1, 0.0, -1, 0.0};
  test::Rig rig;
  DrawText(rig, "*\nx10y20x11y21\n", flat);
  // From (cx + nint(10 x cx/180), cy - nint(20 H / 180)) to the next point.
  const int x1 = kVga.cx + NearestInt(10.0 * kVga.cx / 180),
            y1 = kVga.cy - NearestInt(20.0 * kVga.height / 180);
  const int x2 = kVga.cx + NearestInt(11.0 * kVga.cx / 180),
            y2 = kVga.cy - NearestInt(21.0 * kVga.height / 180);
  EXPECT_EQ(rig.graphics.At(x1, y1), 15);
  EXPECT_EQ(rig.graphics.At(x2, y2), 15);
  // A line sets one pixel per step along its longer axis, both ends included: 4 across and 3 up
  // would give 4 + 1 = 5 pixels.
  EXPECT_EQ(CountColour(rig.graphics, 15), std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1);

  test::Rig single;
  DrawText(single, "*\nx10y20\n", flat);
  // A lone point is a line of no length, so the same rule gives 0 + 1 = 1 pixel.
  EXPECT_EQ(CountColour(single.graphics, 15), 1);
  EXPECT_EQ(single.graphics.At(x1, y1), 15);
}

// The flat map leaves out what lies south of 60 S and north of 75 N: the
// current point decides.
TEST(CoastDrawingTest, TheFlatMapBand) {
  struct Case {
    const char* coast;
    bool drawn;
  };
  // From -61 to -59 is drawn because the second point is inside the band, and 75 itself still
  // counts as inside. From 74 to 75.5 is left out although it starts inside.
  const Case cases[] = {
      {"*\nx0y-61x1y-62\n", false}, {"*\nx0y76x1y77\n", false},   {"*\nx0y-61x1y-59\n", true},
      {"*\nx0y70x1y75\n", true},    {"*\nx0y74x1y75.5\n", false},
  };
  for (const Case& c : cases) {
    test::Rig rig;
    DrawText(rig, c.coast, {1, 0.0, -1, 0.0});
    // A first point inside the band, such as 74, sets a pixel of its own even when the segment
    // after it is left out. Only a count above 1 shows the segment.
    EXPECT_EQ(CountColour(rig.graphics, 15) > 1, c.drawn) << c.coast;
  }
}

// A segment on the far side of the globe: hidden without glass, dotted in 7 with it.
TEST(CoastDrawingTest, TheFarSideOfTheGlobe) {
  const std::string farSide = "*\nx170y0x175y5\n";  // behind the globe seen from 0 N 0 E
  test::Rig hidden;
  DrawText(hidden, farSide, {-1, 0.0, -1, 0.0});
  EXPECT_EQ(CountColour(hidden.graphics, 15) + CountColour(hidden.graphics, 7), 0);
  test::Rig glass;
  DrawText(glass, farSide, {-1, 0.0, 1, 0.0});
  EXPECT_EQ(CountColour(glass.graphics, 15), 0);
  const int dotted = CountColour(glass.graphics, 7);
  EXPECT_GT(dotted, 0);
  // Dotted: some pixels of the segment's span are left out.
  const GlobePoint a = ProjectOnGlobe(kVga, 0.0, 170 * kDeg, 0.0),
                   b = ProjectOnGlobe(kVga, 5 * kDeg, 175 * kDeg, 0.0);
  // A solid line would have exactly this many pixels, so a smaller count proves gaps.
  EXPECT_LT(dotted, std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1);
  test::Rig near;
  DrawText(near, "*\nx10y0x15y5\n", {-1, 0.0, -1, 0.0});
  // A segment in front is drawn without glass, so the zero above comes from the segment's place on
  // the globe and not from the view.
  EXPECT_GT(CountColour(near.graphics, 15), 0);
}

TEST(CoastDrawingTest, DamagedFilesDrawWithoutTrouble) {
  // The numbers go to extremes: 300 nines still fit a double but lie far beyond any int pixel,
  // while 1e999 is too large even for a double.
  const std::string cases[] = {
      "garbage\n\x01\x02\x03\n",
      "*\nx" + std::string(300, '9') + "y1\n",
      "*\nx1y2x3\n",
      "*\r\nx1y2x3y4\r\n",
      "",
      "xy\nx-y-\n*\nx1e999y-1e999\n",
  };
  for (const std::string& coast : cases) {
    test::Rig rig;
    DrawText(rig, coast, {-1, 0.0, 1, 30.0});
    DrawText(rig, coast, {1, 0.0, 1, 30.0});
    // A file that opens but holds nothing usable, even an empty one, causes no message pause; only
    // a missing file does, as the next test shows.
    EXPECT_TRUE(rig.delay.pauses.empty());
  }
}

TEST(CoastDrawingTest, AMissingFileIsSaid) {
  test::Rig rig;
  rig.graphics.Open();
  DrawCoastlines(MapCanvasOf(rig.program), kVga, {-1, 0.0, -1, 0.0});
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{4000}));
  // The current colour is asked for after the drawing, so the test does not depend on which colour
  // the message uses.
  EXPECT_GT(CountColour(rig.graphics, rig.graphics.GetColor()), 0) << "the message is written";
}

// The figures of the flat grid: 150 .. 0 .. 150 along the equator, 60 30 30 60
// up the central meridian, each over a box of its own.
TEST(FlatGridTest, Figures) {
  test::Rig rig;
  rig.graphics.Open();
  DrawFlatGrid(MapCanvasOf(rig.program), kVga);
  GraphicsScreen expected;
  expected.Open();
  expected.SetColor(7);
  for (int k = -5; k <= 5; ++k) {
    const std::string t = std::to_string(std::abs(30 * k));
    // A step of 30 degrees is a twelfth of the width, and half the text width is taken off to
    // centre the figure. For k = 5 that is 639 x 5 / 12 = 266.25, so 150 is centred 266 pixels
    // right of the middle.
    const int x = kVga.cx + NearestInt(kVga.maxX * k / 12.0) - expected.TextWidth(t) / 2;
    const int y = kVga.height / 2;
    // Each figure's glyph pixels are there, in the grid's colour.
    GraphicsScreen glyph;
    glyph.Open();
    glyph.SetColor(7);
    // The figure is drawn alone on a scratch screen, and only the pixels it sets there are looked
    // for in the grid. What the grid puts between them is not compared.
    glyph.OutTextXY(x, y, t);
    for (int yy = y; yy < y + 8; ++yy)
      for (int xx = x; xx < x + expected.TextWidth(t); ++xx)
        if (glyph.At(xx, yy) == 7) {
          EXPECT_EQ(rig.graphics.At(xx, yy), 7) << t << " at " << xx << "," << yy;
        }
  }
  // k = 0 is left out because the 0 already stands in the row along the equator. A step here is a
  // sixth of the height, so 60 north is a third of the height above the centre.
  for (int k : {-2, -1, 1, 2}) {
    const std::string t = std::to_string(std::abs(30 * k));
    const int x = NearestInt(kVga.maxX / 2.0 - 8), y = kVga.cy - NearestInt(kVga.height * k / 6.0);
    GraphicsScreen glyph;
    glyph.Open();
    glyph.SetColor(7);
    glyph.OutTextXY(x, y, t);
    int set = 0;
    for (int yy = y; yy < y + 8; ++yy)
      for (int xx = x; xx < x + 16; ++xx)
        if (glyph.At(xx, yy) == 7) {
          ++set;
          EXPECT_EQ(rig.graphics.At(xx, yy), 7) << t;
        }
    // Without this a figure with no pixels at all would pass, since the loop would compare
    // nothing.
    EXPECT_GT(set, 0);
  }
}

// A place label that would run past the right edge goes left of its
// marker; one too near the top comes down to row 10.
TEST(WorldMapTest, LabelsStayOnTheScreen) {
  struct Case {
    double longitude, latitude;
    int labelX, labelY;  // expected top left of the place's label
  };
  GraphicsScreen measure;
  const int width = measure.TextWidth("EDGE");
  const int px = kVga.cx + NearestInt(179.0 * kVga.cx / 180),
            py = kVga.cy - NearestInt(10.0 * kVga.height / 180);
  const int qx = kVga.cx + NearestInt(10.0 * kVga.cx / 180);
  // A label normally starts 5 pixels right of its marker. Moved left, it starts at px - width - 5
  // and so ends 5 pixels before the marker.
  const Case cases[] = {
      {179.0, 10.0, px - width - 10 + 5, py},  // moved left
      {10.0, 88.0, qx + 5, 10},                // moved down
      {10.0, 10.0, qx + 5, py},                // where it belongs
  };
  for (const Case& c : cases) {
    test::Rig rig;
    rig.graphics.Open();
    rig.program.Qibla = QiblaFor(c.latitude, c.longitude, {}).result;
    MapLabels labels;
    DrawWorldMap(MapCanvasOf(rig.program), kVga, {1, 0.0, -1, 0.0}, c.longitude, c.latitude, "EDGE", 0.0,
                 true, labels);
    EXPECT_EQ(labels.placeX, c.labelX) << c.longitude << " " << c.latitude;
    EXPECT_EQ(labels.placeY, c.labelY) << c.longitude << " " << c.latitude;
    EXPECT_LE(labels.placeX + width, kVga.maxX);
  }
}

// The map of a place from the Qibla screen's state, run until it waits for a
// key (or leaves with the keys given).
void RunMap(test::Rig& rig, const std::string& keys, bool withCoast = true) {
  Program& p = rig.program;
  if (withCoast)
    fs::copy_file(fs::path(MAWQITAR_SOURCE_DIR) / "data" / "worldmap.mwq", p.FilePath("worldmap.mwq"));
  p.Place = Place{"LONDON", 51.0 + 32.0 / 60.0, 0.0, 0.0, 110, 0};
  p.Qibla = QiblaFor(p.Place.latitude, p.Place.longitude, {}).result;
  p.Map = MapView{};
  // The globe is tilted to the place's own latitude, which puts the place at the centre while the
  // longitude offset is 0.
  p.Map.viewLatitude = p.Place.latitude;
  rig.keys.Type(keys);
  // With no space or Escape among the keys, the screen asks for one more than there is and the
  // exception ends it. This is an expected way out, and it leaves the program and the picture as
  // they were at that wait.
  try {
    WorldMapScreen(p);
  } catch (const KeysExhausted&) {
  }
}

TEST(WorldMapTest, TheGlobeIsCentredOnThePlace) {
  test::Rig rig;
  RunMap(rig, "");
  const GraphicsScreen& g = rig.graphics;
  EXPECT_EQ(g.At(kVga.cx, kVga.cy), 13) << "the place's dot at the centre";
  const GlobePoint makkah =
      ProjectOnGlobe(kVga, (21 + 25 / 60.0 + 16 / 3600.0) * kDeg,
                     (39 + 49 / 60.0 + 29.1 / 3600.0 - 0.0) * kDeg, rig.program.Place.latitude * kDeg);
  EXPECT_EQ(g.At(makkah.x, makkah.y), 2) << "Makkah's dot";
  EXPECT_EQ(g.At(kVga.cx + NearestInt(kVga.radius), kVga.cy), 15) << "the outline";
  EXPECT_GT(CountColour(g, 15), 2000) << "coastlines";
  EXPECT_TRUE(rig.delay.pauses.empty());
}

TEST(WorldMapTest, Keys) {
  struct Case {
    const char* what;
    std::string keys;
    int lonOffset;
    double viewLatitude;
    MapShape shape;
    bool glass;
  };
  const double london = 51.0 + 32.0 / 60.0;
  // The length 2 is needed because an arrow key starts with a zero code, where a string made from
  // the bare literal would end.
  const std::string right = std::string("\0M", 2), down = std::string("\0P", 2), up = std::string("\0H", 2);
  auto times = [](const std::string& k, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += k;
    return s;
  };
  // A right arrow adds 30 degrees and the sum is kept within half a turn: 7 x 30 = 210 becomes
  // -150, and 12 x 30 = 360 becomes 0. An up arrow takes 15 from the view latitude, and six downs
  // from 0 add 6 x 15 = 90. C undoes both kinds of move.
  const Case cases[] = {
      {"four right", times(right, 4), 120, london, MapShape::kGlobe, false},
      {"six right pass 180", times(right, 7), -150, london, MapShape::kGlobe, false},
      {"twelve right", times(right, 12), 0, london, MapShape::kGlobe, false},
      {"six down from 0", "N" + times(down, 6), 0, 90, MapShape::kGlobe, false},
      {"up", up, 0, london - 15, MapShape::kGlobe, false},
      {"C", times(right, 2) + down + "C", 0, london, MapShape::kGlobe, false},
      {"G", "G", 0, london, MapShape::kGlobe, true},
      {"g twice", "gg", 0, london, MapShape::kGlobe, false},
      {"S", "S", 0, london, MapShape::kFlat, false},
      {"arrows ignored on the flat map", "S" + right, 0, london, MapShape::kFlat, false},
  };
  for (const Case& c : cases) {
    test::Rig rig;
    // The coastline file is left out, as these cases look only at the map state.
    RunMap(rig, c.keys, false);
    const MapView& v = rig.program.Map;
    EXPECT_EQ(v.lonOffset, c.lonOffset) << c.what;
    EXPECT_EQ(v.viewLatitude, c.viewLatitude) << c.what;
    EXPECT_EQ(v.shape, c.shape) << c.what;
    EXPECT_EQ(v.glass, c.glass) << c.what;
  }
}

TEST(WorldMapTest, LabelsTwiceRestoreTheScreenAndSShowsThemAgain) {
  test::Rig before;
  RunMap(before, "");
  test::Rig twice;
  RunMap(twice, "LL");
  // The whole picture is compared pixel by pixel, so the second L must also bring back what the
  // labels cover. Both runs start from the same state and differ only in their keys.
  EXPECT_EQ(std::vector<std::uint8_t>(twice.graphics.Pixels(),
                                      twice.graphics.Pixels() + kGraphicsWidth * kGraphicsHeight),
            std::vector<std::uint8_t>(before.graphics.Pixels(),
                                      before.graphics.Pixels() + kGraphicsWidth * kGraphicsHeight));
  test::Rig hidden;
  RunMap(hidden, "L");
  EXPECT_FALSE(hidden.program.Map.labelsShown);
  // Makkah's dot has colour 2 as well, so the test asks for a different count and not for none.
  EXPECT_NE(CountColour(hidden.graphics, 2), CountColour(before.graphics, 2)) << "MAKKAH's label gone";
  test::Rig shownAgain;
  // L hides the labels, the first S changes to the flat map and the second returns to the globe,
  // so the count can be compared with the untouched globe's.
  RunMap(shownAgain, "LSS");
  EXPECT_TRUE(shownAgain.program.Map.labelsShown);
  EXPECT_EQ(CountColour(shownAgain.graphics, 2), CountColour(before.graphics, 2));
}

TEST(WorldMapTest, BTwiceRestoresThePalette) {
  test::Rig rig;
  RunMap(rig, "BB");
  EXPECT_EQ(rig.graphics.GetPalette(), kDefaultPalette);
  test::Rig once;
  RunMap(once, "B");
  EXPECT_NE(once.graphics.GetPalette(), kDefaultPalette);
}

TEST(WorldMapTest, WithoutCoastlinesTheMapStillShowsItsMarkersAndDial) {
  test::Rig rig;
  RunMap(rig, "", false);
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{4000}));
  EXPECT_EQ(rig.graphics.At(kVga.cx, kVga.cy), 13);
  EXPECT_GT(CountColour(rig.graphics, 14), 20) << "the dial and the distance";
  EXPECT_GT(CountColour(rig.graphics, 12), 20) << "QIBLA DIRECTION:";
}

TEST(WorldMapTest, SpaceOrEscapeLeaves) {
  for (const char* k : {" ", "\x1b"}) {
    test::Rig rig;
    RunMap(rig, k, false);
    // RunMap also returns when the keys run out, so an empty queue alone does not show that the
    // key was obeyed. The closed graphics is the further sign.
    EXPECT_EQ(rig.keys.Remaining(), 0u);
    EXPECT_FALSE(rig.graphics.IsOpen());
  }
}

TEST(WorldMapTest, GraphicsThatCannotOpenGoBackToTheMenu) {
  test::Rig rig;
  // The failure is set up before RunMap because the map screen opens the graphics itself.
  rig.graphicsBackend.openResult = {graph_result::kNotDetected, "no graphics display: DISPLAY is not set"};
  RunMap(rig, "", false);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_FALSE(rig.graphics.IsOpen());
  // With no graphics to draw on, the reason has to appear on the text screen, which Dump returns.
  EXPECT_NE(rig.Dump().find("no graphics display"), std::string::npos) << rig.Dump();
}

}  // namespace
}  // namespace mwq
