#include "selection/town_data_entry.h"

#include <gtest/gtest.h>

#include "selection/selection_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

using test::Rig;
using test::RunUntilWaiting;

struct TownDataTest : ::testing::Test {
  TownDataTest() {
    rig.screen.TextBackground(1);
    rig.screen.ClrScr();
    rig.screen.GotoXY(1, 11);
  }
  // No value offered for ENTER, as for a town typed in place selection.
  void EnterWithoutDefaults() { EnterTownData(rig.program, TownDataOffer{}); }
  Rig rig;
};

TEST_F(TownDataTest, AsksEveryValueAndEchoesItCompactly) {
  rig.keys.Type("S33").Press(13).Type("52").Press(13);
  rig.keys.Type("e151").Press(13).Type("12").Press(13);
  rig.keys.Type("E150").Press(13).Type("0").Press(13);
  rig.keys.Type("58").Press(13).Type("y");
  EnterWithoutDefaults();
  const Place& place = rig.program.Place;
  EXPECT_DOUBLE_EQ(place.latitude, -(33 + 52 / 60.0));
  EXPECT_DOUBLE_EQ(place.longitude, 151 + 12 / 60.0);
  EXPECT_EQ(place.refLongitude, 150.0);
  EXPECT_EQ(place.height, 58);
  EXPECT_EQ(place.summerTime, 1);
  EXPECT_EQ(rig.Line(11), "LATITUDE OF TOWN ?  33:52 S");
  EXPECT_EQ(rig.Line(12), "");
  EXPECT_EQ(rig.Line(13), "LONGITUDE OF TOWN ? 151:12 E");
  EXPECT_EQ(rig.Line(14), "");
  EXPECT_EQ(rig.Line(15), "REFERENCE LONGITUDE OF TOWN (Time Zone x 15)? 150:0 E");
  EXPECT_EQ(rig.Line(16), "");
  EXPECT_EQ(rig.Line(17), "HEIGHT ABOVE SEA LEVEL IN METRES  (0-9999) ? 58");
  EXPECT_EQ(rig.Line(18), "");
  EXPECT_EQ(rig.Line(19), "IS THIS TOWN INFLUENCED BY SUMMER TIME (Y/N) ? Y");
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

TEST_F(TownDataTest, TheSubQuestionsAreAskedBelowTheirHeading) {
  rig.keys.Type("N52").Press(13);
  RunUntilWaiting([&] { EnterWithoutDefaults(); });
  EXPECT_EQ(rig.Line(11), "LATITUDE OF TOWN ?");
  EXPECT_EQ(rig.Line(12), "       [N]orth or [S]outh : N");
  EXPECT_EQ(rig.Line(13), "            Degrees (0-90): 52");
  EXPECT_EQ(rig.Line(14), "            Minutes (0-59):");
}

TEST_F(TownDataTest, TheTopOfTheRangeSkipsTheMinutes) {
  rig.program.MenuChoice = 1;
  rig.keys.Type("N90").Press(13).Type("W180").Press(13);
  RunUntilWaiting([&] { EnterWithoutDefaults(); });
  EXPECT_EQ(rig.program.Place.latitude, 90.0);
  EXPECT_EQ(rig.program.Place.longitude, -180.0);
  EXPECT_EQ(rig.Line(11), "LATITUDE OF TOWN ?  90:0 N");
  EXPECT_EQ(rig.Line(13), "LONGITUDE OF TOWN ? 180:0 W");
}

TEST_F(TownDataTest, AQiblaRunStopsAfterTheLongitude) {
  rig.program.MenuChoice = 4;
  rig.program.Place.refLongitude = 45.0;
  rig.program.Place.height = 321;
  rig.keys.Type("N21").Press(13).Type("25").Press(13).Type("E39").Press(13).Type("49").Press(13);
  EnterWithoutDefaults();
  EXPECT_DOUBLE_EQ(rig.program.Place.latitude, 21 + 25 / 60.0);
  EXPECT_DOUBLE_EQ(rig.program.Place.longitude, 39 + 49 / 60.0);
  EXPECT_EQ(rig.program.Place.refLongitude, 45.0);
  EXPECT_EQ(rig.program.Place.height, 321);
  EXPECT_EQ(rig.Line(15), "");
}

TEST_F(TownDataTest, SuggestsTheMeridianOfTheWholeZone) {
  struct Case {
    const char* longitudeKeys;  // hemisphere, degrees ENTER, minutes ENTER
    const char* suggestion;
  };
  const Case cases[] = {
      {"W7\r30\r", "SUGGEST:  0 W"}, {"E15\r0\r", "SUGGEST: 15 E"},  {"E29\r59\r", "SUGGEST: 15 E"},
      {"W1\r55\r", "SUGGEST:  0 W"}, {"E74\r30\r", "SUGGEST: 60 E"}, {"W74\r0\r", "SUGGEST: 60 W"},
      {"E180\r", "SUGGEST:180 E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitudeKeys);
    Rig r;
    r.program.MenuChoice = 1;
    r.screen.ClrScr();
    r.screen.GotoXY(1, 11);
    r.keys.Type("N10\r0\r").Type(c.longitudeKeys);
    RunUntilWaiting([&] { EnterTownData(r.program, TownDataOffer{}); });
    EXPECT_EQ(r.Line(15), std::string("REFERENCE LONGITUDE OF TOWN (Time Zone x 15)? ") + c.suggestion);
    EXPECT_EQ(r.Line(16), "          [E]ast or [W]est:");
  }
}

TEST_F(TownDataTest, EnterIsRefusedWhereNoValueIsOffered) {
  // Each ENTER below must be ignored: were one taken, the answers after it would land on the wrong questions.
  rig.keys.Press(13).Type("S").Press(13).Type("33").Press(13).Press(13).Type("52").Press(13);
  rig.keys.Press(13).Type("E").Press(13).Type("151").Press(13).Press(13).Type("12").Press(13);
  rig.keys.Press(13).Type("E").Press(13).Type("150").Press(13).Press(13);  // minutes: 0 offered
  rig.keys.Press(13);                                                      // height: 0 offered
  rig.keys.Press(13).Type("n");
  EnterWithoutDefaults();
  EXPECT_DOUBLE_EQ(rig.program.Place.latitude, -(33 + 52 / 60.0));
  EXPECT_DOUBLE_EQ(rig.program.Place.longitude, 151 + 12 / 60.0);
  EXPECT_EQ(rig.program.Place.refLongitude, 150.0);
  EXPECT_EQ(rig.program.Place.height, 0);
  EXPECT_EQ(rig.program.Place.summerTime, 0);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

TEST_F(TownDataTest, EnterTakesTheOfferedValues) {
  rig.keys.Press(13)
      .Press(13)
      .Press(13)
      .Press(13)
      .Press(13)
      .Press(13)
      .Press(13)
      .Press(13)
      .Press(13)
      .Press(13)
      .Press(13);
  EnterTownData(rig.program,
                {21, 25, 39, 49, 45, 30, 277, EnterAnswers::kYes, 'N', 'w', 'E', std::nullopt, ""});
  EXPECT_DOUBLE_EQ(rig.program.Place.latitude, 21 + 25 / 60.0);
  EXPECT_DOUBLE_EQ(rig.program.Place.longitude, -(39 + 49 / 60.0));
  EXPECT_EQ(rig.program.Place.refLongitude, 45.5);
  EXPECT_EQ(rig.program.Place.height, 277);
  EXPECT_EQ(rig.program.Place.summerTime, 1);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

TEST_F(TownDataTest, EscapePartWayKeepsTheAnswersGivenSoFar) {
  Place& place = rig.program.Place;
  place.longitude = 7.0;
  place.refLongitude = 8.0;
  rig.keys.Type("N51").Press(13).Type("30").Press(13).Type("W1").Press(27).Type("5");
  EnterWithoutDefaults();
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(place.latitude, 51.5);
  EXPECT_EQ(place.longitude, 7.0);
  EXPECT_EQ(place.refLongitude, 8.0);
  EXPECT_EQ(rig.keys.Remaining(), 1u) << "nothing is read after ESC";
}

TEST_F(TownDataTest, EscapeAtTheSummerQuestionKeepsTheHeight) {
  rig.program.Place.summerTime = 1;
  rig.keys.Type("N10\r0\rE10\r0\rE0\r0\r99\r").Press(27);
  EnterWithoutDefaults();
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(rig.program.Place.height, 99);
  EXPECT_EQ(rig.program.Place.summerTime, 1);
}

}  // namespace
}  // namespace mwq
