#include "platform/graphics_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/font8x8.h"

namespace mwq {
namespace {

using Points = std::set<std::pair<int, int>>;

// The screen rectangle (x, y) .. (x + w - 1, y + h - 1) as text: '.' for
// index 0, otherwise the index in hex.
std::vector<std::string> Picture(const GraphicsScreen& s, int x, int y, int w, int h) {
  std::vector<std::string> rows;
  for (int row = y; row < y + h; ++row) {
    std::string line;
    for (int column = x; column < x + w; ++column)
      line += s.At(column, row) ? "0123456789ABCDEF"[s.At(column, row)] : '.';
    rows.push_back(line);
  }
  return rows;
}

Points SetPixels(const GraphicsScreen& s) {
  Points points;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      if (s.At(x, y)) points.insert({x, y});
  return points;
}

// A screen opened in memory with its own back-end, so each test starts from
// the opened state.
struct Opened : ::testing::Test {
  Opened() { EXPECT_EQ(screen.Open(), graph_result::kOk); }
  HeadlessGraphicsBackend backend;
  GraphicsScreen screen{&backend};
};

using GraphicsScreenOpen = Opened;

TEST(GraphicsScreen, OpensWithTheBgiDefaults) {
  GraphicsScreen s;
  ASSERT_EQ(s.Open(), graph_result::kOk);
  EXPECT_TRUE(s.IsOpen());
  EXPECT_EQ(s.ErrorMessage(), "");
  EXPECT_EQ(s.GetMaxX(), 639);
  EXPECT_EQ(s.GetMaxY(), 479);
  int xAsp = 0, yAsp = 0;
  s.GetAspectRatio(xAsp, yAsp);
  EXPECT_EQ(xAsp, 10000);
  EXPECT_EQ(yAsp, 10000);
  EXPECT_EQ(s.GetColor(), 15);
  EXPECT_EQ(s.GetBkColor(), 0);
  EXPECT_EQ(s.GetPalette(), kDefaultPalette);
  EXPECT_EQ(s.GetLineStyle(), LineStyle::kSolid);
  EXPECT_EQ(s.ViewPortRight(), 639);
  EXPECT_TRUE(s.ViewPortClips());
  EXPECT_TRUE(SetPixels(s).empty());
}

TEST(GraphicsScreen, OpeningAgainResetsEverySettingAndClears) {
  HeadlessGraphicsBackend backend;
  GraphicsScreen s(&backend);
  s.Open();
  s.SetViewPort(10, 10, 20, 20, false);
  s.SetColor(4);
  s.SetBkColor(15);
  s.SetPalette(3, 0);
  s.SetLineStyle(LineStyle::kDotted);
  s.SetAspectRatio(7750, 10000);
  s.MoveTo(5, 5);
  s.PutPixel(0, 0, 9);
  ASSERT_EQ(s.Open(), graph_result::kOk);
  EXPECT_EQ(backend.opens, 2);
  EXPECT_EQ(backend.closes, 1);  // the first opening was closed first
  EXPECT_EQ(s.ViewPortLeft(), 0);
  EXPECT_TRUE(s.ViewPortClips());
  EXPECT_EQ(s.GetColor(), 15);
  EXPECT_EQ(s.GetBkColor(), 0);
  EXPECT_EQ(s.GetPalette(), kDefaultPalette);
  EXPECT_EQ(s.GetLineStyle(), LineStyle::kSolid);
  int xAsp = 0, yAsp = 0;
  s.GetAspectRatio(xAsp, yAsp);
  EXPECT_EQ(xAsp, 10000);
  EXPECT_EQ(s.GetX(), 0);
  EXPECT_TRUE(SetPixels(s).empty());
}

TEST(GraphicsScreen, AFailingBackendGivesItsCodeAndMessage) {
  HeadlessGraphicsBackend backend;
  backend.openResult = {graph_result::kNotDetected, "No graphics display: DISPLAY is not set"};
  GraphicsScreen s(&backend);
  EXPECT_EQ(s.Open(), graph_result::kNotDetected);
  EXPECT_FALSE(s.IsOpen());
  EXPECT_EQ(s.LastResult(), graph_result::kNotDetected);
  EXPECT_EQ(s.ErrorMessage(), "No graphics display: DISPLAY is not set");
  s.Flush();
  s.Close();
  EXPECT_EQ(backend.presents, 0);  // nothing is shown on a screen that did not open
  EXPECT_EQ(backend.closes, 0);

  backend.openResult = {graph_result::kError, ""};
  EXPECT_EQ(s.Open(), graph_result::kError);
  EXPECT_NE(s.ErrorMessage(), "");  // a code never comes without words

  backend.openResult = {};
  EXPECT_EQ(s.Open(), graph_result::kOk);
  EXPECT_EQ(s.ErrorMessage(), "");
}

TEST(GraphicsScreen, FlushPresentsAndCloseAndDestructionCloseTheBackendOnce) {
  HeadlessGraphicsBackend backend;
  {
    GraphicsScreen s(&backend);
    s.Open();
    s.Flush();
    EXPECT_EQ(backend.presents, 1);
  }
  EXPECT_EQ(backend.closes, 1);
  GraphicsScreen s(&backend);
  s.Open();
  s.Close();
  s.Close();
  EXPECT_EQ(backend.closes, 2);
  s.Flush();
  EXPECT_EQ(backend.presents, 1);
}

TEST_F(GraphicsScreenOpen, TheChangeCountGrowsWithDrawingOnly) {
  auto before = screen.ChangeCount();
  screen.SetColor(3);
  screen.MoveTo(5, 5);
  screen.SetViewPort(0, 0, 100, 100, true);
  (void)screen.GetPixel(1, 1);
  (void)screen.TextWidth("abc");
  (void)screen.GetImage(0, 0, 5, 5);
  EXPECT_EQ(screen.ChangeCount(), before);
  const std::vector<std::pair<const char*, void (*)(GraphicsScreen&)>> changes = {
      {"PutPixel", [](GraphicsScreen& s) { s.PutPixel(1, 1, 2); }},
      {"Line", [](GraphicsScreen& s) { s.Line(0, 0, 5, 5); }},
      {"Circle", [](GraphicsScreen& s) { s.Circle(20, 20, 5); }},
      {"Bar", [](GraphicsScreen& s) { s.Bar(0, 0, 5, 5); }},
      {"OutTextXY", [](GraphicsScreen& s) { s.OutTextXY(0, 0, "A"); }},
      {"ClearViewPort", [](GraphicsScreen& s) { s.ClearViewPort(); }},
      {"SetPalette", [](GraphicsScreen& s) { s.SetPalette(1, 0); }},
      {"SetBkColor", [](GraphicsScreen& s) { s.SetBkColor(1); }},
  };
  for (const auto& [name, change] : changes) {
    before = screen.ChangeCount();
    change(screen);
    EXPECT_GT(screen.ChangeCount(), before) << name;
  }
}

// Bresenham against rounding to the nearest pixel: with an odd step count
// along the longer axis no point falls on a half, so the set is unique.
TEST_F(GraphicsScreenOpen, LinesAreTheNearestPixelsInEveryOctant) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {100, 100, 111, 104}, {111, 104, 100, 100}, {100, 100, 104, 111}, {104, 111, 100, 100},
      {100, 100, 89, 103},  {100, 100, 97, 89},   {100, 100, 111, 93},  {100, 100, 105, 100},
      {100, 100, 100, 91},  {100, 100, 109, 109}, {100, 100, 91, 109},  {50, 60, 50, 60},
  };
  for (const Case& c : cases) {
    screen.ClearDevice();
    screen.SetColor(5);
    screen.Line(c.x1, c.y1, c.x2, c.y2);
    const int dx = c.x2 - c.x1, dy = c.y2 - c.y1;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    Points expected;
    for (int i = 0; i <= steps; ++i) {
      const double t = steps == 0 ? 0 : double(i) / steps;
      expected.insert(
          {c.x1 + static_cast<int>(std::lround(t * dx)), c.y1 + static_cast<int>(std::lround(t * dy))});
    }
    EXPECT_EQ(SetPixels(screen), expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    EXPECT_EQ(screen.At(c.x1, c.y1), 5);
    EXPECT_EQ(screen.At(c.x2, c.y2), 5);
  }
}

// Lines anywhere, far off the screen or to the ends of int, solid and dotted,
// through clipping viewports: at step i along the longer axis the pixel is
// (2 i minor + major) / (2 major) along the other, rounded down, divided out
// afresh at every step here.
TEST_F(GraphicsScreenOpen, LinesMatchTheDividedOutPixelsWhereverTheyLie) {
  struct Clip {
    int x1, y1, x2, y2;
  };
  const Clip clips[] = {{0, 0, 639, 479}, {3, 5, 200, 100}, {600, 400, 639, 479}};
  std::mt19937 random(20);
  auto coordinate = [&](int i) {
    if (i % 17 == 0) return (random() & 1) ? INT_MAX - 3 : INT_MIN + 3;
    if (i % 4 == 2) return static_cast<int>(random() % 12) - 6;  // about the clip area's corner
    return static_cast<int>(random() % 2000) - 700;
  };
  for (int i = 0; i < 600; ++i) {
    const Clip& c = clips[i % 3];
    const bool dotted = i % 2 == 1;
    const int x1 = coordinate(i), y1 = coordinate(i + 1);
    // Every fourth line joins neighbouring pixels, some across a clip edge.
    const bool short_ = i % 4 == 2;
    const int x2 = short_ ? x1 + static_cast<int>(random() % 3) - 1 : coordinate(i + 2);
    const int y2 = short_ ? y1 + static_cast<int>(random() % 3) - 1 : coordinate(i + 3);
    screen.ClearDevice();
    screen.SetViewPort(c.x1, c.y1, c.x2, c.y2, true);
    screen.SetLineStyle(dotted ? LineStyle::kDotted : LineStyle::kSolid);
    screen.SetColor(9);
    screen.Line(x1, y1, x2, y2);

    std::vector<std::uint8_t> expected(kGraphicsWidth * kGraphicsHeight, 0);
    const long long sx1 = 0LL + x1 + c.x1, sy1 = 0LL + y1 + c.y1, sx2 = 0LL + x2 + c.x1,
                    sy2 = 0LL + y2 + c.y1;
    const bool xMajor = std::llabs(sx2 - sx1) >= std::llabs(sy2 - sy1);
    const long long a1 = xMajor ? sx1 : sy1, b1 = xMajor ? sy1 : sx1;
    const long long da = (xMajor ? sx2 : sy2) - a1, db = (xMajor ? sy2 : sx2) - b1;
    const long long major = std::llabs(da), minor = std::llabs(db);
    // Only the steps whose major coordinate can lie on the screen.
    const long long lo = xMajor ? c.x1 : c.y1, hi = xMajor ? c.x2 : c.y2;
    for (long long step = 0; step <= major; ++step) {
      const long long a = a1 + (da < 0 ? -step : step);
      if (a < lo || a > hi) {
        if ((da < 0 && a < lo) || (da >= 0 && a > hi)) break;
        step += std::max(0LL, (da < 0 ? a - hi : lo - a) - 1);
        continue;
      }
      if (dotted && !((kDottedPattern >> (15 - step % 16)) & 1)) continue;
      const long long offset =
          major == 0 ? 0
                     : static_cast<long long>((__int128(2) * step * minor + major) / (2 * __int128(major)));
      const long long b = b1 + (db < 0 ? -offset : offset);
      const long long x = xMajor ? a : b, y = xMajor ? b : a;
      if (x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2) expected[y * kGraphicsWidth + x] = 9;
    }
    ASSERT_EQ(std::vector<std::uint8_t>(screen.Pixels(), screen.Pixels() + expected.size()), expected)
        << x1 << "," << y1 << " - " << x2 << "," << y2 << " in " << c.x1 << "," << c.y1 << " " << c.x2 << ","
        << c.y2 << (dotted ? " dotted" : "");
  }
}

TEST_F(GraphicsScreenOpen, AShallowLineStepsDownEveryOtherPixel) {
  screen.Line(0, 0, 5, 2);
  EXPECT_EQ(Picture(screen, 0, 0, 7, 4), (std::vector<std::string>{
                                             "FF.....",
                                             "..FF...",
                                             "....FF.",
                                             ".......",
                                         }));
}

TEST_F(GraphicsScreenOpen, LineToDrawsFromTheCurrentPositionAndMovesIt) {
  screen.MoveTo(2, 1);
  screen.LineTo(5, 1);
  screen.LineTo(5, 3);
  EXPECT_EQ(screen.GetX(), 5);
  EXPECT_EQ(screen.GetY(), 3);
  EXPECT_EQ(Picture(screen, 0, 0, 7, 5), (std::vector<std::string>{
                                             ".......",
                                             "..FFFF.",
                                             ".....F.",
                                             ".....F.",
                                             ".......",
                                         }));
}

TEST_F(GraphicsScreenOpen, DottedLinesDrawTwoOnTwoOffFromEachStart) {
  screen.SetLineStyle(LineStyle::kDotted);
  screen.Line(0, 0, 19, 0);
  screen.Line(3, 2, 12, 2);
  screen.Line(0, 4, 0, 9);  // vertical, same pattern down
  const auto picture = Picture(screen, 0, 0, 20, 10);
  EXPECT_EQ(picture[0], "FF..FF..FF..FF..FF..");
  EXPECT_EQ(picture[2], "...FF..FF..FF.......");
  std::string column;
  for (int y = 4; y <= 9; ++y) column += picture[y][0];
  EXPECT_EQ(column, "FF..FF");
}

TEST_F(GraphicsScreenOpen, ClippingADottedLineKeepsItsPattern) {
  screen.SetLineStyle(LineStyle::kDotted);
  screen.SetViewPort(3, 0, 639, 479, true);
  screen.Line(-3, 0, 12, 0);  // starts three pixels left of the clip edge
  EXPECT_EQ(Picture(screen, 0, 0, 16, 1)[0], "....FF..FF..FF..");
}

TEST_F(GraphicsScreenOpen, ADottedRectangleStartsThePatternAtEachCorner) {
  screen.SetLineStyle(LineStyle::kDotted);
  screen.SetColor(2);
  screen.Rectangle(0, 0, 9, 5);
  EXPECT_EQ(Picture(screen, 0, 0, 10, 6), (std::vector<std::string>{
                                              "22..22..22",
                                              "2........2",
                                              "..........",
                                              "..........",
                                              "2........2",
                                              "22..22..22",
                                          }));
}

TEST_F(GraphicsScreenOpen, ASolidRectangleIsItsFourEdges) {
  screen.Rectangle(4, 3, 1, 1);  // corners in any order
  EXPECT_EQ(Picture(screen, 0, 0, 6, 5), (std::vector<std::string>{
                                             "......",
                                             ".FFFF.",
                                             ".F..F.",
                                             ".FFFF.",
                                             "......",
                                         }));
}

TEST_F(GraphicsScreenOpen, SmallCirclesAreTheMidpointCircles) {
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {0, {"F"}},
      {1, {".F.", "F.F", ".F."}},
      {2, {".FFF.", "F...F", "F...F", "F...F", ".FFF."}},
      {3, {"..FFF..", ".F...F.", "F.....F", "F.....F", "F.....F", ".F...F.", "..FFF.."}},
      {5,
       {"...FFFFF...", "..F.....F..", ".F.......F.", "F.........F", "F.........F", "F.........F",
        "F.........F", "F.........F", ".F.......F.", "..F.....F..", "...FFFFF..."}},
  };
  for (const auto& [r, picture] : cases) {
    screen.ClearDevice();
    screen.Circle(50, 50, r);
    EXPECT_EQ(Picture(screen, 50 - r, 50 - r, 2 * r + 1, 2 * r + 1), picture) << "radius " << r;
    EXPECT_EQ(SetPixels(screen).size(),
              [&] {
                size_t n = 0;
                for (const auto& row : picture)
                  for (char c : row) n += c != '.';
                return n;
              }())
        << "radius " << r;  // nothing drawn outside the picture
  }
}

