/*
 * Draws the year graph on a headless rig and reads the screen back pixel by pixel, first for the
 * scaling functions, then for the bare frame, the curves and the start-up failures. EmptyFrame and
 * WorkedGraph each hold one rig, so the pixels can still be read after the graph has closed its
 * screen. The tests set place, choices and date before the graph runs. WorkedGraph then has the
 * fixture header compute the expected circles from the same place and settings, on a separate
 * program, and looks for them at their pixel positions.
 */
#include "graph/prayer_graph.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graph/graph_fixture.h"
#include "graph/graph_geometry.h"

namespace mwq {
namespace {

using test::Rig;

// --- geometry -------------------------------------------------------------

struct GeometryCase {
  // The highest pixel coordinates, one less than the number of columns and rows.
  int maxX, maxY;
  int width, height, frameRight, frameBottom;
};

// Across these screens only the height changes: it is maxY less 50, so 349 gives 299, and the
// frame's bottom is the top margin plus that height, 10 + 299 = 309. The width stays at 559
// because maxX is 639 in each case.
TEST(GraphGeometry, FollowsTheScreenSize) {
  const std::vector<GeometryCase> cases = {
      {639, 479, 559, 429, 625, 439},
      {639, 349, 559, 299, 625, 309},
      {639, 399, 559, 349, 625, 359},
  };
  for (const GeometryCase& c : cases) {
    const GraphGeometry g = ComputeGraphGeometry(c.maxX, c.maxY);
    EXPECT_EQ(g.left, 20);
    EXPECT_EQ(g.top, 10);
    EXPECT_EQ(g.width, c.width) << c.maxY;
    EXPECT_EQ(g.height, c.height) << c.maxY;
    EXPECT_EQ(g.frameRight, c.frameRight) << c.maxY;
    EXPECT_EQ(g.frameBottom, c.frameBottom) << c.maxY;
  }
}

// A row is the top plus the rounded share of the height between the time and 24 h, so later times
// lie higher. Noon is the case that tells the rounding modes apart: 214.5 goes to the even 214,
// where rounding halves up would give 215.
TEST(GraphGeometry, ScalesRoundHalvesToEven) {
  const GraphGeometry g = ComputeGraphGeometry(639, 479);
  // 429 * 12 / 24 = 214.5 and 429 * 6 / 24 = 107.25: noon and 18 h.
  EXPECT_EQ(TimeRow(g, 12.0), 10 + 214);
  EXPECT_EQ(TimeRow(g, 18.0), 10 + 107);
  EXPECT_EQ(TimeRow(g, 24.0), 10);
  EXPECT_EQ(TimeRow(g, 0.0), 439);
  EXPECT_EQ(MonthColumn(g, 1), 20 + 47);  // 46.58
  EXPECT_EQ(MonthColumn(g, 12), 20 + 559);
  // The month and the sample within it are rounded separately and then added: 559 / 12 gives 47,
  // and 559 * 3 / 48 gives 35.
  EXPECT_EQ(SampleColumn(g, 1, 3), 67 + 35);  // 34.94
}

// --- the frame, before any point is drawn ---------------------------------

// ESC typed ahead stops the graph before its first sample: what is left is
// the frame, the grid, the labels and the header, and nothing else.
class EmptyFrame : public ::testing::Test {
 protected:
  // The ESC must be queued before the graph runs, because it is looked for before the first
  // sample. No closing SPACE is queued, since ESC leaves without reaching the key line and the
  // SPACE would remain unread.
  void SetUp() override {
    test::SetWorkedPlace(rig.program);
    test::SetDate(rig.program, 5, 6, 1994);
    rig.keys.TypeAhead(27);
    test::RunGraph(rig, false);
  }
  const GraphicsScreen& g() const { return rig.graphics; }
  Rig rig;
};

// The same index as the first Asr curve, so colour alone does not tell a grid pixel from a curve
// pixel. That is why curves are looked for as whole circles.
constexpr int kFrameColour = 2;

// The pattern is read from its highest bit and repeats every 16 pixels: distance 0 tests bit 15,
// distance 17 tests bit 14. The distance must not be negative.
bool DottedOn(int distanceFromStart) { return (kDottedPattern >> (15 - distanceFromStart % 16)) & 1; }

int HourLineRow(int i) { return test::kTop + test::Nearest(i * 429.0 / 12.0); }

// 5 June is a date no sample uses, because samples fall on days 1, 8, 15 and 22. Finding it
// unchanged shows that the loop stopped before setting its first date.
TEST_F(EmptyFrame, EscBeforeTheFirstSampleLeavesAtOnce) {
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_FALSE(rig.graphics.IsOpen());
  EXPECT_EQ(rig.graphicsBackend.closes, 1);
  EXPECT_EQ(rig.program.CurrentDate.day, 5) << "no sample date was set";
  EXPECT_EQ(rig.program.CurrentDate.month, 6);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
  // Background, frame and header are the colours allowed here. Indexes 2 and 12 are also used by
  // the first Asr and Fajr curves, so this scan excludes the other curves and the date check above
  // covers those two.
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      ASSERT_TRUE(g().At(x, y) == 0 || g().At(x, y) == 2 || g().At(x, y) == 12) << x << ", " << y;
}

TEST_F(EmptyFrame, RectangleIsSolidAndGreen) {
  for (int x = test::kLeft; x <= test::kFrameRight; ++x) {
    ASSERT_EQ(g().At(x, test::kTop), kFrameColour) << x;
    ASSERT_EQ(g().At(x, test::kFrameBottom), kFrameColour) << x;
  }
  for (int y = test::kTop; y <= test::kFrameBottom; ++y) {
    ASSERT_EQ(g().At(test::kLeft, y), kFrameColour) << y;
    ASSERT_EQ(g().At(test::kFrameRight, y), kFrameColour) << y;
  }
  // One pixel beyond the edges must be blank, so a frame drawn too large fails as well. Row 440 is
  // still clear of the month letters, which start at row 444.
  EXPECT_EQ(g().At(test::kLeft - 1, 200), 0);
  EXPECT_EQ(g().At(test::kFrameRight + 1, 200), 0);
  EXPECT_EQ(g().At(300, test::kFrameBottom + 1), 0);
}

TEST_F(EmptyFrame, ThirteenDottedHourLinesWithTheirLabels) {
  // Where a month line crosses an hour line, a pixel may be set by the vertical line although the
  // horizontal pattern has a gap there, so these columns are left out of the comparison.
  std::set<int> monthColumns;
  for (int m = 1; m <= 12; ++m) monthColumns.insert(test::ColumnOf(m, 0));
  for (int i = 0; i <= 12; ++i) {
    const int y = HourLineRow(i);
    EXPECT_TRUE(test::TextAloneAt(g(), 2, y, std::to_string(24 - 2 * i), kFrameColour)) << i;
    if (i == 0 || i == 12) continue;  // the frame's own edges
    for (int x = test::kLeft + 1; x < test::kFrameRight; ++x) {
      if (monthColumns.count(x)) continue;
      ASSERT_EQ(g().At(x, y), DottedOn(x - test::kLeft) ? kFrameColour : 0) << "line " << i << " x " << x;
    }
  }
  // The fixed numbers check the helper itself, which otherwise would be compared only with the
  // drawing.
  EXPECT_EQ(HourLineRow(6), 10 + 214) << "noon's line: 214.5 rounds to even";
  EXPECT_EQ(HourLineRow(12), test::kFrameBottom);
}

TEST_F(EmptyFrame, TwelveDottedMonthLinesWithTheirLetters) {
  // The hour rows are skipped for the same reason as the month columns in the test before: at a
  // crossing either line may have set the pixel.
  std::set<int> hourRows;
  for (int i = 0; i <= 12; ++i) hourRows.insert(HourLineRow(i));
  const std::string letters = "JFMAMJJASOND";
  for (int m = 1; m <= 12; ++m) {
    const int x = test::kLeft + test::Nearest(m * 559.0 / 12.0);
    EXPECT_TRUE(test::TextAloneAt(g(), x, test::kFrameBottom + 5, letters.substr(m - 1, 1), kFrameColour))
        << m;
    // December's line stops short of the frame's right edge at 625, which leaves room for its
    // later samples; the last one is at 579 + 35 = 614.
    if (m == 12) {
      EXPECT_EQ(x, 579);
    }
    for (int y = test::kTop + 1; y < test::kFrameBottom; ++y) {
      if (hourRows.count(y)) continue;
      // Drawn upward from the frame's bottom.
      ASSERT_EQ(g().At(x, y), DottedOn(test::kFrameBottom - y) ? kFrameColour : 0)
          << "month " << m << " y " << y;
    }
  }
}

// The offsets add up text widths at eight pixels a letter: LONDON takes 48 and 51:32 takes 40. The
// angles are aligned to the right, ending at 559 + 68 = 627; their 41 characters take 328 pixels,
// so the text starts at column 299.
TEST_F(EmptyFrame, HeaderNamesThePlaceAndTheAngles) {
  constexpr int kHeader = 12;
  EXPECT_TRUE(test::TextAloneAt(g(), 20, 0, "LONDON", kHeader));
  EXPECT_TRUE(test::TextAloneAt(g(), 48 + 50, 0, "51:32", kHeader));
  EXPECT_TRUE(test::TextAloneAt(g(), 48 + 50 + 40, 0, "N", kHeader));
  EXPECT_TRUE(test::TextAloneAt(g(), 88 + 90, 0, "0:00", kHeader));
  // The longitude starts at 178 and is 32 pixels wide, so a letter after it would have begun about
  // here.
  EXPECT_EQ(g().At(178 + 32 + 3, 3), 0) << "no letter for 0:00";
  const std::string angles = "Twilight angle fajr/isha: 18.00/18.00 deg";
  EXPECT_TRUE(test::TextAloneAt(g(), 559 + 68 - 8 * static_cast<int>(angles.size()), 0, angles, kHeader));
}

// --- the curves -------------------------------------------------------------

class WorkedGraph : public ::testing::Test {
 protected:
  // The graph for `settings` at the current place, and the samples expected.
  void Draw(std::int16_t fajr, std::int16_t asr, std::int16_t isha) {
    // The settings must be in place before the graph runs, and the expectation is taken from the
    // same program afterwards. Fajr choice 2 drops the F curve. Asr choice 1 keeps A1, 2 keeps A2
    // and 3 keeps both. Isha choice 1 keeps I, 2 keeps the two one-seventh curves and 3 keeps all
    // three.
    test::SetChoices(rig.program, fajr, asr, isha);
    test::SetDate(rig.program, 1, 1, 1994);
    test::RunGraph(rig);
    expected = test::ExpectedSamples(rig.program.Place, rig.program.Settings, 1994);
  }
  const GraphicsScreen& g() const { return rig.graphics; }

