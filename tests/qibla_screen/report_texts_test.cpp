#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "qibla/magnetic_model.h"
#include "qibla/qibla_direction.h"
#include "qibla_screen/qibla_screen.h"
#include "report/report_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

// A model of degree 1: an axial dipole g(1,0) and an h(1,1) that tilts
// magnetic north east or west. At 0 N 0 E the declination follows h(1,1).
std::string DipoleModel(double h11) {
  char text[256];
  std::snprintf(text, sizeof text,
                "    2025.0            TEST\n"
                "  1  0  -30000.0       0.0        0.0        0.0\n"
                "  1  1       0.0   %7.1f        0.0        0.0\n",
                h11);
  return text;
}

double DeclinationAtOrigin(double h11) {
  std::istringstream in(DipoleModel(h11));
  MagneticModel model;
  model.MagneticField(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 'Y', &in);
  model.MagneticField(0.0, 0.0, 0.0, 2026.0, 0.0, 0.0, 0.0, 'Y', nullptr);
  return model.Result().magneticDeclination;
}

// The h(1,1) giving a declination as close to `wanted` as the 3 decimals of
// the file's one decimal allows, by bisection (the declination rises monotonically with it
// here, whichever its sign).
double H11For(double wanted) {
  double lo = -5000.0, hi = 5000.0;
  const bool rising = DeclinationAtOrigin(hi) > DeclinationAtOrigin(lo);
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    if ((DeclinationAtOrigin(mid) < wanted) == rising)
      lo = mid;
    else
      hi = mid;
  }
  return std::round(lo * 10.0) / 10.0;
}

// The report of a place at 0 N 0 E on 1 January 2026 with the given model.
test::Rig* ReportAtOrigin(test::Rig& rig, const std::string& model) {
  Program& p = rig.program;
  p.Place = Place{"ORIGIN", 0.0, 0.0, 0.0, 0, 0};
  test::WriteFile(p.FilePath("magmodel.dat"), model);
  test::StoreCurrentPlaceInAtlas(p);
  test::SetDate(p, 1, 1, 2026);
  p.MenuChoice = 4;
  rig.keys.Type("\r\r\r\rT");
  EXPECT_TRUE(test::RunToClosingPrompt(p, QiblaScreen)) << rig.Dump();
  return &rig;
}

TEST(QiblaReportTexts, DeclinationCases) {
  struct Case {
    double declination;   // wanted, degrees east
    const char* line;     // row 13 from the label on
    const char* reading;  // row 14
  };
  const Case cases[] = {
      {-3.57, "-3.57 degrees  [ - 3:34 ]", "i.e. Magnetic North is 3.57 degrees WEST of True North"},
      {-0.5, "-0.50 degrees  [ - 0:30 ]", "i.e. Magnetic North is 0.50 degrees WEST of True North"},
      {2.25, "+2.25 degrees  [ + 2:15 ]", "i.e. Magnetic North is 2.25 degrees EAST of True North"},
  };
  for (const Case& c : cases) {
    test::Rig rig;
    ReportAtOrigin(rig, DipoleModel(H11For(c.declination)));
    EXPECT_EQ(rig.Line(13), std::string("Magnetic Declination on above date: ") + c.line) << c.declination;
    EXPECT_EQ(rig.Line(14), c.reading) << c.declination;
  }
}

// Exactly 0: no sign before the value, "+" and 0:00 in the brackets, no
// east or west line.
TEST(QiblaReportTexts, ZeroDeclination) {
  ASSERT_EQ(DeclinationAtOrigin(0.0), 0.0);
  test::Rig rig;
  ReportAtOrigin(rig, DipoleModel(0.0));
  EXPECT_EQ(rig.Line(13), "Magnetic Declination on above date: 0.00 degrees  [ + 0:00 ]");
  EXPECT_EQ(rig.Line(14), "Magnetic declination varies with date and location");
}

// A bearing whose minutes round to 60 shows the next whole degree with 00.
TEST(QiblaReportTexts, SixtyMinutesCarryIntoTheDegree) {
  // Along 51.5333 N the bearing changes steadily with the longitude: find
  // where it is 119 degrees and 59.8 minutes.
  const double latitude = 51.0 + 32.0 / 60.0;
  const double wanted = 119.0 + 59.8 / 60.0;
  const auto bearing = [&](double lon) {
    return static_cast<double>(QiblaFor(latitude, lon, {}).result.direction);
  };
  double lo = -10.0, hi = 10.0;
  ASSERT_NE(bearing(lo) > wanted, bearing(hi) > wanted) << "the range brackets the bearing";
  const bool fallsEast = bearing(hi) < bearing(lo);
  for (int i = 0; i < 80; ++i) {
    const double mid = (lo + hi) / 2;
    if ((bearing(mid) > wanted) == fallsEast)
      lo = mid;
    else
      hi = mid;
  }
  test::Rig rig;
  Program& p = rig.program;
  p.Place = Place{"CARRY", latitude, lo, 0.0, 0, 0};
  test::StoreCurrentPlaceInAtlas(p);
  test::SetDate(p, 1, 1, 2026);
  p.MenuChoice = 4;
  rig.keys.Type("\r\r\r\rT");
  ASSERT_TRUE(test::RunToClosingPrompt(p, QiblaScreen));
  EXPECT_EQ(rig.Line(11), "Qibla Direction (clockwise from TRUE North):  120:00");
}

}  // namespace
}  // namespace mwq