// The circle is computed per column, so that a huge one costs only what lies on
// the screen; here it is checked against the step-by-step midpoint algorithm.
TEST_F(GraphicsScreenOpen, CirclesMatchTheIncrementalMidpointAlgorithm) {
  for (int r = 1; r <= 200; ++r) {
    screen.ClearDevice();
    screen.Circle(320, 240, r);
    Points expected;
    int x = 0, y = r, d = 1 - r;
    while (x <= y) {
      for (auto [px, py] : {std::pair{x, y}, {y, x}})
        for (int sx : {-1, 1})
          for (int sy : {-1, 1}) expected.insert({320 + sx * px, 240 + sy * py});
      if (d < 0) {
        d += 2 * x + 3;
      } else {
        d += 2 * (x - y) + 5;
        --y;
      }
      ++x;
    }
    ASSERT_EQ(SetPixels(screen), expected) << "radius " << r;
  }
}

TEST_F(GraphicsScreenOpen, CirclesAreSolidWhateverTheLineStyleAndNegativeRadiiDrawNothing) {
  screen.SetLineStyle(LineStyle::kDotted);
  screen.Circle(50, 50, 2);
  EXPECT_EQ(SetPixels(screen).size(), 12u);
  screen.ClearDevice();
  screen.Circle(50, 50, -3);
  EXPECT_TRUE(SetPixels(screen).empty());
}

