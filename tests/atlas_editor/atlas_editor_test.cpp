#include "atlas_editor/atlas_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "atlas/atlas_file.h"
#include "atlas/atlas_fixture.h"
#include "gazetteer/gazetteer_fixture.h"
#include "places/data_files.h"
#include "records/town_codec.h"
#include "runs/atlas_index.h"
#include "selection/selection_fixture.h"

namespace mwq {
namespace {

using test::AtlasImage;
using test::MakeTown;
using test::RecordBytes;
using test::Rig;
using test::RunUntilWaiting;

constexpr const char* kClosingPrompt = "Press SPACE BAR to return to Atlas Menu...";

struct AtlasEditorTest : ::testing::Test {
  std::filesystem::path AtlasPath() const { return rig.folder.path() / kAtlasFileName; }
  std::string AtlasFile() const { return test::ReadFileOrEmpty(AtlasPath()); }
  void WriteAtlas(const std::vector<Town>& towns) {
    test::WriteFile(AtlasPath(), AtlasImage(static_cast<std::int16_t>(towns.size()), towns));
  }
  // The menu item, the keys of its screen, and X to leave the menu.
  void RunMenu(char item, const std::string& keys) {
    rig.keys.Type(std::string(1, item)).Type(keys).Type("X");
    AtlasMenuLoop(rig.program, 0);
    EXPECT_EQ(rig.keys.Remaining(), 0u);
  }
  // The screen as it waits at the closing prompt after these keys.
  // Nothing is saved before that prompt, so Finish can run the screen again
  // from the start and answer the prompt.
  void RunToClosingPrompt(char item, const std::string& keys) {
    lastItem_ = item;
    lastKeys_ = keys;
    rig.keys.Type(std::string(1, item)).Type(keys);
    RunUntilWaiting([&] { AtlasMenuLoop(rig.program, 0); });
    ASSERT_EQ(rig.Line(rig.screen.CursorRow()), kClosingPrompt) << rig.Dump();
  }
  void Finish(const std::string& closingKey) { RunMenu(lastItem_, lastKeys_ + closingKey); }
  // The screen row that reads exactly this, or 0.
  int RowReading(const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (rig.Line(row) == text) return row;
    }
    return 0;
  }
  std::string Record(int slot) const { return AtlasFile().substr(static_cast<std::size_t>(slot) * 56, 56); }
  Rig rig;
  char lastItem_ = 0;
  std::string lastKeys_;
};

// Paris, 48:52 N 2:20 E, zone 15 E, 35 m, with summer time.
const std::string kParisData = "N48\r52\rE2\r20\rE15\r\r35\rY";

TEST_F(AtlasEditorTest, AddStoresTheNameAndCountryInUpperCase) {
  WriteAtlas({MakeTown("GREENWICH")});
  RunToClosingPrompt('1', "paris\rfrance\r" + kParisData);
  EXPECT_EQ(rig.Line(6), "Name of town to be added: paris");
  EXPECT_EQ(rig.Line(7), "Which country is it in ? france");
  EXPECT_EQ(rig.Line(8), "");
  EXPECT_EQ(rig.Line(9), "LATITUDE OF TOWN ?  48:52 N");
  const int added = RowReading("Town will be added to database");
  ASSERT_GT(added, 9) << rig.Dump();
  EXPECT_EQ(rig.Line(added + 1), "");
  EXPECT_EQ(rig.screen.CursorRow(), added + 2);

  Finish(" ");
  ASSERT_EQ(AtlasFile().size(), 3u * 56);
  EXPECT_EQ(AtlasFile().substr(0, 2), std::string("\x02\x00", 2));
  // A fresh slot: every byte no field covers is 0.
  Town expected;
  SetTownName(expected, "PARIS");
  SetTownCountry(expected, "FRANCE");
  SetTownSummerTime(expected, 1);
  SetTownLatitude(expected, 48 + 52 / 60.0);
  SetTownLongitude(expected, 2 + 20 / 60.0);
  SetTownRefLongitude(expected, 15.0);
  SetTownHeight(expected, 35);
  EXPECT_EQ(Record(2), RecordBytes(expected));
  EXPECT_EQ(Record(1), RecordBytes(MakeTown("GREENWICH"))) << "the other town is written back as read";
}

// A town the world gazetteer holds offers its position, meridian and summer
// answer for ENTER; the record keeps them as the atlas does, without a zone.
TEST_F(AtlasEditorTest, AddOffersAGazetteerTownsValues) {
  WriteAtlas({MakeTown("GREENWICH")});
  std::filesystem::create_symlink(test::RealGazetteerPath(), rig.folder.path() / kGazetteerFileName);
  RunToClosingPrompt('1', "delhi\rindia\r" + std::string(11, '\r'));
  EXPECT_EQ(rig.Line(9), "Found in the world gazetteer: Delhi, India (Asia/Kolkata)");
  EXPECT_EQ(rig.Line(10), "ENTER keeps: 28:39 N  77:14 E  meridian 82:30 E  height 0  summer time N");
  Finish(" ");
  ASSERT_EQ(AtlasFile().size(), 3u * 56);
  Town added;
  std::copy_n(Record(2).begin(), 56, added.bytes.begin());
  EXPECT_EQ(TownName(added), "DELHI");
  EXPECT_EQ(TownCountry(added), "INDIA");
  EXPECT_NEAR(TownLatitude(added), 28 + 39 / 60.0, 1e-9);  // the 6-byte real keeps some 11 digits
  EXPECT_NEAR(TownLongitude(added), 77 + 14 / 60.0, 1e-9);
  EXPECT_DOUBLE_EQ(TownRefLongitude(added), 82.5);
  EXPECT_EQ(TownSummerTime(added), 0);
  EXPECT_EQ(rig.program.ClockZone, "") << "an atlas town keeps its own meridian";
}

TEST_F(AtlasEditorTest, AddRefusesANameTheAtlasHasInAnyCase) {
  WriteAtlas({MakeTown("GREENWICH"), MakeTown("NEW YORK")});
  const std::string before = AtlasFile();
  RunToClosingPrompt('1', "New York\r");
  EXPECT_EQ(rig.Line(6), "Name of town to be added: New York");
  EXPECT_EQ(rig.Line(7), "");
  EXPECT_EQ(rig.Line(8), "This town already exists in database!");
  EXPECT_EQ(rig.Line(9), "");
  EXPECT_EQ(rig.screen.CursorRow(), 10);
  EXPECT_EQ(RowReading("Which country is it in ?"), 0);
  Finish(" ");
  EXPECT_EQ(AtlasFile(), before);
}

TEST_F(AtlasEditorTest, AnEmptyNameSavesNothingAndSaysNothing) {
  WriteAtlas({MakeTown("GREENWICH")});
  const std::string before = AtlasFile();
  RunToClosingPrompt('1', "\r");
  EXPECT_EQ(rig.screen.CursorRow(), 8);
  EXPECT_EQ(rig.Line(7), "");
  Finish(" ");
  EXPECT_EQ(AtlasFile(), before);
}

TEST_F(AtlasEditorTest, EscapeAtTheClosingPromptLeavesTheTownOut) {
  WriteAtlas({MakeTown("GREENWICH")});
  const std::string before = AtlasFile();
  RunMenu('1', "paris\rfrance\r" + kParisData + "\x1b");
  EXPECT_EQ(AtlasFile(), before);
}

TEST_F(AtlasEditorTest, EscapeDuringAQuestionReturnsAtOnceAndSavesNothing) {
  WriteAtlas({MakeTown("GREENWICH")});
  const std::string before = AtlasFile();
  // ESC at the latitude: no closing prompt, straight back to the menu.
  RunMenu('1', "paris\rfrance\r\x1b");
  EXPECT_EQ(AtlasFile(), before);
}

TEST_F(AtlasEditorTest, AFullAtlasRefusesToAddBeforeAnyQuestion) {
  std::vector<Town> towns;
  for (int i = 1; i <= kAtlasCapacity; ++i) towns.push_back(MakeTown("T" + std::to_string(i)));
  WriteAtlas(towns);
  const std::string before = AtlasFile();
  RunToClosingPrompt('1', "");
  EXPECT_EQ(rig.Line(6), "The atlas is full: it holds 1000 towns, the most it can.");
  EXPECT_EQ(rig.Line(7), "Delete a town before adding another.");
  EXPECT_EQ(RowReading("Name of town to be added:"), 0);
  Finish(" ");
  EXPECT_EQ(AtlasFile(), before);
  EXPECT_EQ(rig.program.AtlasCount, kAtlasCapacity);
}

TEST_F(AtlasEditorTest, DeletingTheOnlyTownLeavesTheHeaderAlone) {
  WriteAtlas({MakeTown("GREENWICH")});
  RunToClosingPrompt('2', "greenwich\r");
  EXPECT_EQ(rig.Line(6), "Name of town you want to delete: greenwich");
  EXPECT_EQ(rig.Line(8), "Town will be deleted from database");
  EXPECT_EQ(rig.Line(9), "");
  EXPECT_EQ(rig.screen.CursorRow(), 10);
  Finish(" ");
  EXPECT_EQ(AtlasFile(), AtlasImage(0, {}));
}

TEST_F(AtlasEditorTest, DeletingAMiddleTownMovesTheLastIntoItsSlot) {
  WriteAtlas({MakeTown("DELTA"), MakeTown("ALPHA"), MakeTown("CHARLIE"), MakeTown("BRAVO")});
  RunMenu('2', "alpha\r ");
  EXPECT_EQ(AtlasFile(), AtlasImage(3, {MakeTown("DELTA"), MakeTown("BRAVO"), MakeTown("CHARLIE")}));
  LoadAtlas(rig.program);
  SortAtlasIndex(rig.program);
  std::vector<std::string> sorted;
  for (int position = 1; position <= rig.program.AtlasCount; ++position) {
    sorted.push_back(TownName(rig.program.Atlas[rig.program.AtlasIndex[position]]));
  }
  EXPECT_EQ(sorted, (std::vector<std::string>{"BRAVO", "CHARLIE", "DELTA"}));
}

TEST_F(AtlasEditorTest, DeletingADuplicatedNameLosesNoOtherTown) {
  // Only a damaged file holds a name twice; the town between them must stay.
  WriteAtlas({MakeTown("X"), MakeTown("KEEP"), MakeTown("X")});
  RunMenu('2', "x\r ");
  EXPECT_EQ(AtlasFile(), AtlasImage(1, {MakeTown("KEEP")}));
}

TEST_F(AtlasEditorTest, AnUnknownNameIsNotFoundForDeleteOrChange) {
  for (const char item : {'2', '3'}) {
    SCOPED_TRACE(item);
    WriteAtlas({MakeTown("GREENWICH")});
    const std::string before = AtlasFile();
    RunToClosingPrompt(item, "grenwich\r");
    EXPECT_EQ(rig.Line(8), "Town not found in database, please check spelling.");
    EXPECT_EQ(rig.Line(9), "");
    EXPECT_EQ(rig.screen.CursorRow(), 10);
    rig.keys.Type(" X");
    AtlasMenuLoop(rig.program, 0);
    EXPECT_EQ(AtlasFile(), before);
  }
}

// ENTER at the two names and at the eleven data questions.
const std::string kKeepEverything = "\r\r" + std::string(11, '\r');

TEST_F(AtlasEditorTest, ChangeWithEnterEverywhereKeepsEveryValue) {
  Town town = MakeTown("GREENWICH", 51.5333, -0.5, 0.0, 110, 1);
  SetTownCountry(town, "ENGLAND");
  WriteAtlas({MakeTown("PARIS"), town});
  RunToClosingPrompt('3', "greenwich\r" + kKeepEverything);
  EXPECT_EQ(rig.Line(6), "Name of town you want to alter: greenwich");
  EXPECT_EQ(rig.Line(7), "");
  EXPECT_EQ(rig.Line(8), "Enter new name of town ? GREENWICH");
  EXPECT_EQ(rig.Line(9), "Which country is it in ? ENGLAND");
  EXPECT_EQ(rig.Line(10), "");
  EXPECT_EQ(rig.Line(11), "LATITUDE OF TOWN ?  51:32 N");
  EXPECT_EQ(rig.Line(13), "LONGITUDE OF TOWN ? 0:30 W");
  EXPECT_EQ(rig.Line(15), "REFERENCE LONGITUDE OF TOWN (Time Zone x 15)? 0:0 E");
  EXPECT_EQ(rig.Line(17), "HEIGHT ABOVE SEA LEVEL IN METRES  (0-9999) ? 110");
  EXPECT_EQ(rig.Line(19), "IS THIS TOWN INFLUENCED BY SUMMER TIME (Y/N) ? Y");
  Finish(" ");
  Town expected = MakeTown("GREENWICH", 51 + 32 / 60.0, -0.5, 0.0, 110, 1);
  SetTownCountry(expected, "ENGLAND");
  EXPECT_EQ(Record(2), RecordBytes(expected));
  EXPECT_EQ(Record(1), RecordBytes(MakeTown("PARIS")));
}

TEST_F(AtlasEditorTest, ChangeOffersTheStoredSouthernAndWesternValues) {
  WriteAtlas({MakeTown("LIMA", -(12 + 3 / 60.0), -(77 + 2 / 60.0), -75.0, 154, 0)});
  RunMenu('3', "lima\rcallao\r\r" + std::string(11, '\r') + " ");
  EXPECT_EQ(AtlasFile(),
            AtlasImage(1, {MakeTown("CALLAO", -(12 + 3 / 60.0), -(77 + 2 / 60.0), -75.0, 154, 0)}));
}

TEST_F(AtlasEditorTest, ChangeRefusesTheNameOfAnotherTown) {
  WriteAtlas({MakeTown("ALPHA"), MakeTown("BRAVO")});
  const std::string before = AtlasFile();
  RunToClosingPrompt('3', "alpha\rBravo\r");
  EXPECT_EQ(rig.Line(8), "Enter new name of town ? Bravo");
  EXPECT_EQ(rig.Line(9), "This town already exists in database!");
  EXPECT_EQ(RowReading("Which country is it in ?"), 0);
  Finish(" ");
  EXPECT_EQ(AtlasFile(), before);
}

TEST_F(AtlasEditorTest, ChangeAcceptsTheTownsOwnName) {
  WriteAtlas({MakeTown("ALPHA"), MakeTown("BRAVO")});
  RunMenu('3', "alpha\ralpha\rspain\r" + std::string(11, '\r') + " ");
  Town expected = MakeTown("ALPHA");
  SetTownCountry(expected, "SPAIN");
  EXPECT_EQ(Record(1), RecordBytes(expected));
}

TEST_F(AtlasEditorTest, AFailedSaveShowsItsBoxAndKeepsTheTownInMemory) {
  // An atlas that cannot be read is never replaced.
  std::filesystem::create_directory(AtlasPath());
  rig.keys.Type("1paris\rfrance\r" + kParisData + " ");
  RunUntilWaiting([&] { AtlasMenuLoop(rig.program, 0); });
  // The notice of the unreadable file, then the failure box.
  EXPECT_EQ(rig.delay.pauses, (std::vector<int>{3000, 3000}));
  EXPECT_EQ(rig.program.AtlasCount, 1);
  EXPECT_EQ(TownName(rig.program.Atlas[1]), "PARIS");
  EXPECT_TRUE(std::filesystem::is_directory(AtlasPath()));
}

TEST_F(AtlasEditorTest, LookUpModeCopiesTheTownIntoThePlaceAndShowsNothing) {
  WriteAtlas({MakeTown("MAKKAH", 21.4, 39.8, 45.0, 277, 0)});
  rig.program.Place.name = "Makkah";
  AtlasMenuLoop(rig.program, 6);
  EXPECT_DOUBLE_EQ(rig.program.Place.latitude, TownLatitude(MakeTown("M", 21.4)));
  EXPECT_EQ(rig.program.Place.height, 277);
  EXPECT_EQ(rig.program.Place.name, "Makkah");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.Line(row), "");
}

}  // namespace
}  // namespace mwq
