#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "graph/graph_fixture.h"
#include "platform/graphics_screen.h"
#include "program/qibla_calculation.h"
#include "qibla/map_projection.h"
#include "support/rig.h"
#include "world_map/map_screen.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kMakkahLat = 21 + 25 / 60.0 + 16 / 3600.0;
constexpr double kMakkahLon = 39 + 49 / 60.0 + 29.1 / 3600.0;
const MapLayout kVga = MakeMapLayout(639, 479, 1.0);

// A PNG read back by libpng as RGB, with what its header says.
struct Decoded {
  bool ok = false;
  std::string message;
  unsigned width = 0, height = 0;
  bool indexed = false;
  unsigned paletteEntries = 0;
  std::vector<std::uint8_t> rgb;

  Rgb At(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Decoded Decode(const std::string& bytes) {
  Decoded d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    d.message = image.message;
    return d;
  }
  d.width = image.width;
  d.height = image.height;
  d.indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  d.paletteEntries = image.colormap_entries;
  image.format = PNG_FORMAT_RGB;
  d.rgb.resize(PNG_IMAGE_SIZE(image));
  d.ok = png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr) != 0;
  if (!d.ok) d.message = image.message;
  png_image_free(&image);
  return d;
}

// Every pixel of the file is what the screen shows at that place.
::testing::AssertionResult SamePicture(const Decoded& png, const GraphicsScreen& g) {
  if (!png.ok) return ::testing::AssertionFailure() << "not a readable PNG: " << png.message;
  if (png.width != kGraphicsWidth || png.height != kGraphicsHeight)
    return ::testing::AssertionFailure() << png.width << " x " << png.height;
  if (!png.indexed || png.paletteEntries != kGraphicsColours)
    return ::testing::AssertionFailure() << "not a 16-colour indexed PNG";
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      if (!(png.At(x, y) == g.ColourOf(g.At(x, y))))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
  return ::testing::AssertionSuccess();
}

std::set<std::tuple<int, int, int>> ColoursIn(const Decoded& png) {
  std::set<std::tuple<int, int, int>> colours;
  for (std::size_t i = 0; i + 2 < png.rgb.size(); i += 3)
    colours.insert({png.rgb[i], png.rgb[i + 1], png.rgb[i + 2]});
  return colours;
}

class PictureTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  std::string Out(const std::string& name) const { return (folder.path() / name).string(); }
  std::string Folder() const { return folder.path().string(); }
  void CopyCoastlines() const {
    fs::copy_file(fs::path(MAWQITAR_SOURCE_DIR) / "data" / "worldmap.mwq", folder.path() / "worldmap.mwq");
  }
};

TEST_F(PictureTest, GraphIsTheWindowsPicture) {
  for (const bool bw : {false, true}) {
    SCOPED_TRACE(bw ? "black and white" : "colour");
    std::vector<std::string> args = {"graph",    "london", "--lat",    "51:32N",    "--lon",  "0:00",
                                     "--ref",    "0",      "--height", "110",       "--year", "1994",
                                     "--folder", Folder(), "--png",    Out("g.png")};
    if (bw) args.push_back("--bw");
    const test::CliResult r = test::RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());

    // Menu choice 3 on the window's screen, left with SPACE (after B).
    test::Rig rig;
    test::SetWorkedPlace(rig.program);
    test::SetDate(rig.program, 1, 1, 1994);
    if (bw) rig.keys.Type("B");
    test::RunGraph(rig);
    const Decoded png = Decode(ReadWholeFile(Out("g.png")).value_or(""));
    EXPECT_TRUE(SamePicture(png, rig.graphics));
    const auto colours = ColoursIn(png);
    if (bw) {
      EXPECT_EQ(colours, (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {255, 255, 255}}));
    } else {
      for (const int index : {2, 10, 11, 12, 13, 14, 15}) {
        const Rgb c = EgaColourToRgb(kDefaultPalette[static_cast<std::size_t>(index)]);
        EXPECT_TRUE(colours.count({c.r, c.g, c.b})) << "curve colour " << index;
      }
    }
  }
}

TEST_F(PictureTest, StandardOutputTakesThePicture) {
  const test::CliResult r = test::RunCli({"graph", "--lat", "10", "--lon", "20", "--ref", "15", "--year",
                                          "2024", "--folder", Folder(), "--png", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Decoded png = Decode(r.out);
  ASSERT_TRUE(png.ok) << png.message;
  EXPECT_EQ(png.width, 640u);
  EXPECT_TRUE(test::FolderSnapshot(folder.path()).empty());
}

struct MapCase {
  const char* name;
  double latitude, longitude;
  bool flat;
};

// The place's dot and Makkah's where the projection puts them.
GlobePoint PlaceOnMap(const MapCase& c, double lat, double lon) {
  if (c.flat)
    return {kVga.cx + NearestInt(lon * kVga.cx / 180.0), kVga.cy - NearestInt(lat * kVga.height / 180.0), 1};
  return ProjectOnGlobe(kVga, lat * kDeg, (lon - c.longitude) * kDeg, c.latitude * kDeg);
}

TEST_F(PictureTest, MapIsTheWindowsPictureWithItsMarkers) {
  CopyCoastlines();
  const MapCase cases[] = {{"LONDON", 51.5333, -0.1167, false},
                           {"CAPE TOWN", -33.9167, 18.4167, false},
                           {"SUVA", -18.1333, 178.4167, false},
                           {"FLAT LONDON", 51.5333, -0.1167, true},
                           {"FLAT SUVA", -18.1333, 178.4167, true}};
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"map",      c.name,
                                     "--lat",    std::to_string(c.latitude),
                                     "--lon",    std::to_string(c.longitude),
                                     "--date",   "2024-06-01",
                                     "--folder", Folder(),
                                     "--png",    Out("m.png")};
    if (c.flat) args.push_back("--flat");
    const test::CliResult r = test::RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;

    // The Qibla screen's map of the same place, left with SPACE.
    test::Rig rig;
    Program& p = rig.program;
    fs::copy_file(folder.path() / "worldmap.mwq", p.FilePath("worldmap.mwq"));
    p.Place = Place{c.name, c.latitude, c.longitude, 0.0, 0, 0};
    p.CurrentDate = Date{1, 6, 2024, 1};
    ComputeQibla(p);
    p.Map = MapView{};
    p.Map.viewLatitude = c.latitude;
    p.Map.shape = c.flat ? MapShape::kFlat : MapShape::kGlobe;
    rig.keys.Type(" ");
    WorldMapScreen(p);
    const Decoded png = Decode(ReadWholeFile(Out("m.png")).value_or(""));
    ASSERT_TRUE(SamePicture(png, rig.graphics));

    const GlobePoint place = PlaceOnMap(c, c.latitude, c.longitude);
    EXPECT_EQ(png.At(place.x, place.y), EgaColourToRgb(kDefaultPalette[13])) << "the place's dot";
    const GlobePoint makkah = PlaceOnMap(c, kMakkahLat, kMakkahLon);
    if (makkah.depth > 0) {  // on the far side of the globe it is not drawn
      EXPECT_EQ(png.At(makkah.x, makkah.y), EgaColourToRgb(kDefaultPalette[2])) << "Makkah's dot";
    }
  }
}