TEST_F(GraphicsScreenOpen, TallPixelsGiveAFlatterCircle) {
  screen.SetAspectRatio(5000, 10000);  // pixels twice as tall as wide
  screen.Circle(50, 50, 8);
  const Points points = SetPixels(screen);
  int minX = 999, maxX = -999, minY = 999, maxY = -999;
  for (auto [x, y] : points) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
    EXPECT_TRUE(points.count({100 - x, y}) && points.count({x, 100 - y})) << x << "," << y;  // symmetric
  }
  EXPECT_EQ(minX, 42);
  EXPECT_EQ(maxX, 58);
  EXPECT_EQ(minY, 46);
  EXPECT_EQ(maxY, 54);
  for (auto [x, y] : points) {  // a closed curve: every pixel touches two others
    int neighbours = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) neighbours += (dx || dy) && points.count({x + dx, y + dy});
    EXPECT_GE(neighbours, 2) << x << "," << y;
  }
}

TEST_F(GraphicsScreenOpen, AHugeCircleDrawsOnlyItsArcOnTheScreen) {
  screen.Circle(320, 240 + 1000000, 1000000);  // its top touches the middle row
  EXPECT_EQ(screen.At(320, 240), 15);
  EXPECT_EQ(screen.At(320, 239), 0);
  EXPECT_EQ(screen.At(320, 241), 0);
  EXPECT_EQ(screen.At(0, 240), 15);  // 320 pixels off the top: still within half a pixel
  EXPECT_EQ(SetPixels(screen).size(), 640u);
}

