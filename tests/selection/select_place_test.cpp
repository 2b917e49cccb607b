/*
 * Takes place selection from an atlas file written by the test to the place finally accepted, with
 * scripted keys as the user. The cursor keys move a pointer through the sorted towns and change
 * the current name as they go, and ENTER accepts that name. A typed name is looked up at its ENTER
 * instead, and one that is not found leads to the manual questions. The atlas must be written
 * before SelectPlace runs. The helpers read fixed screen columns, so moving the list on the screen
 * means changing them too.
 */
#include "selection/select_place.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "atlas/atlas_fixture.h"
#include "selection/selection_fixture.h"

namespace mwq {
namespace {

using test::AtlasImage;
using test::CityName;
using test::MakeTown;
using test::Rig;
using test::RunUntilWaiting;
using test::WriteFile;

// n towns CITY01.. stored in reverse order.
void WriteCities(Rig& rig, int n) {
  std::vector<std::string> names;
  // Written in ascending order, the towns would look right even in a list that was never sorted.
  for (int i = n; i >= 1; --i) names.push_back(CityName(i));
  test::WriteAtlasOf(rig, names);
}

// Reads columns 61 to 75 and cuts the padding. On a blank row the search gives npos, which wraps
// to 0 when 1 is added, so the result is an empty string.
std::string ListName(const Rig& rig, int row) {
  std::string name = rig.Row(row).substr(60, 15);
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// The screen row carrying "<<", or 0.
int MarkedRow(const Rig& rig) {
  int marked = 0;
  // The scan goes on after a hit, so that an old mark left behind by a moving pointer is reported
  // as a second one.
  for (int row = 1; row <= 25; ++row) {
    if (rig.Row(row).substr(76, 2) == "<<") {
      EXPECT_EQ(marked, 0) << "two marks";
      marked = row;
    }
  }
  return marked;
}

// Sorted positions first..last fill the list from row 2.
void ExpectList(const Rig& rig, int first, int last) {
  // With first 24 and last 40, CITY24 is expected on row 2 and CITY40 on row 18. Rows below the
  // last position are not looked at.
  for (int position = first; position <= last; ++position) {
    EXPECT_EQ(ListName(rig, 2 + position - first), CityName(position)) << "position " << position;
  }
}

// Each test writes its own atlas, since the towns are what varies. Run suits selections that end
// waiting for a key; a script that completes or escapes the selection must call SelectPlace
// directly, because Run reports a return as a failure.
struct SelectPlaceTest : ::testing::Test {
  SelectPlaceTest() {
    rig.program.MenuChoice = 3;  // the graph: no year or month questions
    rig.screen.TextBackground(1);
    rig.screen.ClrScr();
  }
  void Run() {
    RunUntilWaiting([&] { SelectPlace(rig.program); });
  }
  Rig rig;
};

TEST_F(SelectPlaceTest, ShowsTheCurrentPlaceAndTheFirstPage) {
  WriteCities(rig, 40);
  rig.program.Place.name = "City01";
  Run();
  EXPECT_EQ(rig.Row(2).substr(1, 30), "Current Place = City01        ");
  EXPECT_EQ(rig.Row(3).substr(1, 42), "Press ENTER to accept or type in new place");
  EXPECT_EQ(rig.Row(6).substr(0, 40), "NAME OF PLACE ?" + std::string(25, ' '));
  EXPECT_EQ(rig.screen.CursorColumn(), 19);
  EXPECT_EQ(rig.screen.CursorRow(), 6);
  ExpectList(rig, 1, 17);
  EXPECT_EQ(MarkedRow(rig), 2) << "the current name is marked although typed in mixed case";
  // Column 57 tells whether towns lie beyond the page: 30 on the first list row for towns above,
  // 31 on the last for towns below. Here 1 to 17 of 40 are shown, so only the lower sign appears.
  EXPECT_EQ(rig.screen.At(57, 2).ch, ' ');
  EXPECT_EQ(rig.screen.At(57, 18).ch, 31);
  EXPECT_EQ(rig.Row(21).substr(55, 22), "  CURSORS & PAGE UP/DN");
  EXPECT_EQ(rig.Row(22).substr(55, 23), "     to move pointer   ");
  EXPECT_EQ(rig.screen.At(60, 21).bg, 5);
  EXPECT_EQ(rig.screen.At(80, 5).ch, 176) << "the list frame";
  EXPECT_EQ(rig.screen.At(53, 24).bg, 0) << "the shadow";
}

// Each case runs one selection: the towns, the current name, the keys, and
// the list left on the screen (sorted positions first..last, the pointed
// position, 0 for none) with the current name it gives.
struct ListCase {
  const char* what;
  int towns;
  const char* current;
  // Sent as extended keys, so a case can hold list keys but not letters or ENTER.
  std::vector<std::uint8_t> scanCodes;
  int first, last, pointer;
};

std::vector<std::uint8_t> Repeat(std::uint8_t scan, int times) {
  // The parentheses select the constructor taking a count and a value; braces would make a list of
  // two elements.
  return std::vector<std::uint8_t>(static_cast<std::size_t>(times), scan);
}

// Takes a by value, so the keys are appended to a copy. In the case that uses it, 17 Downs from
// CITY02 reach town 19 with the page at 3 to 19; 18 Ups bring back the first town and the 19th has
// no effect.
std::vector<std::uint8_t> Then(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A page holds 17 towns, so the last one starts at 24 of 40 or at 4 of 20. A current town among
// the first 17 opens page 1, one from the last page opens that page, and one between, like CITY23,
// heads its own. PgDn adds 17 to the first position but stops at the last page: 1, 18, then 24
// instead of 35.
const ListCase kListCases[] = {
    {"a current town further down opens the last page", 40, "CITY30", {}, 24, 40, 30},
    // One page before the end: the last page would hide the town.
    {"the marked town stays in view", 40, "CITY23", {}, 23, 39, 23},
    {"and scrolls back from there", 40, "CITY23", {key::kUp}, 22, 38, 22},
    {"PgDn near the end shows the last page", 20, "CITY01", {key::kPgDn}, 4, 20, 4},
    {"PgDn puts the pointer on the first town of the page", 40, "CITY01", {key::kPgDn}, 18, 34, 18},
    {"PgDn twice reaches the last page", 40, "CITY01", {key::kPgDn, key::kPgDn}, 24, 40, 24},
    {"PgUp comes back", 40, "CITY01", {key::kPgDn, key::kPgUp}, 1, 17, 1},
    {"PgUp on the first page", 40, "CITY05", {key::kPgUp}, 1, 17, 1},
    {"Up stops at the first town", 5, "CITY01", {key::kUp, key::kLeft}, 1, 5, 1},
    {"Down stops at the last town", 5, "CITY01", Repeat(key::kDown, 8), 1, 5, 5},
    {"Right moves down", 5, "CITY01", {key::kRight, key::kRight}, 1, 5, 3},
    {"the list scrolls one line past its bottom", 20, "CITY17", {key::kDown}, 2, 18, 18},
    {"Up inside the list does not scroll",
     20,
     "CITY17",
     {key::kDown, key::kUp, key::kUp, key::kUp},
     2,
     18,
     15},
    {"and one line past its top", 20, "CITY02", Then(Repeat(key::kDown, 17), Repeat(key::kUp, 19)), 1, 17, 1},
    {"a name not in the atlas marks nothing", 5, "MAKKAH", {}, 1, 5, 0},
    {"until the first Down marks the first town", 5, "MAKKAH", {key::kDown}, 1, 5, 1},
    {"other keys do nothing", 5, "CITY02", {key::kHome, key::kF1}, 1, 5, 2},
};

TEST_F(SelectPlaceTest, TheListFollowsThePageAndCursorKeys) {
  for (const ListCase& c : kListCases) {
    SCOPED_TRACE(c.what);
    // A Rig per case keeps keys, screen and current name from carrying over. The fixture's
    // constructor prepared only its own rig, so MenuChoice has to be set again.
    Rig r;
    r.program.MenuChoice = 3;
    WriteCities(r, c.towns);
    r.program.Place.name = c.current;
    for (std::uint8_t scan : c.scanCodes) r.keys.Extended(scan);
    r.keys.Type("1");  // ignored: not a letter, not a list key
    RunUntilWaiting([&] { SelectPlace(r.program); });
    ExpectList(r, c.first, c.last);
    EXPECT_EQ(r.screen.At(61, 2 + c.last - c.first + 1).ch, 176) << "the frame closes below the list";
    EXPECT_EQ(MarkedRow(r), c.pointer == 0 ? 0 : 2 + c.pointer - c.first);
    // Moving the pointer writes the town into Place.name at once, without ENTER. With nothing
    // marked, the name stays as it was given.
    EXPECT_EQ(r.program.Place.name, c.pointer == 0 ? std::string(c.current) : CityName(c.pointer));
    EXPECT_EQ(r.Row(2).substr(1, 22), "Current Place = " + r.program.Place.name.substr(0, 6));
    EXPECT_EQ(r.screen.At(57, 2).ch, c.first > 1 ? 30 : ' ');
    EXPECT_EQ(r.screen.At(57, 2 + c.last - c.first).ch, c.last < c.towns ? 31 : ' ');
    // Redrawing the list must not leave the cursor there: the next letter belongs in the name
    // field.
    EXPECT_EQ(r.screen.CursorRow(), 6);
    EXPECT_EQ(r.screen.CursorColumn(), 19);
  }
}

TEST_F(SelectPlaceTest, AFiveTownAtlasHasAFiveLineList) {
  WriteCities(rig, 5);
  rig.program.Place.name = "CITY01";
  Run();
  EXPECT_EQ(rig.screen.At(60, 7).ch, 176) << "the list frame closes below the fifth town";
  // The help box moves with the list, three rows below the last town: row 9 for a town on row 6,
  // row 21 for one on row 18.
  EXPECT_EQ(rig.Row(9).substr(55, 22), "  CURSORS & PAGE UP/DN");
}

TEST_F(SelectPlaceTest, APointedTownIsShownInTheCurrentPlaceBox) {
  WriteCities(rig, 20);
  rig.program.Place.name = "CITY01";
  // PgDn lands on the last page, 4 to 20, so the pointer goes to CITY04.
  rig.keys.Extended(key::kPgDn);
  Run();
  EXPECT_EQ(rig.Row(2).substr(1, 30), "Current Place = CITY04        ");
  EXPECT_EQ(rig.screen.At(18, 2).bg, 3);
}

TEST_F(SelectPlaceTest, ATypedLowerCaseNameFindsTheTownAndKeepsItsCase) {
  // Quarters and halves are exact in binary, so the coordinates can be compared with EXPECT_EQ.
  WriteFile(rig.folder.path() / kAtlasFileName,
            AtlasImage(2, {MakeTown("CAIRO", 30.25, 31.25, 30.0, 23, 0),
                           MakeTown("GREENWICH", 51.5, -0.25, 0.0, 110, 1)}));
  rig.program.Place.name = "CAIRO";
  rig.keys.Type("greenwich").Press(key::kEnter);
  SelectPlace(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 0);
  // The lookup ignores case, but the name is kept as typed and not replaced by the atlas spelling.
  EXPECT_EQ(rig.program.Place.name, "greenwich");
  EXPECT_EQ(rig.program.Place.latitude, 51.5);
  EXPECT_EQ(rig.program.Place.longitude, -0.25);
  EXPECT_EQ(rig.program.Place.height, 110);
  EXPECT_EQ(rig.program.Place.summerTime, 1);
  EXPECT_EQ(rig.Line(6), "NAME OF PLACE ?   greenwich");
  EXPECT_EQ(rig.Line(7), "");
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

TEST_F(SelectPlaceTest, EnterAcceptsTheCurrentPlaceThenAsksYearAndMonth) {
  WriteFile(rig.folder.path() / kAtlasFileName,
            AtlasImage(1, {MakeTown("CAIRO", 30.25, 31.25, 30.0, 23, 0)}));
  // With this choice the same call goes on to the year and month, so the script must answer them
  // before SelectPlace can return.
  rig.program.MenuChoice = 1;
  rig.program.Place.name = "CAIRO";
  rig.keys.Press(key::kEnter).Type("2001").Press(key::kEnter).Type("3").Press(key::kEnter);
  SelectPlace(rig.program);
  EXPECT_EQ(rig.program.Place.latitude, 30.25);
  EXPECT_EQ(rig.program.Place.refLongitude, 30.0);
  EXPECT_EQ(rig.program.CurrentDate.year, 2001);
  EXPECT_EQ(rig.program.CurrentDate.month, 3);
  EXPECT_EQ(rig.keys.Remaining(), 0u);
}

TEST_F(SelectPlaceTest, AnUnknownNameLeadsToTheManualQuestions) {
  WriteCities(rig, 3);
  rig.program.Place.name = "CITY01";
  rig.keys.Type("Atlantis").Press(key::kEnter).Press(key::kEnter);  // ENTER alone is not an answer
  Run();
  EXPECT_EQ(rig.Line(6), "NAME OF PLACE ?   Atlantis");
  EXPECT_EQ(rig.Line(8), "This town does not exist in atlas database");
  EXPECT_EQ(rig.Line(9), "Enter remaining data manually.");
  EXPECT_EQ(rig.Line(11), "LATITUDE OF TOWN ?");
  EXPECT_EQ(rig.Line(12), "       [N]orth or [S]outh :");
  EXPECT_EQ(rig.screen.CursorRow(), 12);
  EXPECT_EQ(rig.program.Place.name, "Atlantis");
  // No latitude has been answered yet. The field holds 1000, which no answer could give, since the
  // degrees end at 90.
  EXPECT_EQ(rig.program.Place.latitude, 1000.0);
}

TEST_F(SelectPlaceTest, ARefusedNameRedrawsTheBoxAndWaitsAgain) {
  WriteCities(rig, 3);
  rig.program.Place.name = "CITY02";
  rig.keys.Type("L  ONDON").Press(key::kEnter);
  Run();
  EXPECT_EQ(rig.Row(2).substr(1, 22), "Current Place = CITY02");
  EXPECT_EQ(rig.Row(6).substr(0, 40), "NAME OF PLACE ?" + std::string(25, ' '));
  EXPECT_EQ(rig.screen.CursorColumn(), 19);
  // Starts a second selection on the same rig. The refused text never reached Place.name, so ENTER
  // still accepts CITY02.
  rig.keys.Press(key::kEnter);
  SelectPlace(rig.program);
  EXPECT_EQ(rig.program.Place.name, "CITY02");
}

TEST_F(SelectPlaceTest, EscapeLeavesAtOnce) {
  WriteCities(rig, 3);
  rig.program.Place.name = "CITY02";
  // The ENTER after ESC must stay unread, which the remaining count of 1 confirms.
  rig.keys.Extended(key::kDown).Press(key::kEscape).Press(key::kEnter);
  SelectPlace(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(rig.keys.Remaining(), 1u);
  EXPECT_EQ(rig.Row(6).substr(0, 40), "NAME OF PLACE ?" + std::string(25, ' '))
      << "the screen is left as it was";
}

TEST_F(SelectPlaceTest, EscapeWhileTypingLeavesAtOnce) {
  WriteCities(rig, 3);
  rig.program.Place.name = "CITY02";
  // Typed letters replace the current name only at ENTER, so ESC drops the "Ro".
  rig.keys.Type("Ro").Press(key::kEscape);
  SelectPlace(rig.program);
  EXPECT_EQ(rig.program.EscapeFlag, 1);
  EXPECT_EQ(rig.program.Place.name, "CITY02");
}

TEST_F(SelectPlaceTest, AnEmptyAtlasIgnoresTheCursorKeys) {
  // The count says 0 although a record follows it. The count decides: Down must not reach STALE
  // and make it the current name.
  WriteFile(rig.folder.path() / kAtlasFileName, AtlasImage(0, {MakeTown("STALE")}));
  rig.program.Place.name = "CAIRO";
  rig.keys.Extended(key::kDown).Extended(key::kPgDn);
  Run();
  EXPECT_EQ(rig.program.Place.name, "CAIRO");
}

}  // namespace
}  // namespace mwq