  // Every expected circle that no later one of its date covers is there.
  void ExpectCircles() {
    // Counts the circles really compared, so that the test cannot pass because the expectation was
    // empty or nearly all points were skipped as covered. The limit is 192, an average of four a
    // date.
    int checked = 0;
    for (const test::Sample& s : expected) {
      for (std::size_t i = 0; i < s.points.size(); ++i) {
        if (test::CoveredLater(s, i)) continue;
        const test::Point& pt = s.points[i];
        ++checked;
        EXPECT_TRUE(test::CircleAt(g(), pt.x, pt.y, pt.colour))
            << pt.label << " of " << s.month << "/" << s.k << " at (" << pt.x << ", " << pt.y << ")";
      }
    }
    EXPECT_GT(checked, 48 * 4);
  }

  // No circle of `colour` anywhere inside the frame.
  bool AnyCircleOf(int colour) const {
    // Tries each pixel of the frame as a centre. The result is reliable for index 2 as well,
    // because the dotted grid does not set all five tested pixels.
    for (int y = test::kTop; y <= test::kFrameBottom; ++y)
      for (int x = test::kLeft; x <= test::kFrameRight; ++x)
        if (test::CircleAt(g(), x, y, colour)) return true;
    return false;
  }

  Rig rig;
  std::vector<test::Sample> expected;
};

// Choices 1, 3, 1 give one Fajr, both Asr times and the Isha by angle, which together with
// sunrise, Maghrib and Zawal makes seven curves.
TEST_F(WorkedGraph, DefaultSettingsDrawSevenCurvesAtTheirTimes) {
  test::SetWorkedPlace(rig.program);
  Draw(1, 3, 1);
  ExpectCircles();
  EXPECT_FALSE(AnyCircleOf(test::curve_colour::kIsha7));
  EXPECT_FALSE(AnyCircleOf(test::curve_colour::kFajr7));
  // The first date's labels, left of the January line.
  const test::Sample& first = expected.front();
  std::vector<std::string> labels;
  for (const test::Point& pt : first.points) {
    labels.push_back(pt.label);
    EXPECT_TRUE(test::TextAt(g(), pt.labelX, pt.labelY, pt.label, pt.colour)) << pt.label;
  }
  // The order is the drawing order, which matters because a later circle can cover an earlier one
  // on the same date.
  EXPECT_EQ(labels, (std::vector<std::string>{"SR", "M", "F", "I", "Z", "A1", "A2"}));
  // A worked figure: Zawal on 1 January 1994 at Greenwich is about 12:03.
  EXPECT_NEAR(first.day.noon, 12.06, 0.03);
  // The graph leaves the current date at its last sample: the fourth in a month falls on day 7 * 3
  // + 1 = 22.
  EXPECT_EQ(rig.program.CurrentDate.day, 22);
  EXPECT_EQ(rig.program.CurrentDate.month, 12);
  EXPECT_EQ(rig.program.SummerHour, 0);
  EXPECT_FALSE(rig.graphics.IsOpen());
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

// Isha choice 2 replaces the Isha curve by the two one-seventh curves, and Asr choice 1 leaves out
// the second Asr.
TEST_F(WorkedGraph, OneSeventhCurvesFollowTheIshaChoice) {
  test::SetWorkedPlace(rig.program);
  Draw(1, 1, 2);
  ExpectCircles();
  EXPECT_FALSE(AnyCircleOf(test::curve_colour::kIsha));
  EXPECT_FALSE(AnyCircleOf(test::curve_colour::kAsr2));
  EXPECT_TRUE(AnyCircleOf(test::curve_colour::kIsha7));
  EXPECT_TRUE(AnyCircleOf(test::curve_colour::kFajr7));
}

TEST_F(WorkedGraph, FajrChoiceTwoDropsOnlyTheFajrCurve) {
  test::SetWorkedPlace(rig.program);
  Draw(2, 2, 1);
  ExpectCircles();
  EXPECT_FALSE(AnyCircleOf(test::curve_colour::kFajr));
  EXPECT_FALSE(AnyCircleOf(test::curve_colour::kFajr7)) << "the 1/7 Fajr follows the Isha choice";
  EXPECT_FALSE(AnyCircleOf(test::curve_colour::kAsr1));
  EXPECT_TRUE(AnyCircleOf(test::curve_colour::kAsr2));
}

// The one-seventh labels swap sides south of the equator.
TEST(GraphLabels, OneSeventhLabelsByHemisphere) {
  struct Case {
    const char* name;
    double latitude, longitude, refLongitude;
    // Row offsets of the I7 and F7 labels from their circles; a negative one puts the label higher
    // on the screen.
    int ishaDy, fajrDy;
  };
  for (const Case c : {Case{"LONDON", 51.0 + 32.0 / 60.0, 0.0, 0.0, -6, 6},
                       Case{"SYDNEY", -(33.0 + 52.0 / 60.0), 151.2, 150.0, 6, -6}}) {
    Rig r;
    r.program.Place = {c.name, c.latitude, c.longitude, c.refLongitude, 20, 0};
    test::SetChoices(r.program, 2, 3, 2);  // no F or I label beside them
    test::SetDate(r.program, 1, 1, 1994);
    test::RunGraph(r);
    const auto samples = test::ExpectedSamples(r.program.Place, r.program.Settings, 1994);
    const test::Sample& first = samples.front();
    // Without this count the test would pass if neither label were among the expected points, as
    // the loop skips all others.
    int found = 0;
    for (const test::Point& pt : first.points) {
      if (pt.label != "I7" && pt.label != "F7") continue;
      ++found;
      // Compares the expectation with the table here, so the rule for each hemisphere is checked
      // apart from the fixture; the next check looks for the text on the screen.
      EXPECT_EQ(pt.labelY - pt.y, pt.label == "I7" ? c.ishaDy : c.fajrDy) << c.name;
      EXPECT_TRUE(test::TextAt(r.graphics, pt.x - 25, pt.y + (pt.label == "I7" ? c.ishaDy : c.fajrDy),
                               pt.label, pt.colour))
          << c.name << " " << pt.label;
    }
    EXPECT_EQ(found, 2) << c.name;
  }
}

// North of the Arctic circle the sun neither rises nor sets on some dates:
// those dates lose their sunrise, Maghrib and 1/7 circles; Zawal is there on
// all 48.
TEST_F(WorkedGraph, PolarDatesLoseTheirSunCurvesButNotZawal) {
  rig.program.Place = {"TROMSO", 69.0 + 39.0 / 60.0, 18.95, 15.0, 10, 0};
  Draw(1, 3, 3);
  // Zawal is counted once a date, either by its own circle or by the Asr circle that covers it, so
  // the total must reach 48.
  int polar = 0, zawal = 0;
  for (const test::Sample& s : expected) {
    const int x = test::ColumnOf(s.month, s.k);
    // In the polar night the Asr times fall just after noon and their circles
    // cover Zawal's; every other date shows it.
    std::size_t z = 0;
    while (s.points[z].colour != test::curve_colour::kZawal) ++z;
    if (test::CoveredLater(s, z)) {
      // The last point of a date has nothing drawn after it, so its circle must be whole.
      const test::Point& asr = s.points.back();
      EXPECT_TRUE(test::CircleAt(g(), asr.x, asr.y, asr.colour)) << s.month << "/" << s.k;
      ++zawal;
    } else {
      zawal += test::CircleAt(g(), x, test::RowOf(s.day.noon), test::curve_colour::kZawal);
    }
    if (s.day.noSunriseSunset == 0) continue;
    ++polar;
    // A polar date has no sunrise or Maghrib time to give a row, so the whole column is searched
    // for a circle in these colours.
    for (int y = test::kTop; y <= test::kFrameBottom; ++y)
      for (int colour : {test::curve_colour::kSunrise, test::curve_colour::kMaghrib,
                         test::curve_colour::kIsha7, test::curve_colour::kFajr7})
        EXPECT_FALSE(test::CircleAt(g(), x, y, colour)) << s.month << "/" << s.k << " colour " << colour;
  }
  // The two limits make sure that the place yields both polar and ordinary dates, so both branches
  // of the loop are exercised.
  EXPECT_GT(polar, 4) << "midnight sun and polar night";
  EXPECT_LT(polar, 40);
  EXPECT_EQ(zawal, 48);
  ExpectCircles();
}

// West of its zone's meridian a summer Isha falls after midnight: it is drawn
// near the bottom, at its time less 24 hours.
TEST_F(WorkedGraph, IshaAfterMidnightIsDrawnNearTheBottom) {
  // 30 degrees west of the zone's meridian puts the sun two hours behind the clock, which pushes
  // some Isha times past 24.
  rig.program.Place = {"WESTLAND", 45.0, -30.0, 0.0, 0, 0};
  Draw(1, 3, 1);
  int late = 0;
  for (const test::Sample& s : expected) {
    if (s.day.noIsha != 0 || s.day.isha < 24.0) continue;
    ++late;
    const int y = test::RowOf(s.day.isha - 24.0);
    // 30 rows are about 1 hour 40 minutes. An Isha of 24.5 becomes 0.5 and lies at row 430, below
    // the limit of 409.
    EXPECT_GT(y, test::kFrameBottom - 30) << s.month << "/" << s.k;
    EXPECT_TRUE(test::CircleAt(g(), test::ColumnOf(s.month, s.k), y, test::curve_colour::kIsha))
        << s.month << "/" << s.k << " isha " << s.day.isha;
  }
  EXPECT_GT(late, 0) << "no Isha after midnight at this place";
  ExpectCircles();
}

TEST_F(WorkedGraph, BlackAndWhiteSettingDrawsEverythingInWhite) {
  test::SetWorkedPlace(rig.program);
  rig.program.Settings.monitorType = 'M';
  // Choices 3, 3, 3 draw all nine curves. ExpectCircles cannot be used afterwards, because it
  // looks for the colours of a colour screen.
  Draw(3, 3, 3);
  int white = 0;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      ASSERT_TRUE(g().At(x, y) == 0 || g().At(x, y) == 15) << x << ", " << y;
      white += g().At(x, y) == 15;
    }
  // Four samples a month make index 24 the first of July.
  const test::Sample& july = expected[24];
  EXPECT_TRUE(test::CircleAt(g(), july.points.front().x, july.points.front().y, 15));
  EXPECT_GT(white, 5000);
}

// The key test comes before every sample: a key that is not ESC is dropped,
// ESC before the second date leaves with one date drawn.
TEST_F(WorkedGraph, EscBetweenTwoSamplesStopsTheGraph) {
  test::SetWorkedPlace(rig.program);
  // The first key is taken before the first sample and the ESC before the second, so exactly one
  // date is drawn.
  rig.keys.TypeAhead('x').TypeAhead(27);
  test::SetDate(rig.program, 1, 1, 1994);
  test::RunGraph(rig, false);
  expected = test::ExpectedSamples(rig.program.Place, rig.program.Settings, 1994);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_FALSE(rig.graphics.IsOpen());
  // A second sample would have moved the day to 8.
  EXPECT_EQ(rig.program.CurrentDate.day, 1);
  EXPECT_EQ(rig.program.CurrentDate.month, 1);
  const test::Sample& first = expected[0];
  const test::Sample& second = expected[1];
  // The last point of the first date shows that this date was finished, not cut off halfway.
  EXPECT_TRUE(test::CircleAt(g(), first.points.back().x, first.points.back().y, first.points.back().colour));
  for (const test::Point& pt : second.points)
    EXPECT_FALSE(test::CircleAt(g(), pt.x, pt.y, pt.colour)) << pt.label;
}

// --- start-up failures -----------------------------------------------------

// Without a display the warning box shows the platform's message and the
// graph is not drawn (the main menu coming back is the app's test).
TEST(GraphStartUp, NoDisplayShowsTheBoxAndDrawsNoGraph) {
  for (const std::string& message : test::kNoDisplayMessages) {
    Rig rig;
    test::SetWorkedPlace(rig.program);
    test::StoreCurrentPlaceInAtlas(rig.program);
    rig.graphicsBackend.openResult = {graph_result::kNotDetected, message};
    rig.program.MenuChoice = 3;
    rig.keys.Type("\r");
    DrawPrayerGraph(rig.program);
    EXPECT_EQ(rig.program.EscapeFlag, 1);
    EXPECT_EQ(rig.delay.pauses, (std::vector<int>{3000}));
    EXPECT_EQ(rig.Row(2).substr(11, 25), "WARNING: Graphics Error !");
    // Long messages are cut at 78 characters. The second message has 87, so it reaches this limit,
    // while the first fits whole.
    const std::string shown = message.substr(0, 78);
    EXPECT_EQ(rig.Row(3).substr(1, shown.size()), shown);
    // The box is at least 46 wide and grows with the message: 39 characters leave it at 46, and
    // the cut 78 make it 79, which puts the closing character in column 80.
    const int width = std::max(46, static_cast<int>(shown.size()) + 1);
    EXPECT_EQ(rig.screen.At(width + 1, 3).ch, 176) << "the frame closes after the message";
    EXPECT_EQ(rig.screen.CurrentBackground(), 1);
    EXPECT_FALSE(rig.graphics.IsOpen());
    // A screen that failed to open must not be closed.
    EXPECT_EQ(rig.graphicsBackend.closes, 0);
  }
}

// ESC at the place question returns before the graphics screen is opened, so even a failed attempt
// would show in the count.
TEST(GraphStartUp, EscInThePlaceSelectionOpensNoGraphics) {
  Rig rig;
  test::SetWorkedPlace(rig.program);
  test::StoreCurrentPlaceInAtlas(rig.program);
  rig.program.MenuChoice = 3;
  rig.keys.Press(27);
  DrawPrayerGraph(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(rig.graphicsBackend.opens, 0);
}

}  // namespace
}  // namespace mwq