TEST_F(GraphicsScreenOpen, ViewportCoordinatesAreRelativeAndClipWhenAsked) {
  screen.SetViewPort(100, 50, 199, 99, true);
  screen.PutPixel(0, 0, 1);
  screen.PutPixel(99, 49, 2);
  screen.PutPixel(100, 0, 3);  // one right of the viewport
  screen.PutPixel(-1, 0, 4);
  screen.PutPixel(0, 50, 5);
  EXPECT_EQ(screen.At(100, 50), 1);
  EXPECT_EQ(screen.At(199, 99), 2);
  EXPECT_EQ(screen.GetPixel(99, 49), 2);
  EXPECT_EQ(SetPixels(screen).size(), 2u);

  screen.SetViewPort(100, 50, 199, 99, false);
  screen.PutPixel(100, 0, 3);
  screen.PutPixel(-1, 0, 4);
  EXPECT_EQ(screen.At(200, 50), 3);
  EXPECT_EQ(screen.At(99, 50), 4);
  EXPECT_EQ(screen.GetPixel(-1, 0), 4);
}

TEST_F(GraphicsScreenOpen, ALineIsCutAtTheViewportEdges) {
  screen.SetViewPort(100, 50, 199, 99, true);
  screen.Line(-50, 10, 300, 10);
  Points expected;
  for (int x = 100; x <= 199; ++x) expected.insert({x, 60});
  EXPECT_EQ(SetPixels(screen), expected);
}

