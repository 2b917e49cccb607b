#include "selection/world_town.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "atlas/atlas_fixture.h"
#include "gazetteer/gazetteer_fixture.h"
#include "program/world_towns.h"
#include "selection/select_place.h"
#include "selection/selection_fixture.h"

namespace mwq {
namespace {

using test::Rig;
using test::RunUntilWaiting;
using ::testing::StartsWith;

constexpr int kAllTheQuestions = 11;  // three for each angle, the height, summer time

struct WorldTownTest : ::testing::Test {
  WorldTownTest() {
    test::WriteAtlasOf(rig, {"GREENWICH"});
    rig.program.Place.name = "GREENWICH";
    rig.program.MenuChoice = 1;
    rig.program.CurrentDate.year = 2026;
    rig.screen.TextBackground(1);
    rig.screen.ClrScr();
  }
  void UseGazetteer(const std::filesystem::path& file) {
    std::filesystem::create_symlink(file, rig.folder.path() / kGazetteerFileName);
  }
  // Types the name, then ENTER at every question, up to the year's.
  void EnterThrough(const std::string& name, int enters) {
    rig.keys.Type(name).Press(key::kEnter);
    for (int i = 0; i < enters; ++i) rig.keys.Press(key::kEnter);
    RunUntilWaiting([&] { SelectPlace(rig.program); });
  }
  Rig rig;
};

// Each case: the file, the name typed, the lines under the atlas's notice and
// the place that ENTER at every question leaves. Positions from GeoNames,
// to the nearest minute; meridians from the zones' standard offsets.
struct FoundCase {
  const char* what;
  bool realGazetteer;
  const char* typed;
  std::vector<std::string> lines;
  double latitude, longitude, refLongitude;
  const char* zone;  // whose clock the times are shown on
};

TEST_F(WorldTownTest, ATownFoundOffersItsValuesForEnter) {
  const FoundCase cases[] = {
      {"India's half-hour zone",
       true,
       "delhi",
       {"Found in the world gazetteer: Delhi, India (Asia/Kolkata)",
        "ENTER keeps: 28:39 N  77:14 E  meridian 82:30 E  height 0  summer time N"},
       28 + 39 / 60.0,
       77 + 14 / 60.0,
       82.5,
       "Asia/Kolkata"},
      {"minutes below ten keep two digits",
       true,
       "karachi",
       {"Found in the world gazetteer: Karachi, Pakistan (Asia/Karachi)",
        "ENTER keeps: 24:52 N  67:01 E  meridian 75:00 E  height 0  summer time N"},
       24 + 52 / 60.0,
       67 + 1 / 60.0,
       75.0,
       "Asia/Karachi"},
      {"a European town changes its clocks",
       false,
       "paris",
       {"Found in the world gazetteer: Paris, France (Europe/Paris)",
        "ENTER keeps: 48:51 N  2:21 E  meridian 15:00 E  height 0  summer time Y"},
       48 + 51 / 60.0,
       2 + 21 / 60.0,
       15.0,
       "Europe/Paris"},
      {"south and west, an accent the code page lacks",
       false,
       "sao paulo",
       {"Found in the world gazetteer: Sao Paulo, Brazil (America/Sao_Paulo)",
        "ENTER keeps: 23:33 S  46:38 W  meridian 45:00 W  height 0  summer time N"},
       -(23 + 33 / 60.0),
       -(46 + 38 / 60.0),
       -45.0,
       "America/Sao_Paulo"},
      {"an accent the code page has",
       false,
       "zurich",
       {"Found in the world gazetteer: Z\x81rich, Switzerland (Europe/Zurich)",
        "ENTER keeps: 47:22 N  8:33 E  meridian 15:00 E  height 0  summer time Y"},
       47 + 22 / 60.0,
       8 + 33 / 60.0,
       15.0,
       "Europe/Zurich"},
  };
  for (const FoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    Rig& r = rig;
    r.program.worldTowns = {};
    std::filesystem::remove(r.folder.path() / kGazetteerFileName);
    UseGazetteer(c.realGazetteer ? test::RealGazetteerPath() : test::TinyGazetteerPath());
    EnterThrough(c.typed, kAllTheQuestions);
    EXPECT_EQ(r.Line(8), "This town does not exist in atlas database");
    EXPECT_EQ(r.Line(9), c.lines[0]);
    EXPECT_EQ(r.Line(10), c.lines[1]);
    EXPECT_EQ(r.Line(11), "");
    EXPECT_EQ(r.program.Place.name, c.typed) << "the name stays as typed";
    EXPECT_DOUBLE_EQ(r.program.Place.latitude, c.latitude);
    EXPECT_DOUBLE_EQ(r.program.Place.longitude, c.longitude);
    EXPECT_DOUBLE_EQ(r.program.Place.refLongitude, c.refLongitude);
    EXPECT_EQ(r.program.Place.height, 0);
    // Kept as offered, the town's clock is its zone's, not the settings' rule.
    EXPECT_EQ(r.program.ClockZone, c.zone);
    EXPECT_EQ(r.program.Place.summerTime, 0);
    EXPECT_THAT(r.Dump(), ::testing::HasSubstr("ENTER THE YEAR IN FULL")) << "every question answered";
    EXPECT_EQ(r.keys.Remaining(), 0u);
  }
}

// An answer other than the one offered is the user's own clock: the meridian
// and summer rule as typed, no zone.
TEST_F(WorldTownTest, AnotherSummerAnswerLeavesTheZone) {
  UseGazetteer(test::TinyGazetteerPath());
  rig.program.ClockZone = "Asia/Tokyo";  // a town chosen before
  rig.keys.Type("paris").Press(key::kEnter);
  for (int i = 0; i < kAllTheQuestions - 1; ++i) rig.keys.Press(key::kEnter);
  rig.keys.Type("N");
  RunUntilWaiting([&] { SelectPlace(rig.program); });
  EXPECT_EQ(rig.program.ClockZone, "");
  EXPECT_EQ(rig.program.Place.summerTime, 0);
  EXPECT_DOUBLE_EQ(rig.program.Place.refLongitude, 15.0);
}

TEST_F(WorldTownTest, TheQuestionsEchoTheValuesKept) {
  UseGazetteer(test::RealGazetteerPath());
  EnterThrough("delhi", 8);  // up to the reference longitude's minutes
  EXPECT_EQ(rig.Line(12), "LATITUDE OF TOWN ?  28:39 N");
  EXPECT_EQ(rig.Line(14), "LONGITUDE OF TOWN ? 77:14 E");
  EXPECT_EQ(rig.Line(16), "REFERENCE LONGITUDE OF TOWN (Time Zone x 15)? SUGGEST: 82:30 E");
  EXPECT_EQ(rig.Line(17), "          [E]ast or [W]est: E");
  EXPECT_EQ(rig.Line(18), "           Degrees (0-180): 82");
  EXPECT_EQ(rig.Line(19), "            Minutes (0-59):");
}

TEST_F(WorldTownTest, TypedAnswersStillReplaceTheOffer) {
  UseGazetteer(test::TinyGazetteerPath());
  rig.keys.Type("paris").Press(key::kEnter);
  rig.keys.Press(key::kEnter).Type("49").Press(key::kEnter).Press(key::kEnter);  // 49:51 N
  for (int i = 0; i < 6; ++i) rig.keys.Press(key::kEnter);
  rig.keys.Type("35").Press(key::kEnter).Type("n");
  RunUntilWaiting([&] { SelectPlace(rig.program); });
  EXPECT_DOUBLE_EQ(rig.program.Place.latitude, 49 + 51 / 60.0);
  EXPECT_EQ(rig.program.Place.height, 35);
  EXPECT_EQ(rig.program.Place.summerTime, 0);
}

TEST_F(WorldTownTest, TheQiblaAsksThePositionOnly) {
  UseGazetteer(test::TinyGazetteerPath());
  rig.program.MenuChoice = 4;
  rig.program.Place.refLongitude = 30.0;
  rig.keys.Type("tromso").Press(key::kEnter);
  for (int i = 0; i < 6; ++i) rig.keys.Press(key::kEnter);
  RunUntilWaiting([&] { SelectPlace(rig.program); });
  EXPECT_EQ(rig.Line(9), "Found in the world gazetteer: Tromso, Norway (Europe/Oslo)");
  EXPECT_EQ(rig.Line(10), "ENTER keeps: 69:39 N  18:57 E");
  EXPECT_DOUBLE_EQ(rig.program.Place.latitude, 69 + 39 / 60.0);
  EXPECT_EQ(rig.program.Place.refLongitude, 30.0) << "not asked in a Qibla run";
}

TEST_F(WorldTownTest, AZoneTheSystemLacksOffersThePositionOnly) {
  std::string bytes = test::ReadFileOrEmpty(test::TinyGazetteerPath());
  const std::size_t zone = bytes.find("Europe/Zurich");
  ASSERT_NE(zone, std::string::npos);
  bytes.replace(zone, 13, "Europe/Zzzzzz");
  test::WriteFile(rig.folder.path() / kGazetteerFileName, bytes);
  EnterThrough("zurich", 7);  // the position, then the meridian's letter waits
  EXPECT_EQ(rig.Line(9), "Found in the world gazetteer: Z\x81rich, Switzerland (Europe/Zzzzzz)");
  EXPECT_THAT(rig.Line(10),
              StartsWith("Meridian and summer time to type: unknown time zone \"Europe/Zzzzzz\""));
  EXPECT_EQ(rig.Line(11), "ENTER keeps: 47:22 N  8:33 E");
  EXPECT_DOUBLE_EQ(rig.program.Place.longitude, 8 + 33 / 60.0);
  EXPECT_EQ(rig.Line(17), "REFERENCE LONGITUDE OF TOWN (Time Zone x 15)? SUGGEST:  0 E");
  EXPECT_EQ(rig.Line(18), "          [E]ast or [W]est:") << "ENTER offers nothing";
}

TEST_F(WorldTownTest, ANameTheGazetteerLacksIsEnteredByHand) {
  UseGazetteer(test::TinyGazetteerPath());
  EnterThrough("atlantis", 1);  // ENTER alone is no answer
  EXPECT_EQ(rig.Line(9), "Enter remaining data manually.");
  EXPECT_EQ(rig.Line(11), "LATITUDE OF TOWN ?");
  EXPECT_EQ(rig.Line(12), "       [N]orth or [S]outh :");
  EXPECT_TRUE(rig.program.worldTowns.tried);
}

TEST_F(WorldTownTest, ADamagedGazetteerGoesOnWithManualEntry) {
  std::vector<std::uint8_t> bytes = test::TinyGazetteerBytes();
  bytes.resize(100);
  test::WriteFile(rig.folder.path() / kGazetteerFileName, std::string(bytes.begin(), bytes.end()));
  EnterThrough("paris", 1);
  EXPECT_THAT(rig.Line(9), StartsWith("World gazetteer not used: "));
  EXPECT_THAT(rig.Line(9), ::testing::HasSubstr("gazetteer.mwg is damaged"));
  EXPECT_LE(rig.Line(9).size(), 79u) << "one row, however long the folder's name";
  EXPECT_EQ(rig.Line(10), "Enter remaining data manually.");
  EXPECT_EQ(rig.Line(12), "LATITUDE OF TOWN ?");
  EXPECT_EQ(rig.Line(13), "       [N]orth or [S]outh :") << "ENTER offers nothing";
  EXPECT_EQ(rig.program.Place.latitude, 1000.0);
}

TEST_F(WorldTownTest, ATownOfTheAtlasNeverOpensTheGazetteer) {
  UseGazetteer(test::TinyGazetteerPath());
  rig.keys.Press(key::kEnter);
  RunUntilWaiting([&] { SelectPlace(rig.program); });
  EXPECT_FALSE(rig.program.worldTowns.tried);
}

// To the nearest whole minute, so a stored 10.9999 offers 11:00 and never
// 10:60; a damaged value beyond the globe, or not a number, offers nothing.
TEST(OfferAngle, RoundsToTheNearestMinute) {
  const struct {
    double degrees;
    char letter;
    std::int16_t whole, minutes;
  } cases[] = {
      {28.65195, 'N', 28, 39}, {-23.5475, 'S', 23, 33}, {10.9999, 'N', 11, 0},
      {-0.004, 'N', 0, 0},     {-89.99999, 'S', 90, 0}, {90.0, 'N', 90, 0},
      {90.5, 'X', 91, 60},     {-1e9, 'X', 91, 60},     {std::nan(""), 'X', 91, 60},
  };
  for (const auto& c : cases) {
    const AngleOffer a = OfferAngle(c.degrees, 90, 'N', 'S');
    EXPECT_EQ(a.letter, c.letter) << c.degrees;
    EXPECT_EQ(a.degrees, c.whole) << c.degrees;
    EXPECT_EQ(a.minutes, c.minutes) << c.degrees;
  }
}

}  // namespace
}  // namespace mwq
