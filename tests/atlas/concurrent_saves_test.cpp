#include <gtest/gtest.h>

#include <string>

#include "atlas/atlas_file.h"
#include "atlas_fixture.h"
#include "records/town_codec.h"
#include "support/second_program.h"

namespace mwq {
namespace {

using test::MakeTown;
using test::SecondProgram;

void AddToTable(AtlasTable& t, const std::string& name) {
  t.Atlas[t.AtlasCount + 1] = MakeTown(name);
  ++t.AtlasCount;
}

std::vector<std::string> NamesOnDisk(const std::filesystem::path& folder) {
  auto table = std::make_unique<AtlasTable>();
  ReadAtlasWithoutCreating(*table, folder);
  std::vector<std::string> names;
  for (int slot = 1; slot <= table->AtlasCount; ++slot) names.push_back(TownName(table->Atlas[slot]));
  std::sort(names.begin(), names.end());
  return names;
}

// A opens Add (the atlas is loaded), B adds BETA and saves, A saves GAMMA.
TEST(ConcurrentAtlasSavesTest, AnotherProgramsAddSurvivesOurs) {
  test::Rig a;
  test::WriteAtlasOf(a, {"ALPHA"});
  LoadAtlas(a.program);
  SecondProgram b(a.folder.path());
  LoadAtlas(b.program);
  AddToTable(b.program, "BETA");
  ASSERT_TRUE(SaveAtlas(b.program));
  AddToTable(a.program, "GAMMA");
  ASSERT_TRUE(SaveAtlas(a.program));
  EXPECT_EQ(NamesOnDisk(a.folder.path()), (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));
  EXPECT_EQ(a.program.AtlasCount, 3);  // the table shows the file
}

TEST(ConcurrentAtlasSavesTest, ATownChangedByBothIsReportedAndTheFileKept) {
  test::Rig a;
  test::WriteAtlasOf(a, {"ALPHA"});
  LoadAtlas(a.program);
  SecondProgram b(a.folder.path());
  LoadAtlas(b.program);
  SetTownHeight(b.program.Atlas[1], 99);
  ASSERT_TRUE(SaveAtlas(b.program));
  const std::string theirs = test::ReadFileOrEmpty(a.folder.path() / kAtlasFileName);
  SetTownHeight(a.program.Atlas[1], 42);
  EXPECT_FALSE(SaveAtlas(a.program));
  EXPECT_EQ(test::ReadFileOrEmpty(a.folder.path() / kAtlasFileName), theirs);
  EXPECT_NE(a.Dump().find("DATA.MWQ changed meanwhile: not saved"), std::string::npos) << a.Dump();
  EXPECT_EQ(TownHeight(a.program.Atlas[1]), 99);
}

// Two programs adding towns as fast as they can: none is lost.
TEST(ConcurrentAtlasSavesTest, TwoWritersAtOnceLoseNothing) {
  test::Rig a;
  test::WriteAtlasOf(a, {"ALPHA"});
  constexpr int kEach = 40;
  const auto writer = [folder = a.folder.path()](const std::string& prefix) {
    SecondProgram w(folder);
    for (int i = 0; i < kEach; ++i) {
      LoadAtlas(w.program);
      AddToTable(w.program, prefix + std::to_string(i));
      if (!SaveAtlas(w.program)) return false;
    }
    return true;
  };
  const pid_t child = test::StartChild([&] { return writer("CHILD"); });
  ASSERT_GT(child, 0);
  const bool parentOk = writer("PARENT");
  ASSERT_TRUE(test::WaitForChild(child));
  ASSERT_TRUE(parentOk);
  EXPECT_EQ(NamesOnDisk(a.folder.path()).size(), 1u + 2 * kEach);
}

}  // namespace
}  // namespace mwq