TEST_F(GraphicsScreenOpen, AnInvalidViewportIsIgnored) {
  screen.SetViewPort(10, 10, 20, 20, true);
  const int bad[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}, {20, 0, 10, 10}, {0, 20, 10, 10}};
  for (const auto& b : bad) {
    screen.SetViewPort(b[0], b[1], b[2], b[3], false);
    EXPECT_EQ(screen.ViewPortLeft(), 10);
    EXPECT_EQ(screen.ViewPortBottom(), 20);
    EXPECT_TRUE(screen.ViewPortClips());
  }
}

TEST_F(GraphicsScreenOpen, ClearViewPortClearsOnlyTheViewportAndHomesThePosition) {
  screen.SetFillStyle(FillStyle::kSolid, 6);
  screen.Bar(0, 0, 639, 479);
  screen.SetViewPort(1, 470, 638, 479, true);  // the key line strip
  screen.MoveTo(30, 3);
  screen.ClearViewPort();
  EXPECT_EQ(screen.GetX(), 0);
  EXPECT_EQ(screen.GetY(), 0);
  EXPECT_EQ(screen.At(1, 470), 0);
  EXPECT_EQ(screen.At(638, 479), 0);
  EXPECT_EQ(screen.At(0, 479), 6);
  EXPECT_EQ(screen.At(639, 470), 6);
  EXPECT_EQ(screen.At(1, 469), 6);
}

TEST_F(GraphicsScreenOpen, BarsFillWithTheFillColourOrTheBackgroundAndHaveNoOutline) {
  screen.SetColor(2);  // the drawing colour plays no part
  screen.SetFillStyle(FillStyle::kSolid, 9);
  screen.Bar(4, 3, 1, 1);
  EXPECT_EQ(Picture(screen, 0, 0, 6, 5), (std::vector<std::string>{
                                             "......",
                                             ".9999.",
                                             ".9999.",
                                             ".9999.",
                                             "......",
                                         }));
  screen.SetFillStyle(FillStyle::kEmpty, 9);
  screen.Bar(2, 2, 3, 2);
  EXPECT_EQ(Picture(screen, 0, 2, 6, 1)[0], ".9..9.");
}

