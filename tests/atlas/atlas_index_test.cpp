/*
 * Checks the name order of the atlas and the lookups by name, on tables filled in memory with no
 * file involved. Towns stay in their storage slots; SortAtlasIndex only arranges AtlasIndex, which
 * gives the slot for each list position. Both arrays are used from 1, and AtlasCount decides how
 * many towns take part. The tests therefore store towns, set the count, sort, and read the names
 * back through the index.
 */
#include "runs/atlas_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atlas/atlas_fixture.h"
#include "runs/atlas_table.h"

namespace mwq {
namespace {

using test::MakeTown;
using test::Rig;

// The result is the number of the argument that comes first, and 1 when both are equal. NEW YORK
// and NEWARK differ first at the fourth character, where the space (32) is below A (65), so NEW
// YORK comes first.
TEST(CompareNames, OrdersByUnsignedCharacterCodes) {
  struct Case {
    std::string a, b;
    int expected;
  };
  const Case cases[] = {
      {"NEW YORK", "NEWARK", 1},  // a space comes before every letter
      {"NEWARK", "NEW YORK", 2},
      {"ABC", "ABD", 1},
      {"ABD", "ABC", 2},
      {"ROME", "ROME", 1},
      {"ROM", "ROME", 1},  // the start of another comes first
      {"ROME", "ROM", 2},
      {"", "ANY", 1},
      {"ANY", "", 2},
      {"Z", "\x80", 1},  // codes above 127 are high, not
                         // negative
      {"\x80", "Z", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareNames(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

// Fills slots from 1, so names[0] goes to Atlas[1], and sets the count to match.
void StoreTowns(Rig& rig, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) rig.program.Atlas[i + 1] = MakeTown(names[i]);
  rig.program.AtlasCount = static_cast<std::int16_t>(names.size());
}

// Reads the towns in list order: AtlasIndex turns position i into a storage slot, and the name is
// taken from there.
std::vector<std::string> SortedNames(const Rig& rig) {
  std::vector<std::string> names;
  for (int i = 1; i <= rig.program.AtlasCount; ++i) {
    names.push_back(TownName(rig.program.Atlas[rig.program.AtlasIndex[i]]));
  }
  return names;
}

TEST(SortAtlasIndex, ListsTownsInNameOrder) {
  struct Case {
    std::vector<std::string> stored, sorted;
  };
  const Case cases[] = {
      {{"NEWARK", "NEW YORK"}, {"NEW YORK", "NEWARK"}},
      {{"ABD", "ABC"}, {"ABC", "ABD"}},
      {{"ABC", "ABD"}, {"ABC", "ABD"}},
      {{"MAKKAH", "CAIRO", "ZURICH", "AMMAN", "LONDON", "BERLIN", "PARIS"},
       {"AMMAN", "BERLIN", "CAIRO", "LONDON", "MAKKAH", "PARIS", "ZURICH"}},
      {{"E", "D", "C", "B", "A"}, {"A", "B", "C", "D", "E"}},
  };
  for (const Case& c : cases) {
    Rig rig;
    StoreTowns(rig, c.stored);
    SortAtlasIndex(rig.program);
    EXPECT_EQ(SortedNames(rig), c.sorted);
    // Positions past the last town must hold their own number, so the index stays a permutation of
    // 1 to the capacity.
    for (int pos = rig.program.AtlasCount + 1; pos <= kAtlasCapacity; ++pos) {
      ASSERT_EQ(rig.program.AtlasIndex[pos], pos);
    }
  }
}

// A name that starts another comes first, whatever the storage order.
TEST(SortAtlasIndex, AShorterNameComesBeforeTheNamesItStarts) {
  struct Case {
    std::vector<std::string> stored, sorted;
  };
  // Some literals below are split after \x80 because a hex escape takes in every hex digit that
  // follows: written together, the A would become part of the escape.
  const Case cases[] = {
      {{"ABD", "ABC", "AB", "A", "ABCD"}, {"A", "AB", "ABC", "ABCD", "ABD"}},
      {{"LONDON", "LONDONDERRY"}, {"LONDON", "LONDONDERRY"}},
      {{"LONDONDERRY", "LONDON"}, {"LONDON", "LONDONDERRY"}},
      {{"ROME", "ROM"}, {"ROM", "ROME"}},
      // Spaces before letters, digits by their characters, not their values.
      {{"NEWARK", "NEW YORK", "NEW"}, {"NEW", "NEW YORK", "NEWARK"}},
      {{"T2", "T10", "T1", "T"}, {"T", "T1", "T10", "T2"}},
      // Code page 437 letters above 127 (\x80 C cedilla, \x9a U umlaut) after Z.
      {{"\x9a",
        "\x80"
        "A",
        "Z", "\x80"},
       {"Z", "\x80",
        "\x80"
        "A",
        "\x9a"}},
  };
  for (const Case& c : cases) {
    Rig rig;
    StoreTowns(rig, c.stored);
    SortAtlasIndex(rig.program);
    EXPECT_EQ(SortedNames(rig), c.sorted) << c.stored.front();
  }
}

// Two towns of the same name: the later stored comes first.
TEST(SortAtlasIndex, TheSameNameTwiceListsTheLaterFirst) {
  Rig rig;
  // ROME is in slots 1 and 3 and PARIS in slot 2, so the expected index is 2, 3, 1.
  StoreTowns(rig, {"ROME", "PARIS", "ROME"});
  SortAtlasIndex(rig.program);
  EXPECT_EQ(rig.program.AtlasIndex[1], 2);
  EXPECT_EQ(rig.program.AtlasIndex[2], 3);
  EXPECT_EQ(rig.program.AtlasIndex[3], 1);
}

TEST(SortAtlasIndex, ZeroOrOneTownLeavesTheIdentity) {
  for (int count : {0, 1}) {
    Rig rig;
    // The two towns are stored in the wrong order and the count is then lowered, so a sort that
    // ignored AtlasCount would swap them and fail the check.
    StoreTowns(rig, {"ZULU", "ALPHA"});
    rig.program.AtlasCount = static_cast<std::int16_t>(count);
    // Clears out earlier values, so the identity found below must have been written by the sort
    // itself, even for an empty atlas.
    rig.program.AtlasIndex.fill(-1);
    SortAtlasIndex(rig.program);
    for (int pos = 1; pos <= kAtlasCapacity; ++pos) ASSERT_EQ(rig.program.AtlasIndex[pos], pos);
  }
}

TEST(SortAtlasIndex, AFullAtlasSorts) {
  Rig rig;
  for (int i = 1; i <= kAtlasCapacity; ++i) {
    // 379 shares no factor with 1000, so the products give 1000 different remainders: i = 1 gives
    // 379, i = 3 gives 137 and i = 1000 gives 0.
    const int key = (i * 379) % kAtlasCapacity;  // a permutation of 0..999
    // Adding 1000 gives every name four digits, T1000 to T1999, so character order equals number
    // order.
    rig.program.Atlas[i] = MakeTown("T" + std::to_string(1000 + key));
  }
  rig.program.AtlasCount = kAtlasCapacity;
  SortAtlasIndex(rig.program);
  const std::vector<std::string> names = SortedNames(rig);
  ASSERT_EQ(names.size(), 1000u);
  for (int i = 0; i < kAtlasCapacity; ++i) ASSERT_EQ(names[i], "T" + std::to_string(1000 + i));
}

TEST(FindTown, MatchesExactBytesOnly) {
  Rig rig;
  StoreTowns(rig, {"GREENWICH", "NEW YORK"});
  EXPECT_TRUE(FindTown(rig.program, "GREENWICH"));
  EXPECT_TRUE(FindTown(rig.program, "NEW YORK"));
  EXPECT_FALSE(FindTown(rig.program, "greenwich"));
  EXPECT_FALSE(FindTown(rig.program, "GREENWIC"));
  EXPECT_FALSE(FindTown(rig.program, "NEW YORKS"));
  // The records are still in the table, but a count of 0 puts them out of reach.
  rig.program.AtlasCount = 0;
  EXPECT_FALSE(FindTown(rig.program, "GREENWICH"));
}

TEST(LoadPlaceFromAtlas, CopiesTheTownDataButNotTheName) {
  Rig rig;
  rig.program.Atlas[1] = MakeTown("CAIRO", 30.05, 31.25, 30.0, 23, 1);
  rig.program.Atlas[2] = MakeTown("GREENWICH", 51.5, -0.25, 0.0, 110, 1);
  rig.program.AtlasCount = 2;
  Place& place = rig.program.Place;
  place.name = "greenwich";
  // Unlike FindTown, this lookup ignores case: greenwich finds GREENWICH, and the name as typed
  // stays in the place.
  LoadPlaceFromAtlas(rig.program, "greenwich", rig.program.Place);
  EXPECT_EQ(place.name, "greenwich");
  EXPECT_EQ(place.latitude, 51.5);
  EXPECT_EQ(place.longitude, -0.25);
  EXPECT_EQ(place.refLongitude, 0.0);
  EXPECT_EQ(place.height, 110);
  EXPECT_EQ(place.summerTime, 1);
}

TEST(LoadPlaceFromAtlas, UnknownNameChangesNothingAndTheLastDuplicateWins) {
  Rig rig;
  rig.program.Atlas[1] = MakeTown("ROME", 41.9, 12.5, 15.0, 20, 1);
  rig.program.Atlas[2] = MakeTown("ROME", 1.0, 2.0, 3.0, 4, 0);
  rig.program.AtlasCount = 2;
  Place& place = rig.program.Place;
  // No town here has the value 1000, so finding it still there after the failed lookup proves that
  // nothing was copied.
  place.latitude = 1000.0;
  place.longitude = 1000.0;
  LoadPlaceFromAtlas(rig.program, "PARIS", rig.program.Place);
  EXPECT_EQ(place.latitude, 1000.0);
  EXPECT_EQ(place.longitude, 1000.0);
  // Both records match, and the values from slot 2 must remain: latitude 1.0 and height 4, not
  // 41.9 and 20.
  LoadPlaceFromAtlas(rig.program, "Rome", rig.program.Place);
  EXPECT_EQ(place.latitude, 1.0);
  EXPECT_EQ(place.height, 4);
}

}  // namespace
}  // namespace mwq