// Seen from above Makkah: its marker comes to the centre of the globe.
TEST_F(PictureTest, MapSeenFromAChosenPoint) {
  CopyCoastlines();
  const test::CliResult r = test::RunCli({"map", "--lat", "51:32N", "--lon", "0", "--view-lat", "21.4211",
                                          "--centre-lon", "40", "--folder", Folder(), "--png", Out("m.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  const Decoded png = Decode(ReadWholeFile(Out("m.png")).value_or(""));
  ASSERT_TRUE(png.ok) << png.message;
  const GlobePoint makkah = ProjectOnGlobe(kVga, kMakkahLat * kDeg, (kMakkahLon - 40) * kDeg, 21.4211 * kDeg);
  EXPECT_LE(std::abs(makkah.x - kVga.cx), 1);
  EXPECT_LE(std::abs(makkah.y - kVga.cy), 1);
  EXPECT_EQ(png.At(makkah.x, makkah.y), EgaColourToRgb(kDefaultPalette[2])) << "Makkah's dot at the centre";
  const test::CliResult bad = test::RunCli(
      {"map", "--lat", "1", "--lon", "2", "--view-lat", "95", "--folder", Folder(), "--png", Out("n.png")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--view-lat"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(Out("n.png")));
}

TEST_F(PictureTest, MapInBlackAndWhite) {
  CopyCoastlines();
  const test::CliResult r = test::RunCli({"map", "--lat", "40", "--lon", "-74", "--date", "2024-06-01",
                                          "--bw", "--folder", Folder(), "--png", Out("m.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  const Decoded png = Decode(ReadWholeFile(Out("m.png")).value_or(""));
  ASSERT_TRUE(png.ok) << png.message;
  EXPECT_EQ(ColoursIn(png), (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {255, 255, 255}}));

  // The screen after B, key line and all, left with SPACE.
  test::Rig rig;
  Program& p = rig.program;
  fs::copy_file(folder.path() / "worldmap.mwq", p.FilePath("worldmap.mwq"));
  p.Place = Place{"POSITION", 40.0, -74.0, -75.0, 0, 0};
  p.CurrentDate = Date{1, 6, 2024, 1};
  ComputeQibla(p);
  p.Map = MapView{};
  p.Map.viewLatitude = 40.0;
  rig.keys.Type("B ");
  WorldMapScreen(p);
  EXPECT_TRUE(SamePicture(png, rig.graphics));
}

TEST_F(PictureTest, FailuresExplainAndLeaveNoFile) {
  CopyCoastlines();
  test::WriteFile(folder.path() / "old.png", "kept");
  test::LinkGazetteer(folder.path(), test::TinyGazetteer());
  const std::string missingFolder = Out("no/such/folder/g.png");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"graph", "--lat", "1", "--lon", "2"}, 2, "--png"},
      {{"map", "--lat", "1", "--lon", "2"}, 2, "--png"},
      {{"graph", "NOWHERE", "--png", Out("g.png")}, 2, "not in the atlas"},
      {{"graph", "--lat", "1", "--lon", "2", "--year", "94x", "--png", Out("g.png")}, 2, "--year"},
      {{"map", "--lat", "1", "--lon", "2", "--date", "2024-02-30", "--png", Out("g.png")}, 2, "--date"},
      {{"graph", "--lat", "1", "--lon", "2", "--ref", "0", "--png", missingFolder}, 1, missingFolder},
      {{"map", "--lat", "1", "--lon", "2", "--png", Folder()}, 1, "is a folder"},
  };
  const auto before = test::FolderSnapshot(folder.path());
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--folder", Folder()});
    SCOPED_TRACE(args[0] + " " + args.back());
    const test::CliResult r = test::RunCli(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(test::FolderSnapshot(folder.path()), before) << "nothing written, nothing half-written";
  }
}

TEST_F(PictureTest, MapWithoutCoastlinesIsRefused) {
  const test::CliResult r =
      test::RunCli({"map", "--lat", "1", "--lon", "2", "--folder", Folder(), "--png", Out("m.png")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("worldmap.mwq"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Out("m.png")));
}

}  // namespace
}  // namespace mwq