TEST_F(GraphicsScreenOpen, BarsAreClippedToTheViewport) {
  screen.SetViewPort(10, 10, 12, 11, true);
  screen.Bar(-5, -5, 50, 50);
  Points expected;
  for (int x = 10; x <= 12; ++x)
    for (int y = 10; y <= 11; ++y) expected.insert({x, y});
  EXPECT_EQ(SetPixels(screen), expected);
}

TEST_F(GraphicsScreenOpen, TextDrawsTheGlyphsSetPixelsInTheDrawingColour) {
  screen.SetColor(14);
  screen.OutTextXY(10, 20, "F7");
  EXPECT_EQ(Picture(screen, 10, 20, 16, 8), (std::vector<std::string>{
                                                "EEEEEEE.EEEEEE..",
                                                ".EE...E.EE..EE..",
                                                ".EE.E.......EE..",
                                                ".EEEE......EE...",
                                                ".EE.E.....EE....",
                                                ".EE.......EE....",
                                                "EEEE......EE....",
                                                "................",
                                            }));
  EXPECT_EQ(screen.At(9, 20), 0);
  EXPECT_EQ(screen.At(10, 28), 0);
}

TEST_F(GraphicsScreenOpen, TextIsCodePage437AndLeavesTheUnsetPixelsAlone) {
  screen.SetFillStyle(FillStyle::kSolid, 1);
  screen.Bar(0, 0, 23, 7);
  screen.SetColor(15);
  screen.OutTextXY(0, 0, "\x1A\xC4\xB3");  // right arrow, horizontal and vertical box lines
  EXPECT_EQ(Picture(screen, 0, 0, 24, 8), (std::vector<std::string>{
                                              "1111111111111111111FF111",
                                              "111FF11111111111111FF111",
                                              "1111FF1111111111111FF111",
                                              "FFFFFFF111111111111FF111",
                                              "1111FF11FFFFFFFF111FF111",
                                              "111FF11111111111111FF111",
                                              "1111111111111111111FF111",
                                              "1111111111111111111FF111",
                                          }));
}

TEST_F(GraphicsScreenOpen, TextAtTheCurrentPositionMovesItWhenLeftJustified) {
  screen.MoveTo(5, 7);
  screen.OutText("abc");
  EXPECT_EQ(screen.GetX(), 5 + 24);
  EXPECT_EQ(screen.GetY(), 7);
  screen.OutText("d");
  GraphicsScreen alone;
  alone.Open();
  alone.OutTextXY(29, 7, "d");
  EXPECT_EQ(Picture(screen, 29, 7, 8, 8), Picture(alone, 29, 7, 8, 8));

  screen.SetTextJustify(HorizontalJustify::kCentre, VerticalJustify::kTop);
  screen.OutText("xy");
  EXPECT_EQ(screen.GetX(), 37);  // centred text leaves the position where it was
}

TEST_F(GraphicsScreenOpen, JustificationPlacesTheTextAroundThePoint) {
  struct Case {
    HorizontalJustify h;
    VerticalJustify v;
    int left, top;  // of "AB" written at (100, 50)
  };
  const Case cases[] = {
      {HorizontalJustify::kLeft, VerticalJustify::kTop, 100, 50},
      {HorizontalJustify::kCentre, VerticalJustify::kTop, 92, 50},
      {HorizontalJustify::kRight, VerticalJustify::kTop, 84, 50},
      {HorizontalJustify::kLeft, VerticalJustify::kCentre, 100, 46},
      {HorizontalJustify::kLeft, VerticalJustify::kBottom, 100, 42},
  };
  GraphicsScreen reference;
  reference.Open();
  reference.OutTextXY(0, 0, "AB");
  const auto glyphs = Picture(reference, 0, 0, 16, 8);
  for (const Case& c : cases) {
    screen.ClearDevice();
    screen.SetTextJustify(c.h, c.v);
    screen.OutTextXY(100, 50, "AB");
    EXPECT_EQ(Picture(screen, c.left, c.top, 16, 8), glyphs) << c.left << "," << c.top;
    EXPECT_EQ(SetPixels(screen).size(), SetPixels(reference).size());
  }
}

