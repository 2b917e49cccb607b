// The settings and the atlas read as values from what a file held.
#include <gtest/gtest.h>

#include <string>

#include "records/settings_record.h"
#include "records/town_codec.h"
#include "runs/atlas_index.h"
#include "runs/atlas_table.h"
#include "runs/settings_read.h"

namespace mwq {
namespace {

FileContents Present(std::string bytes) { return {FileContents::Found::kPresent, std::move(bytes)}; }

std::string SettingsBytes(const Settings& s, std::int16_t year) {
  const SettingsRecord r = EncodeSettingsRecord(s, year);
  return std::string(r.begin(), r.end());
}

TEST(SettingsReadTest, ASoundFileGivesItsValuesAndYear) {
  Settings s;
  s.defaultCity = "LONDON";
  s.fajrAngle = 15.0;
  const SettingsRead read = ReadSettings(Present(SettingsBytes(s, 2026)));
  EXPECT_EQ(read.state, SettingsRead::State::kSound);
  EXPECT_EQ(read.settings.defaultCity, "LONDON");
  EXPECT_EQ(read.settings.fajrAngle, 15.0);
  EXPECT_EQ(read.year, 2026);
  EXPECT_TRUE(read.repaired.empty());
}

TEST(SettingsReadTest, DamageIsAValueThatSaysWhy) {
  Settings bad;
  bad.fajrAngle = 45.0;
  bad.asrChoice = 7;
  const struct {
    FileContents file;
    SettingsRead::State state;
    std::string why;
  } cases[] = {
      {{FileContents::Found::kMissing, {}}, SettingsRead::State::kMissing, ""},
      {{FileContents::Found::kUnreadable, {}}, SettingsRead::State::kUnreadable, ""},
      {Present(std::string(12, 'x')), SettingsRead::State::kShort, "it holds 12 of its 120 bytes"},
      {Present(SettingsBytes(bad, 2026)), SettingsRead::State::kOutOfRange, "Asr choice, Fajr angle"},
  };
  for (const auto& c : cases) {
    const SettingsRead read = ReadSettings(c.file);
    SCOPED_TRACE(c.why);
    EXPECT_EQ(read.state, c.state);
    if (c.state == SettingsRead::State::kShort) {
      EXPECT_EQ(ShortSettingsText(read.size), c.why);
    }
    if (c.state == SettingsRead::State::kOutOfRange) {
      EXPECT_EQ(FieldList(read.repaired), c.why);
      EXPECT_EQ(read.settings.fajrAngle, Settings{}.fajrAngle);  // the built-in value in its place
      EXPECT_EQ(read.year, 2026);
    } else {
      EXPECT_EQ(read.settings.fajrAngle, Settings{}.fajrAngle);
      EXPECT_EQ(read.year, kBuiltInDefaultYear);
    }
  }
}

Town NamedTown(const char* name) {
  Town t = GreenwichTown();
  SetTownName(t, name);
  return t;
}

std::string AtlasBytes(std::initializer_list<const char*> names, int count) {
  AtlasTable table;
  int slot = 0;
  for (const char* name : names) table.Atlas[++slot] = NamedTown(name);
  table.AtlasCount = static_cast<std::int16_t>(names.size());
  std::string image = AtlasImage(table);
  Town header;
  SetHeaderCount(header, static_cast<std::int16_t>(count));
  image.replace(0, kTownRecordSize, reinterpret_cast<const char*>(header.bytes.data()), kTownRecordSize);
  return image;
}

TEST(AtlasTableTest, FilesAsFound) {
  const struct {
    const char* what;
    FileContents file;
    AtlasFileState state;
    int towns;
  } cases[] = {
      {"missing: Greenwich", {FileContents::Found::kMissing, {}}, AtlasFileState::kMissing, 1},
      {"unreadable: empty", {FileContents::Found::kUnreadable, {}}, AtlasFileState::kUnreadable, 0},
      {"sound", Present(AtlasBytes({"PARIS", "ROME"}, 2)), AtlasFileState::kSound, 2},
      {"count beyond the records", Present(AtlasBytes({"PARIS", "ROME"}, 5)), AtlasFileState::kDamaged, 2},
      {"a half record more", Present(AtlasBytes({"PARIS"}, 1) + "abc"), AtlasFileState::kSound, 1},
      {"shorter than a header", Present("ab"), AtlasFileState::kDamaged, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AtlasTable table;
    EXPECT_EQ(ReadAtlas(c.file, table), c.state);
    EXPECT_EQ(table.AtlasCount, c.towns);
  }
}

TEST(AtlasTableTest, ImageRoundTripsAndLookupFillsThePlace) {
  AtlasTable table;
  ASSERT_EQ(ReadAtlas(Present(AtlasBytes({"PARIS", "GREENWICH"}, 2)), table), AtlasFileState::kSound);
  AtlasTable again;
  EXPECT_EQ(ReadAtlas(Present(AtlasImage(table)), again), AtlasFileState::kSound);
  EXPECT_EQ(TownName(again.Atlas[1]), "PARIS");
  EXPECT_TRUE(FindTown(again, "GREENWICH"));
  EXPECT_FALSE(FindTown(again, "ROME"));
  Place place;
  place.name = "kept";
  const PlaceLookup found = LoadPlaceFromAtlas(again, "greenwich", place);
  EXPECT_TRUE(found.found);
  EXPECT_FALSE(found.damage);
  EXPECT_EQ(place.name, "kept");
  EXPECT_NEAR(place.latitude, 51.0 + 32.0 / 60.0, 1e-9);
  EXPECT_EQ(place.height, 110);
  EXPECT_FALSE(LoadPlaceFromAtlas(again, "ROME", place).found);
}

}  // namespace
}  // namespace mwq
