#include "qibla_screen/qibla_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "report/report_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path kModelFile = fs::path(MAWQITAR_SOURCE_DIR) / "data" / "magmodel.dat";
const std::string kRule(63, '=');

void CopyModel(test::Rig& rig) { fs::copy_file(kModelFile, rig.program.FilePath("magmodel.dat")); }

// Menu choice 4 on the current place and the given date: place, year, month
// and day accepted with ENTER, then `answer` at the T/G question. True when the
// screen ended at its closing prompt.
bool RunQibla(test::Rig& rig, std::int16_t day, std::int16_t month, std::int16_t year,
              const std::string& answer = "T") {
  Program& p = rig.program;
  test::StoreCurrentPlaceInAtlas(p);
  test::SetDate(p, day, month, year);
  p.MenuChoice = 4;
  rig.keys.Type("\r\r\r\r").Type(answer);
  return test::RunToClosingPrompt(p, QiblaScreen);
}

int Foreground(const test::Rig& rig, int row) { return rig.screen.At(1, row).fg; }

TEST(QiblaScreenTest, TheWorkedPlaceReportsAsItShould) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program, "GREENWICH");
  CopyModel(rig);
  ASSERT_TRUE(RunQibla(rig, 15, 9, 2026));
  const Lines expected = {
      "",
      "",
      "",
      "",
      "",
      kRule,
      "GREENWICH    51:32N     0:00       15 September 2026",
      "",
      kRule,
      "",
      "Qibla Direction (clockwise from TRUE North):  119:09",
      "",
      "Magnetic Declination on above date: +1.24 degrees  [ + 1:14 ]",
      "i.e. Magnetic North is 1.24 degrees EAST of True North",
      "Magnetic declination varies with date and location",
      "",
      "Distance to Makkah   2973 statute miles (4784 km)",
      "                     2583 nautical miles",
      kRule,
      "",
      "",
      "",
      "Press SPACE BAR to return to main menu...",
      "",
      "",
  };
  EXPECT_EQ(test::ScreenLines(rig.screen, 1, 25), expected);
  // The report keeps the colour it found until the declination's reading.
  const int found = Foreground(rig, 6);
  EXPECT_NE(found, 12);
  for (int row : {7, 9, 11, 13}) EXPECT_EQ(Foreground(rig, row), found) << row;
  for (int row : {14, 15}) EXPECT_EQ(Foreground(rig, row), 12) << row;
  for (int row : {17, 18, 19, 23}) EXPECT_EQ(Foreground(rig, row), 15) << row;
  EXPECT_EQ(rig.program.EscapeFlag, 0);
  EXPECT_EQ(rig.program.Map.viewLatitude, rig.program.Place.latitude);
  EXPECT_EQ(rig.program.Map.shape, MapShape::kGlobe);
}

// Only the declination line changes when the model cannot be used; ten years
// from the epoch (2025) is too far, nine is shown as approximate.
TEST(QiblaScreenTest, TheDeclinationLineFollowsTheModel) {
  struct Case {
    const char* name;
    bool copyModel;
    std::int16_t year;
    std::string declination;  // row 13 from its label on, or its start
    bool readingLines;
  };
  const Case cases[] = {
      {"no file", false, 2026, "MAGMODEL.DAT file not found", false},
      {"ten years on", true, 2035, "- magnetic model file out of date", false},
      {"ten years back", true, 2015, "- magnetic model file out of date", false},
      {"nine years on", true, 2034, "+", true},
  };
  const std::string label = "Magnetic Declination on above date: ";
  for (const Case& c : cases) {
    test::Rig rig;
    test::SetWorkedPlace(rig.program, "GREENWICH");
    if (c.copyModel) CopyModel(rig);
    ASSERT_TRUE(RunQibla(rig, 1, 1, c.year)) << c.name;
    const std::string row13 = rig.Line(13);
    ASSERT_EQ(row13.rfind(label + c.declination, 0), 0u) << c.name << ": " << row13;
    const int distanceRow = c.readingLines ? 17 : 14;
    if (c.readingLines) {
      EXPECT_NE(row13.find(" degrees  approx [ + "), std::string::npos) << row13;
      EXPECT_EQ(rig.Line(15), "Magnetic declination varies with date and location");
    } else {
      EXPECT_EQ(row13, label + c.declination) << c.name;
    }
    EXPECT_EQ(rig.Line(distanceRow), "Distance to Makkah   2973 statute miles (4784 km)") << c.name;
    EXPECT_EQ(rig.Line(distanceRow + 1), "                     2583 nautical miles") << c.name;
    EXPECT_EQ(rig.Line(distanceRow + 2), kRule) << c.name;
    EXPECT_EQ(rig.Line(distanceRow + 6), "Press SPACE BAR to return to main menu...") << c.name;
    EXPECT_EQ(Foreground(rig, distanceRow), 15) << c.name;
    EXPECT_EQ(Foreground(rig, 13), Foreground(rig, 6)) << c.name;
  }
}