TEST_F(GraphicsScreenOpen, TextWidthAndHeightAreEightPixelsACharacter) {
  EXPECT_EQ(screen.TextWidth(""), 0);
  EXPECT_EQ(screen.TextWidth("W"), 8);
  EXPECT_EQ(screen.TextWidth("[P]rintout, [B]&W Display, SPACE BAR: Main Menu..."), 50 * 8);
  EXPECT_EQ(screen.TextHeight("x"), 8);
  GraphicsText& asInterface = screen;
  EXPECT_EQ(asInterface.TextWidth("12:30"), 40);
}

TEST_F(GraphicsScreenOpen, TextIsClippedAtThePixelOnTheViewportEdge) {
  screen.SetViewPort(0, 0, 11, 479, true);
  screen.OutTextXY(0, 0, "\xDB\xDB\xDB");  // full blocks
  EXPECT_EQ(Picture(screen, 0, 0, 14, 1)[0], "FFFFFFFFFFFF..");
  screen.ClearDevice();
  screen.OutTextXY(-4, 0, "\xDB");
  EXPECT_EQ(Picture(screen, 0, 0, 6, 1)[0], "FFFF..");
}

TEST_F(GraphicsScreenOpen, ASavedRectangleGoesBackUnchanged) {
  screen.SetColor(13);
  screen.OutTextXY(20, 30, "MAKKAH");
  screen.Circle(30, 34, 6);
  const int w = screen.TextWidth("MAKKAH");
  const GraphicsImage labelled = screen.GetImage(20, 30, 20 + w, 37);
  EXPECT_EQ(labelled.width, w + 1);
  EXPECT_EQ(labelled.height, 8);
  const auto before = Picture(screen, 0, 0, 100, 60);

  screen.SetFillStyle(FillStyle::kEmpty, 0);
  screen.Bar(20, 30, 20 + w, 37);
  EXPECT_NE(Picture(screen, 0, 0, 100, 60), before);
  screen.PutImage(20, 30, labelled);
  EXPECT_EQ(Picture(screen, 0, 0, 100, 60), before);

  screen.PutImage(200, 100, labelled);  // elsewhere, same pixels
  EXPECT_EQ(Picture(screen, 200, 100, w + 1, 8), Picture(screen, 20, 30, w + 1, 8));
}

TEST_F(GraphicsScreenOpen, ImagesUseViewportCoordinatesAndArePutBackClipped) {
  screen.SetFillStyle(FillStyle::kSolid, 7);
  screen.Bar(10, 10, 13, 13);
  screen.SetViewPort(10, 10, 639, 479, true);
  const GraphicsImage image = screen.GetImage(3, 3, 0, 0);  // corners in any order
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.pixels, std::vector<std::uint8_t>(16, 7));
  screen.PutImage(-2, 20, image);  // half left of the viewport
  EXPECT_EQ(Picture(screen, 7, 30, 5, 1)[0], "...77");
}

TEST_F(GraphicsScreenOpen, ARectangleHalfOffTheScreenKeepsItsPlace) {
  screen.PutPixel(0, 0, 3);
  screen.PutPixel(2, 1, 4);
  const GraphicsImage image = screen.GetImage(-5, -5, 2, 1);
  EXPECT_EQ(image.offsetX, 5);
  EXPECT_EQ(image.offsetY, 5);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  screen.PutImage(95, 95, image);
  EXPECT_EQ(screen.At(100, 100), 3);
  EXPECT_EQ(screen.At(102, 101), 4);
  EXPECT_EQ(screen.GetImage(-10, -10, -1, -1).width, 0);  // wholly off the screen
}

