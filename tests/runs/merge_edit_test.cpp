#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/settings_record.h"
#include "records/town_codec.h"
#include "runs/atlas_merge.h"
#include "runs/settings_merge.h"

namespace mwq {
namespace {

Town T(const std::string& name, double latitude = 10.0) {
  Town t;
  SetTownName(t, name);
  SetTownCountry(t, "NOWHERE");
  SetTownLatitude(t, latitude);
  return t;
}

std::string Image(const std::vector<Town>& towns) {
  Town header;
  SetHeaderCount(header, static_cast<std::int16_t>(towns.size()));
  std::string image(reinterpret_cast<const char*>(header.bytes.data()), kTownRecordSize);
  for (const Town& t : towns) image.append(reinterpret_cast<const char*>(t.bytes.data()), kTownRecordSize);
  return image;
}

struct MergeCase {
  const char* what;
  std::vector<Town> base, mine, disk;
  std::optional<std::vector<Town>> expected;  // nothing: the edit clashes
};

TEST(AtlasMergeTest, TheOneEditIsAppliedToTheFileAsItIsNow) {
  const Town a = T("ALPHA"), b = T("BETA"), g = T("GAMMA"), aMoved = T("ALPHA", 20.0),
             aOther = T("ALPHA", 30.0);
  const std::vector<MergeCase> cases = {
      {"an add beside another's add", {a}, {a, g}, {a, b}, std::vector<Town>{a, b, g}},
      {"a delete beside another's add", {a, g}, {g}, {a, g, b}, std::vector<Town>{b, g}},
      {"a change beside another's add", {a}, {aMoved}, {a, b}, std::vector<Town>{aMoved, b}},
      {"a rename beside another's add", {a}, {g}, {a, b}, std::vector<Town>{b, g}},
      {"a delete of a town already gone", {a, g}, {g}, {g}, std::vector<Town>{g}},
      {"the same add made by both", {a}, {a, g}, {a, g}, std::vector<Town>{a, g}},
      {"a change of a town changed meanwhile", {a}, {aMoved}, {aOther}, std::nullopt},
      {"a change of a town deleted meanwhile", {a, g}, {aMoved, g}, {g}, std::nullopt},
      {"a delete of a town changed meanwhile", {a, g}, {g}, {aOther, g}, std::nullopt},
      {"an add of a name added differently", {g}, {g, a}, {g, aOther}, std::nullopt},
  };
  for (const MergeCase& c : cases) {
    const std::optional<std::string> merged = MergeAtlasEdit(Image(c.base), Image(c.mine), Image(c.disk));
    if (!c.expected) {
      EXPECT_FALSE(merged) << c.what;
    } else {
      ASSERT_TRUE(merged) << c.what;
      EXPECT_EQ(*merged, Image(*c.expected)) << c.what;
    }
  }
}

TEST(AtlasMergeTest, AFullAtlasTakesNoMore) {
  std::vector<Town> full;
  for (int i = 0; i < kAtlasCapacity; ++i) full.push_back(T("T" + std::to_string(i)));
  std::vector<Town> base(full.begin(), full.end() - 1), mine = base;
  mine.push_back(T("ONE MORE"));
  EXPECT_FALSE(MergeAtlasEdit(Image(base), Image(mine), Image(full)));
}

std::string Record(const Settings& s, std::int16_t year) {
  const SettingsRecord r = EncodeSettingsRecord(s, year);
  return std::string(r.begin(), r.end());
}

TEST(SettingsMergeTest, OnlyTheFieldsChangedHereReplaceTheFilesOnes) {
  const Settings start;
  Settings mine = start;
  mine.fajrAngle = 15.0;  // this program changed the angle
  Settings other = start;
  other.customLine = "THE OTHER PROGRAM'S LINE";
  const std::string merged = MergeSettingsEdit(Record(start, 1994), Record(mine, 1994), Record(other, 2026));
  Settings result;
  std::int16_t year = 0;
  SettingsRecord r{};
  std::copy(merged.begin(), merged.end(), r.begin());
  DecodeSettingsRecord(r, result, year);
  EXPECT_EQ(year, 2026);  // saved elsewhere, untouched here
  EXPECT_EQ(result.customLine, "THE OTHER PROGRAM'S LINE");
  EXPECT_DOUBLE_EQ(result.fajrAngle, 15.0);
  // Bytes past a string's length are no change.
  std::string base = Record(start, 1994);
  base[1 + start.defaultCity.size()] = '\x7F';
  EXPECT_EQ(MergeSettingsEdit(base, Record(start, 1994), Record(other, 2026)), Record(other, 2026));
}

}  // namespace
}  // namespace mwq
