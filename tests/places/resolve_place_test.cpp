// A query to a resolved place: the atlas first, then the gazetteer, a
// position with its own clock or the nearest town's zone, and the troubles
// each front-end turns into its own message.
#include "places/resolve_place.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "atlas/atlas_fixture.h"
#include "places/place_trouble.h"
#include "runs/atlas_table.h"
#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

// A working folder with an atlas of two towns and the real gazetteer.
struct PlacesTest : ::testing::Test {
  PlacesTest() {
    test::WriteFile(folder.path() / kAtlasFileName,
                    test::AtlasImage(2, {test::MakeTown("KARACHI", 1.0, 2.0, 30.0, 7, 1),
                                         test::MakeTown("MAKKAH", 21.42, 39.83, 45.0, 300, 0)}));
    fs::create_symlink(fs::path(MAWQITAR_SOURCE_DIR) / "data/gazetteer.mwg", folder.path() / "gazetteer.mwg");
  }
  ResolvedPlace Resolve(const PlaceQuery& query) {
    PlaceFiles files{folder.path(), atlas, gazetteer};
    return ResolvePlace(query, files, Settings{}, Date{15, 1, 2027, 0}, notes);
  }
  static PlaceQuery Named(const std::string& name, const std::string& zone = "") {
    PlaceQuery q;
    q.name = name;
    q.atlasName = name;
    for (char& c : q.atlasName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    q.zone = zone;
    return q;
  }
  PlaceTrouble::Kind TroubleOf(const PlaceQuery& query) {
    try {
      Resolve(query);
    } catch (const PlaceTrouble& e) {
      return e.kind();
    }
    ADD_FAILURE() << "no trouble for " << query.name;
    return PlaceTrouble::Kind::kQuery;
  }
  test::TempFolder folder;
  AtlasTable atlas;
  GazetteerFile gazetteer{folder.path()};
  std::ostringstream notes;
};

// The atlas's town of the name wins over the gazetteer's, and keeps its own
// meridian and summer flag: no zone.
TEST_F(PlacesTest, AnAtlasTownIsTheAtlasRecord) {
  const ResolvedPlace r = Resolve(Named("karachi"));
  EXPECT_EQ(r.place.name, "KARACHI");
  EXPECT_DOUBLE_EQ(r.place.latitude, 1.0);
  EXPECT_DOUBLE_EQ(r.place.refLongitude, 30.0);
  EXPECT_EQ(r.place.height, 7);
  EXPECT_EQ(r.place.summerTime, 1);
  EXPECT_EQ(r.zone, "");
}

// A town of the gazetteer alone: its zone's standard meridian, no summer
// flag, the zone to show its times on.
TEST_F(PlacesTest, AGazetteerTownComesWithItsZone) {
  struct Case {
    const char* name;
    const char* zone;
    double meridian;
    const char* country;
  } const kCases[] = {
      {"Delhi", "Asia/Kolkata", 82.5, "IN"},
      {"Auckland", "Pacific/Auckland", 180.0, "NZ"},
      {"Toronto", "America/Toronto", -75.0, "CA"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ResolvedPlace r = Resolve(Named(c.name));
    EXPECT_EQ(r.zone, c.zone);
    EXPECT_DOUBLE_EQ(r.place.refLongitude, c.meridian);
    EXPECT_EQ(r.place.summerTime, 0);
    EXPECT_EQ(r.country, c.country);
  }
  // --tz puts the same town on another clock.
  const ResolvedPlace utc = Resolve(Named("Delhi", "Etc/UTC"));
  EXPECT_EQ(utc.zone, "Etc/UTC");
  EXPECT_DOUBLE_EQ(utc.place.refLongitude, 0.0);
}

TEST_F(PlacesTest, APositionTakesItsOwnClockOrTheNearestTownsZone) {
  PlaceQuery q;
  q.position = TypedPosition{"", 28.61, 77.21, std::nullopt, 0, std::nullopt};
  const ResolvedPlace near = Resolve(q);
  EXPECT_EQ(near.place.name, "POSITION");
  EXPECT_EQ(near.zone, "Asia/Kolkata");
  EXPECT_DOUBLE_EQ(near.place.refLongitude, 82.5);

  q.position->refLongitude = 75.0;  // a meridian of its own: no zone
  const ResolvedPlace own = Resolve(q);
  EXPECT_EQ(own.zone, "");
  EXPECT_DOUBLE_EQ(own.place.refLongitude, 75.0);

  q.position->refLongitude.reset();
  q.showsTimes = false;  // the Qibla needs no clock
  const ResolvedPlace noClock = Resolve(q);
  EXPECT_EQ(noClock.zone, "");
  EXPECT_DOUBLE_EQ(noClock.place.refLongitude, 75.0) << "the longitude's whole zone";
}

TEST_F(PlacesTest, TroublesSayWhetherTheQueryOrAFileIsAtFault) {
  EXPECT_EQ(TroubleOf(Named("Qqqqxzv")), PlaceTrouble::Kind::kQuery);
  EXPECT_EQ(TroubleOf(Named("Delhi", "Mars/Olympus")), PlaceTrouble::Kind::kQuery);
  EXPECT_EQ(TroubleOf(Named("Delhi", "localtime")), PlaceTrouble::Kind::kQuery);
  // A damaged atlas is the file's fault, whatever was asked.
  test::WriteFile(folder.path() / kAtlasFileName, test::AtlasImage(5, {test::MakeTown("KARACHI")}));
  EXPECT_EQ(TroubleOf(Named("karachi")), PlaceTrouble::Kind::kFile);
}

// The fixture gazetteer: names as it spells them, the town an alternate
// name means, and the closest names when none matches.
struct TinyPlacesTest : PlacesTest {
  TinyPlacesTest() {
    fs::remove(folder.path() / "gazetteer.mwg");
    fs::create_symlink(fs::path(MAWQITAR_SOURCE_DIR) / "tests/gazetteer/tiny.mwg",
                       folder.path() / "gazetteer.mwg");
  }
  std::string TroubleText(const PlaceQuery& query) {
    try {
      Resolve(query);
    } catch (const PlaceTrouble& e) {
      return e.what();
    }
    return "(no trouble)";
  }
};

// The copies' code page lacks İ, Ł, ź, Ş and ı: those letters lose their
// accent, not their case.
TEST_F(TinyPlacesTest, NamesKeepTheirCaseInTheCodePage) {
  const std::pair<const char*, const char*> cases[] = {{"IZMIR", "Izmir"},
                                                       {"lodz",
                                                        "L\xA2"
                                                        "dz"},
                                                       {"sanliurfa", "Sanliurfa"},
                                                       {"zurich", "Z\x81rich"},
                                                       {"koln", "K\x94ln"}};
  for (const auto& [query, shown] : cases) EXPECT_EQ(Resolve(Named(query)).place.name, shown) << query;
  // In UTF-8, as the file spells it.
  EXPECT_EQ(Resolve(Named("IZMIR")).spelled, "İzmir");
  EXPECT_EQ(Resolve(Named("lodz")).spelled, "Łódź");
}

TEST_F(TinyPlacesTest, AnAlternateNameFindsItsTownAndNamesTheOthers) {
  const ResolvedPlace r = Resolve(Named("Kiev"));
  EXPECT_EQ(r.country, "UA");
  EXPECT_EQ(r.zone, "Europe/Kyiv");
  EXPECT_EQ(
      notes.str(),
      "mawqitar: \"Kiev\" is Kyiv, UA (Europe/Kyiv, 2797553 people); the other towns of that name, and what "
      "picks each:\n"
      "mawqitar:   Kiev, MD  (46:54N 28:36E, Europe/Chisinau, 612 people)\n");
}

TEST_F(TinyPlacesTest, ANameOfNoTownOffersTheClosest) {
  EXPECT_NE(TroubleText(Named("Kiyv"))
                .find("nor in the world gazetteer; did you mean \"Kyiv, UA\" or \"Kiev, MD\"? "
                      "Or give the place with --lat and --lon"),
            std::string::npos)
      << TroubleText(Named("Kiyv"));
  EXPECT_EQ(TroubleText(Named("Xqzwvutsr")).find("did you mean"), std::string::npos);

  GazetteerFile file{folder.path()};
  std::ostringstream searchNotes;
  EXPECT_TRUE(GazetteerSearch(file.Get(), "Colgne", searchNotes).empty());
  EXPECT_EQ(searchNotes.str(),
            "mawqitar: no town of the gazetteer begins so; did you mean \"Köln, DE\" or \"Cologne, IT\"?\n");
  std::ostringstream begun;
  EXPECT_EQ(GazetteerSearch(file.Get(), "Col", begun).size(), 2u);
  EXPECT_EQ(begun.str(), "");
}

}  // namespace
}  // namespace mwq
