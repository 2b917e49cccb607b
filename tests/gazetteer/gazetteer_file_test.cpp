#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "gazetteer/gazetteer.h"
#include "gazetteer/gazetteer_fixture.h"
#include "gazetteer/gazetteer_trouble.h"
#include "gazetteer/nearest_town.h"
#include "gazetteer/town_lookup.h"

namespace mwq {
namespace {

using test::PutU32;
using test::U32At;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// Header offsets, written out here rather than taken from the reader.
constexpr std::size_t kVersionAt = 8, kFileSizeAt = 12, kTownCountAt = 16, kTownsAt = 20, kNameCountAt = 24,
                      kNamesAt = 28, kZoneCountAt = 32, kZonesAt = 36, kFoldCountAt = 48, kFoldsAt = 52,
                      kCountryNameCountAt = 56, kCountryNamesAt = 60, kBandCountAt = 64, kBandsAt = 68,
                      kPositionsAt = 72, kTextSizeAt = 80;
constexpr std::size_t kTownSize = 24, kNameSize = 8;

std::string TroubleOf(const std::function<void()>& run, GazetteerTrouble::Kind kind) {
  try {
    run();
  } catch (const GazetteerTrouble& t) {
    EXPECT_EQ(t.kind(), kind) << t.what();
    return t.what();
  }
  return "(no trouble)";
}

std::string OpenTrouble(const Bytes& bytes) {
  return TroubleOf([&] { Gazetteer::FromBytes(bytes, "tiny.mwg"); }, GazetteerTrouble::Kind::kDamaged);
}

TEST(GazetteerFile, TheFixtureReadsWhole) {
  const Gazetteer g = Gazetteer::FromBytes(test::TinyGazetteerBytes(), "tiny.mwg");
  ASSERT_EQ(g.TownCount(), 21u);
  // In the order of tiny_towns.json.
  const GazetteerTown paris = g.Town(2);
  EXPECT_EQ(paris.name, "Paris");
  EXPECT_EQ(paris.country, "FR");
  EXPECT_EQ(paris.region, "11");
  EXPECT_EQ(paris.population, 2138551u);
  EXPECT_DOUBLE_EQ(paris.latitude, 48.85341);
  EXPECT_DOUBLE_EQ(paris.longitude, 2.3488);
  EXPECT_EQ(paris.zone, "Europe/Paris");
  EXPECT_TRUE(paris.capital);
  EXPECT_FALSE(g.Town(3).capital);
  EXPECT_EQ(g.Town(0).name, "São Paulo");
  EXPECT_EQ(g.Town(5).region, "MO");
  EXPECT_EQ(g.Town(7).name, "Zürich");
  // The names by key: "cairo" first, then the three of "cologne" (Köln's
  // alternate before the Italian village's main name).
  EXPECT_EQ(g.NameKey(0), "al qahirah");
  std::uint32_t cologne = 0;
  while (g.NameKey(cologne) != "cologne") ++cologne;
  EXPECT_EQ(g.Town(g.NameTown(cologne)).name, "Köln");
  EXPECT_EQ(g.Town(g.NameTown(cologne + 1)).name, "Cologne");
  EXPECT_NE(g.NameKey(cologne + 2), "cologne");
  // Its fold table holds only the letters of its names.
  EXPECT_EQ(g.Fold("  ZüRICH   the  TROMSø "), "zurich the tromso");
  EXPECT_EQ(g.Fold("Ü"), "Ü");
  EXPECT_EQ(g.CountryNamed("germany"), "DE");
  EXPECT_EQ(g.CountryNamed("deutschland"), "DE");
  EXPECT_EQ(g.CountryNamed("ukr"), "UA");
  EXPECT_EQ(g.CountryNamed("narnia"), "");
}

// The file of the version before, whose layout differs, is named and refused.
TEST(GazetteerFile, AnOlderVersionIsRefusedByName) {
  Bytes b = test::TinyGazetteerBytes();
  PutU32(b, kVersionAt, 1);
  b.resize(72);  // version 1 had a 72-byte header
  EXPECT_EQ(OpenTrouble(b),
            "tiny.mwg is a gazetteer of version 1, which this program does not read: it reads version 2 "
            "(script/make_gazetteer writes it)");
}

struct HeaderDamage {
  const char* what;
  std::function<void(Bytes&)> damage;
  const char* message;
};

// Each a fault that opening must catch before any town is read.
TEST(GazetteerFile, DamageFoundOnOpening) {
  const HeaderDamage cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "shorter than its 96-byte header"},
      {"header cut", [](Bytes& b) { b.resize(95); }, "shorter than its 96-byte header"},
      {"magic", [](Bytes& b) { b[0] = 'X'; }, "does not begin with MWQGAZET"},
      {"cut short", [](Bytes& b) { b.pop_back(); }, "4378 bytes where its header says 4379"},
      {"grown", [](Bytes& b) { b.push_back(0); }, "4380 bytes where its header says 4379"},
      {"towns past the end", [](Bytes& b) { PutU32(b, kTownsAt, U32At(b, kTownsAt) + 4200); },
       "its towns run past"},
      {"town count wraps 32 bits", [](Bytes& b) { PutU32(b, kTownCountAt, 0xFFFFFFFF); },
       "its towns run past"},
      {"zones past the end", [](Bytes& b) { PutU32(b, kZoneCountAt, 1000); }, "its zone names run past"},
      {"names past the end", [](Bytes& b) { PutU32(b, kNameCountAt, 1000); }, "its names run past"},
      {"country names past the end", [](Bytes& b) { PutU32(b, kCountryNamesAt, U32At(b, kFileSizeAt) - 4); },
       "its country names run past"},
      {"country name outside the texts",
       [](Bytes& b) {
         PutU32(b, U32At(b, kCountryNamesAt) + 12 * (U32At(b, kCountryNameCountAt) - 1), 60000);
       },
       "a country name points outside its texts"},
      {"texts past the end", [](Bytes& b) { PutU32(b, kTextSizeAt, 100000); }, "its texts run past"},
      {"bands", [](Bytes& b) { PutU32(b, kBandCountAt, 179); }, "179 latitude bands, not 180"},
      {"band out of order", [](Bytes& b) { PutU32(b, U32At(b, kBandsAt) + 4 * 100, 7); },
       "latitude band 101 starts at entry"},
      {"bands miss a town", [](Bytes& b) { PutU32(b, U32At(b, kBandsAt) + 4 * 180, 7); },
       "latitude band 180 starts at entry 7"},
      {"zone name outside the texts", [](Bytes& b) { PutU32(b, U32At(b, kZonesAt), 60000); },
       "a zone name points outside its texts"},
      {"folds out of order", [](Bytes& b) { PutU32(b, U32At(b, kFoldsAt) + 12, 0); },
       "its folds are out of order at 1"},
  };
  for (const HeaderDamage& c : cases) {
    Bytes b = test::TinyGazetteerBytes();
    ASSERT_GE(U32At(b, kFoldCountAt), 2u);
    c.damage(b);
    const std::string message = OpenTrouble(b);
    EXPECT_THAT(message, HasSubstr("tiny.mwg is damaged: ")) << c.what;
    EXPECT_THAT(message, HasSubstr(c.message)) << c.what;
  }
}