TEST_F(GraphicsScreenOpen, PaletteChangesLeaveTheIndicesAlone) {
  screen.SetColor(4);
  screen.Line(0, 0, 9, 0);
  screen.PutPixel(0, 1, 15);
  const auto before = Picture(screen, 0, 0, 10, 2);
  // The black-and-white view: white background, everything else black.
  screen.SetBkColor(15);
  for (int entry = 1; entry <= 15; ++entry) screen.SetPalette(entry, 0);
  EXPECT_EQ(screen.GetBkColor(), 15);
  EXPECT_EQ(screen.ColourOf(0), (Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(screen.ColourOf(4), (Rgb{0, 0, 0}));
  EXPECT_EQ(Picture(screen, 0, 0, 10, 2), before);
  EXPECT_EQ(screen.GetPixel(3, 0), 4);
  // And back.
  screen.SetBkColor(0);
  screen.SetAllPalette(kDefaultPalette);
  EXPECT_EQ(screen.GetPalette(), kDefaultPalette);
  EXPECT_EQ(screen.ColourOf(4), (Rgb{0xAA, 0, 0}));
  EXPECT_EQ(Picture(screen, 0, 0, 10, 2), before);
}

TEST_F(GraphicsScreenOpen, SetAllPaletteLeavesNegativeEntriesAndIgnoresBadOnes) {
  Palette p;
  p.fill(-1);
  p[2] = 63;
  p[3] = 64;
  screen.SetAllPalette(p);
  Palette expected = kDefaultPalette;
  expected[2] = 63;
  EXPECT_EQ(screen.GetPalette(), expected);
  screen.SetPalette(16, 0);
  screen.SetPalette(1, 64);
  screen.SetPalette(-1, 0);
  EXPECT_EQ(screen.GetPalette(), expected);
}

TEST(GraphicsScreen, TheDefaultPaletteShowsTheSixteenVgaColours) {
  const Rgb vga[16] = {{0, 0, 0},          {0, 0, 0xAA},       {0, 0xAA, 0},       {0, 0xAA, 0xAA},
                       {0xAA, 0, 0},       {0xAA, 0, 0xAA},    {0xAA, 0x55, 0},    {0xAA, 0xAA, 0xAA},
                       {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
                       {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
  GraphicsScreen s;
  s.Open();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.ColourOf(i), vga[i]) << "colour " << i;
  EXPECT_EQ(EgaColourToRgb(64), (Rgb{}));
  EXPECT_EQ(EgaColourToRgb(-1), (Rgb{}));
}

TEST_F(GraphicsScreenOpen, ColoursAreTakenModuloSixteen) {
  screen.SetColor(18);
  EXPECT_EQ(screen.GetColor(), 2);
  screen.PutPixel(0, 0, 0x1F);
  EXPECT_EQ(screen.GetPixel(0, 0), 15);
}

// Whatever the coordinates, nothing is written outside the buffer (the
// sanitizers watch it), nothing hangs, and what lies on the screen is drawn.
TEST_F(GraphicsScreenOpen, FarOffCoordinatesNeverEscapeTheScreen) {
  const int far[] = {INT_MIN, INT_MIN + 1, -1000000, -1, 640, 480, 1000000, INT_MAX};
  for (bool clip : {true, false}) {
    screen.SetViewPort(600, 400, 639, 479, clip);
    for (int a : far) {
      for (int b : far) {
        screen.PutPixel(a, b, 1);
        screen.Line(a, b, b, a);
        screen.Line(0, 0, a, b);
        screen.Rectangle(a, b, 5, 5);
        screen.Bar(a, b, b, a);
        screen.Circle(a, b, 3);
        screen.OutTextXY(a, b, "Xy");
        screen.MoveTo(a, b);
        screen.OutText("long text at the edge");
        screen.LineTo(b, a);
        screen.PutImage(a, b, screen.GetImage(a, b, b, a));
        (void)screen.GetPixel(a, b);
      }
      screen.Circle(a, a, INT_MAX);
      screen.Circle(20, 20, a < 0 ? -a - 1 : a);
    }
  }
  screen.ClearDevice();
  screen.SetViewPort(0, 0, 639, 479, true);
  screen.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // through the origin at 45 degrees
  EXPECT_EQ(SetPixels(screen).size(), 480u);
  EXPECT_EQ(screen.At(479, 479), 15);
}

TEST_F(GraphicsScreenOpen, APutImageOfTheWrongSizeIsIgnored) {
  GraphicsImage broken;
  broken.width = 100;
  broken.height = 100;
  broken.pixels.assign(10, 5);
  screen.PutImage(0, 0, broken);
  EXPECT_TRUE(SetPixels(screen).empty());
}

TEST(Font8x8, EveryPrintableGlyphHasPixelsAndTheBlankOnesHaveNone) {
  auto set = [](const Glyph8x8& g) {
    int n = 0;
    for (auto row : g) n += std::popcount(row);
    return n;
  };
  for (int ch = 1; ch < 255; ++ch) {
    if (ch == ' ') continue;
    EXPECT_GT(set(kFont8x8[ch]), 0) << "byte " << ch;
  }
  EXPECT_EQ(set(kFont8x8[0]), 0);
  EXPECT_EQ(set(kFont8x8[' ']), 0);
  EXPECT_EQ(set(kFont8x8[255]), 0);
  EXPECT_EQ(set(kFont8x8[219]), 64);  // the full block
}

}  // namespace
}  // namespace mwq
