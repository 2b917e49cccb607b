#include "program/world_towns.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gazetteer/gazetteer_fixture.h"
#include "gazetteer/gazetteer_layout.h"
#include "support/rig.h"

namespace mwq {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The real file's fold table: the letters of every town's name.
TEST(Cp437Text, ShowsWhatTheCodePageHasAndFoldsTheRest) {
  const Gazetteer& g = test::RealGazetteer();
  const struct Case {
    const char* utf8;
    std::string shown;
  } cases[] = {
      {"Paris", "Paris"},
      {"Z\xC3\xBCrich", "Z\x81rich"},      // ü is 129
      {"Mal\xC3\xA1ga", "Mal\xA0ga"},      // á is 160
      {"S\xC3\xA3o Paulo", "Sao Paulo"},   // no ã in the code page
      {"Troms\xC3\xB8", "Tromso"},         // nor ø
      {"\xC5\x8Csaka", "Osaka"},           // Ō starts the word
      {"Sa\xCC\x83o", "Sao"},              // a combining tilde drops
      {"\xE6\x9D\xB1\xE4\xBA\xAC", "??"},  // nothing to show
      {"Bad\xFF"
       "byte",
       "Bad?byte"},                    // not UTF-8
      {"Line\nend\x07", "Line?end?"},  // control codes never reach the screen
      {"\xE2\x97\x99", "?"},           // the glyph of byte 10 would be a line end
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437Text(g, c.utf8), c.shown) << c.utf8;
}

struct WorldTownsTest : ::testing::Test {
  test::TempFolder folder;
  std::filesystem::path path = folder.path() / kGazetteerFileName;
  WorldTowns towns;
  // The tiny gazetteer cut in half: damaged.
  void WriteHalfAFile() {
    Bytes b = test::TinyGazetteerBytes();
    b.resize(b.size() / 2);
    test::WriteFile(path, AsText(b));
  }
};

TEST_F(WorldTownsTest, FindsTheMostPopulousTownAndItsScreenName) {
  std::filesystem::copy_file(test::TinyGazetteerPath(), path);
  WorldTownFind find = FindWorldTown(towns, path, "paris");
  ASSERT_TRUE(find.town);
  EXPECT_EQ(find.town->country, "FR");
  EXPECT_EQ(find.town->zone, "Europe/Paris");
  EXPECT_EQ(find.trouble, "");
  find = FindWorldTown(towns, path, "zurich");
  ASSERT_TRUE(find.town);
  EXPECT_EQ(find.screenName, "Z\x81rich");
  EXPECT_FALSE(FindWorldTown(towns, path, "atlantis").town);
}

// Opened on the first lookup and kept; read again only once the file under
// the name is another or has changed.
TEST_F(WorldTownsTest, KeepsItsCopyUntilTheFileChanges) {
  EXPECT_FALSE(towns.tried);
  std::filesystem::copy_file(test::TinyGazetteerPath(), path);
  ASSERT_TRUE(FindWorldTown(towns, path, "paris").town);
  std::filesystem::remove(path);  // the copy stays
  EXPECT_TRUE(FindWorldTown(towns, path, "tromso").town);
  WriteHalfAFile();
  const WorldTownFind damaged = FindWorldTown(towns, path, "tromso");
  EXPECT_FALSE(damaged.town);
  EXPECT_THAT(damaged.trouble, HasSubstr("gazetteer.mwg is damaged"));
  std::filesystem::remove(path);
  std::filesystem::copy_file(test::TinyGazetteerPath(), path);
  const WorldTownFind back = FindWorldTown(towns, path, "tromso");
  EXPECT_TRUE(back.town);
  EXPECT_EQ(back.trouble, "");
}

TEST_F(WorldTownsTest, AMissingFileFindsNothingAndSaysNothing) {
  const WorldTownFind find = FindWorldTown(towns, path, "paris");
  EXPECT_FALSE(find.town);
  EXPECT_EQ(find.trouble, "");
}

TEST_F(WorldTownsTest, ADamagedFileFindsNothingAndSaysWhy) {
  WriteHalfAFile();
  const WorldTownFind find = FindWorldTown(towns, path, "paris");
  EXPECT_FALSE(find.town);
  EXPECT_THAT(find.trouble, HasSubstr("gazetteer.mwg is damaged"));
  EXPECT_THAT(FindWorldTown(towns, path, "zurich").trouble, HasSubstr("is damaged")) << "said again";
}

TEST_F(WorldTownsTest, DamageInATownRecordIsSaidWhenItIsRead) {
  Bytes b = test::TinyGazetteerBytes();
  for (std::uint32_t t = 0; t < test::U32At(b, gazetteer::kTownCountAt); ++t)
    b[test::U32At(b, gazetteer::kTownsAt) + t * gazetteer::kTownSize + 20] =
        99;  // a zone number past the table
  test::WriteFile(path, AsText(b));
  const WorldTownFind find = FindWorldTown(towns, path, "paris");
  EXPECT_FALSE(find.town);
  EXPECT_THAT(find.trouble, HasSubstr("names no zone"));
}

TEST_F(WorldTownsTest, AFolderInItsPlaceIsSaidSo) {
  std::filesystem::create_directory(path);
  const WorldTownFind find = FindWorldTown(towns, path, "paris");
  EXPECT_FALSE(find.town);
  EXPECT_THAT(find.trouble, HasSubstr("not a regular file"));
}

}  // namespace
}  // namespace mwq