struct TownDamage {
  const char* what;
  std::function<void(Bytes&, std::size_t town)> damage;  // applied to every town record
  std::function<void(const Gazetteer&)> use;
  const char* message;
};

// Faults in the records themselves show when a lookup reads them.
TEST(GazetteerFile, DamageFoundWhenATownIsRead) {
  const auto lookUp = [](const Gazetteer& g) { FindTowns(g, "paris"); };
  const auto nearest = [](const Gazetteer& g) { NearestTown(g, 48.0, 2.0); };
  const TownDamage cases[] = {
      {"name outside the texts", [](Bytes& b, std::size_t t) { PutU32(b, t, 0xFFFFFF00); }, lookUp,
       "points outside its texts"},
      {"name length past the texts",
       [](Bytes& b, std::size_t t) {
         b[t + 4] = 255;
         PutU32(b, t, U32At(b, kTextSizeAt) - 10);
       },
       lookUp, "points outside its texts"},
      {"zone number", [](Bytes& b, std::size_t t) { b[t + 20] = 99; }, lookUp, "names no zone"},
      {"region number", [](Bytes& b, std::size_t t) { b[t + 22] = 99; }, lookUp, "names no region"},
      {"country code", [](Bytes& b, std::size_t t) { b[t + 6] = 0x1B; }, lookUp, "has no country code"},
      {"latitude", [](Bytes& b, std::size_t t) { PutU32(b, t + 12, 9000001); }, nearest,
       "lies off the globe"},
      {"longitude", [](Bytes& b, std::size_t t) { PutU32(b, t + 16, static_cast<std::uint32_t>(-18000001)); },
       nearest, "lies off the globe"},
  };
  for (const TownDamage& c : cases) {
    Bytes b = test::TinyGazetteerBytes();
    ASSERT_EQ(U32At(b, kFileSizeAt), b.size());
    for (std::uint32_t t = 0; t < U32At(b, kTownCountAt); ++t)
      c.damage(b, U32At(b, kTownsAt) + t * kTownSize);
    const Gazetteer g = Gazetteer::FromBytes(b, "tiny.mwg");
    EXPECT_THAT(TroubleOf([&] { c.use(g); }, GazetteerTrouble::Kind::kDamaged), HasSubstr(c.message))
        << c.what;
  }
}