// Coefficients near the largest double sum to no number: the report says the
// model cannot be used rather than showing "nan".
TEST(QiblaScreenTest, AModelThatSumsToNoNumberIsNotShown) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program, "GREENWICH");
  // Every order of every degree near the largest double: the sums overflow.
  std::string model = "    2025.0            DAMAGED\n";
  for (int n = 1; n <= 12; ++n) {
    for (int m = 0; m <= n; ++m) {
      char line[64];
      std::snprintf(line, sizeof line, "%3d%3d  %8s   %7s\n", n, m, "9e307", "9e307");
      model += line;
    }
  }
  test::WriteFile(rig.program.FilePath("magmodel.dat"), model);
  {
    std::ifstream file(rig.program.FilePath("magmodel.dat"), std::ios::binary);
    MagneticModel direct;
    direct.Load(MagneticLoadOptions{}, &file);
    direct.Compute(0.0, rig.program.Place.latitude, 0.0, 2026.0, 'Y');
    ASSERT_FALSE(std::isfinite(direct.Result().magneticDeclination)) << "the file must sum to no number";
  }
  ASSERT_TRUE(RunQibla(rig, 1, 1, 2026));
  EXPECT_EQ(rig.Line(13), "Magnetic Declination on above date: - magnetic model file out of date");
  EXPECT_EQ(rig.Line(14), "Distance to Makkah   2973 statute miles (4784 km)");
  EXPECT_EQ(rig.Dump().find("nan"), std::string::npos);
}

// At Makkah there is no bearing and no distance to show.
TEST(QiblaScreenTest, AtMakkahNeitherBearingNorDistanceIsShown) {
  test::Rig rig;
  Program& p = rig.program;
  test::SetWorkedPlace(p, "MAKKAH");
  p.Place.latitude = 21.0 + 25.0 / 60.0;
  p.Place.longitude = 39.0 + 49.0 / 60.0;
  CopyModel(rig);
  ASSERT_TRUE(RunQibla(rig, 1, 3, 2026));
  EXPECT_EQ(rig.Line(7), "MAKKAH    21:25N     39:49E       1 March 2026");
  EXPECT_EQ(rig.Line(11), "Qibla Direction (clockwise from TRUE North):  ??:??");
  EXPECT_EQ(rig.Line(15), "Magnetic declination varies with date and location");
  EXPECT_EQ(rig.Line(16), "");
  EXPECT_EQ(rig.Line(17), kRule);
  EXPECT_EQ(rig.Line(21), "Press SPACE BAR to return to main menu...");
  EXPECT_EQ(rig.Dump().find("Distance"), std::string::npos);
  EXPECT_TRUE(rig.delay.pauses.empty()) << "no message at Makkah";
}

// The answer is read only once everything is computed; ESC, T and ENTER
// give the text report (G the map, tested with the map).
TEST(QiblaScreenTest, TheQuestionComesBeforeTheAnswerIsRead) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program, "GREENWICH");
  CopyModel(rig);
  EXPECT_THROW(RunQibla(rig, 15, 9, 2026, ""), KeysExhausted);
  EXPECT_EQ(rig.Line(6), "Do you want output in TEXT or GRAPHICS (map) mode   T/G ?");
  EXPECT_EQ(rig.screen.CursorColumn(), 59);
  EXPECT_EQ(rig.program.Qibla.distanceKm, 4784);
  EXPECT_EQ(rig.program.Magnetic.modelEpoch, 2025.0);

  for (const char* answer : {"\x1b", "t", "\r"}) {
    test::Rig again;
    test::SetWorkedPlace(again.program, "GREENWICH");
    CopyModel(again);
    ASSERT_TRUE(RunQibla(again, 15, 9, 2026, answer)) << static_cast<int>(answer[0]);
    EXPECT_EQ(again.Line(11), "Qibla Direction (clockwise from TRUE North):  119:09");
    EXPECT_EQ(again.program.EscapeFlag, answer[0] == 27 ? 1 : 0);
  }
}

// Menu choice 4 about to start at GREENWICH on 15 September 2026, the model
// in the folder.
void AtGreenwichOnTheFifteenth(test::Rig& rig) {
  Program& p = rig.program;
  test::SetWorkedPlace(p, "GREENWICH");
  CopyModel(rig);
  test::StoreCurrentPlaceInAtlas(p);
  test::SetDate(p, 15, 9, 2026);
  p.MenuChoice = 4;
}

// G leaves the map to the caller: the view is set for it, nothing is drawn
// here and no graphics are opened.
TEST(QiblaScreenTest, GAsksForTheMapWithTheViewSet) {
  test::Rig rig;
  Program& p = rig.program;
  AtGreenwichOnTheFifteenth(rig);
  rig.keys.Type("\r\r\r\rg");
  EXPECT_EQ(QiblaScreen(p), QiblaOutput::kMap);
  EXPECT_EQ(p.EscapeFlag, 0);
  EXPECT_EQ(p.Map.viewLatitude, p.Place.latitude);
  EXPECT_EQ(p.Qibla.distanceKm, 4784);
  EXPECT_EQ(rig.graphicsBackend.opens, 0);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

TEST(QiblaScreenTest, EscapeBeforeTheQuestionReturnsAtOnce) {
  for (int escapes : {1, 4}) {  // at the place, at the day
    test::Rig rig;
    Program& p = rig.program;
    AtGreenwichOnTheFifteenth(rig);
    rig.keys.Type(std::string(static_cast<std::size_t>(escapes - 1), '\r')).Press(27);
    EXPECT_FALSE(test::RunToClosingPrompt(p, QiblaScreen)) << escapes;
    EXPECT_EQ(p.EscapeFlag, 1);
    EXPECT_EQ(rig.Dump().find("T/G"), std::string::npos);
    EXPECT_EQ(p.Magnetic.modelEpoch, 0.0) << "nothing computed";
    EXPECT_EQ(rig.keys.Remaining(), 0u);
  }
}

}  // namespace
}  // namespace mwq