TEST(GazetteerFile, APositionEntryNamingNoTownIsDamage) {
  Bytes b = test::TinyGazetteerBytes();
  for (std::uint32_t e = 0; e < U32At(b, kTownCountAt); ++e) PutU32(b, U32At(b, kPositionsAt) + 4 * e, 21);
  const Gazetteer g = Gazetteer::FromBytes(b, "tiny.mwg");
  EXPECT_THAT(TroubleOf([&] { NearestTown(g, -23.0, -46.0); }, GazetteerTrouble::Kind::kDamaged),
              HasSubstr("its position index names town 21"));
}

// A name entry pointing outside the texts or at no town is damage when read.
TEST(GazetteerFile, ANameEntryOutOfPlaceIsDamage) {
  const struct {
    const char* what;
    std::function<void(Bytes&, std::size_t entry)> damage;
    const char* message;
  } cases[] = {
      {"key outside the texts", [](Bytes& b, std::size_t e) { PutU32(b, e, 0xFFFFFF00); },
       "points outside its texts"},
      {"no such town", [](Bytes& b, std::size_t e) { b[e + 6] = 0x7F; }, "names town"},
  };
  for (const auto& c : cases) {
    Bytes b = test::TinyGazetteerBytes();
    for (std::uint32_t e = 0; e < U32At(b, kNameCountAt); ++e)
      c.damage(b, U32At(b, kNamesAt) + e * kNameSize);
    const Gazetteer g = Gazetteer::FromBytes(b, "tiny.mwg");
    EXPECT_THAT(TroubleOf([&] { FindTowns(g, "paris"); }, GazetteerTrouble::Kind::kDamaged),
                HasSubstr(c.message))
        << c.what;
  }
}

class GazetteerOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "mawqitar-gazetteer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(GazetteerOnDisk, OpensAMappedFile) {
  const Gazetteer g = Gazetteer::Open(test::TinyGazetteerPath());
  EXPECT_EQ(g.TownCount(), 21u);
  EXPECT_EQ(g.Town(1).name, "Tromsø");
}

TEST_F(GazetteerOnDisk, WhatIsNotAGazetteerFileIsSaidSo) {
  const auto missing = folder_ / "gazetteer.mwg";
  EXPECT_EQ(TroubleOf([&] { Gazetteer::Open(missing); }, GazetteerTrouble::Kind::kMissing),
            missing.string() + ": No such file or directory");
  EXPECT_EQ(TroubleOf([&] { Gazetteer::Open(folder_); }, GazetteerTrouble::Kind::kMissing),
            folder_.string() + ": not a regular file");
  // A FIFO would block a plain open: it must be refused at once.
  const auto fifo = folder_ / "fifo.mwg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(TroubleOf([&] { Gazetteer::Open(fifo); }, GazetteerTrouble::Kind::kMissing),
            fifo.string() + ": not a regular file");
  const auto empty = folder_ / "empty.mwg";
  std::ofstream(empty).close();
  EXPECT_THAT(TroubleOf([&] { Gazetteer::Open(empty); }, GazetteerTrouble::Kind::kDamaged),
              HasSubstr(empty.string() + " is damaged: shorter than"));
}

TEST_F(GazetteerOnDisk, ACopiedFileIsUntouchedByWhatHappensToTheFile) {
  const auto path = folder_ / "gazetteer.mwg";
  std::filesystem::copy_file(test::TinyGazetteerPath(), path);
  const Gazetteer g = Gazetteer::Open(path, FileAccess::kCopied);
  EXPECT_FALSE(g.FileChanged());
  std::filesystem::resize_file(path, 0);
  EXPECT_TRUE(g.FileChanged());
  EXPECT_EQ(g.Town(1).name, "Tromsø");
  EXPECT_EQ(FindTowns(g, "tromso").towns.size(), 1u);
}

// Each way the file under the name stops being the one opened: its holder
// then opens it again rather than touch a mapping that may be cut short.
TEST_F(GazetteerOnDisk, AChangedFileIsSeen) {
  const auto path = folder_ / "gazetteer.mwg";
  const auto other = folder_ / "other.mwg";
  const std::vector<std::pair<const char*, std::function<void()>>> kChanges = {
      {"cut short", [&] { std::filesystem::resize_file(path, 4096); }},
      // Another version, as cp writes it: into the same inode, of another size
      // (one of the same size within the clock's tick would not show).
      {"rewritten in place", [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << "MWQGAZET"; }},
      {"replaced",
       [&] {
         std::filesystem::copy_file(test::TinyGazetteerPath(), other);
         std::filesystem::rename(other, path);
       }},
      {"removed", [&] { std::filesystem::remove(path); }},
  };
  for (const auto& [what, change] : kChanges) {
    SCOPED_TRACE(what);
    std::filesystem::remove(path);
    std::filesystem::copy_file(test::TinyGazetteerPath(), path);
    const Gazetteer g = Gazetteer::Open(path);
    EXPECT_FALSE(g.FileChanged());
    change();
    EXPECT_TRUE(g.FileChanged());
  }
  EXPECT_FALSE(Gazetteer::FromBytes(test::TinyGazetteerBytes(), "tiny.mwg").FileChanged());
}

}  // namespace
}  // namespace mwq
