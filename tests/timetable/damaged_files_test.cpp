#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "astro/clock_time.h"
#include "formats/report_text.h"
#include "records/real48.h"
#include "records/town_codec.h"
#include "report/report_fixture.h"
#include "support/rig.h"
#include "timetable/calculation_drivers.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

// An atlas of one town, LONDON, with the given real bytes at the latitude,
// longitude and reference longitude (offsets 36, 42 and 48 of the record).
std::string AtlasWithRawReals(const Real48Bytes& lat, const Real48Bytes& lon, const Real48Bytes& ref) {
  Town header;
  SetHeaderCount(header, 1);
  Town t;
  SetTownName(t, "LONDON");
  SetTownHeight(t, 110);
  std::copy(lat.begin(), lat.end(), t.bytes.begin() + town_offset::kLatitude);
  std::copy(lon.begin(), lon.end(), t.bytes.begin() + town_offset::kLongitude);
  std::copy(ref.begin(), ref.end(), t.bytes.begin() + town_offset::kRefLongitude);
  std::string image(header.bytes.begin(), header.bytes.end());
  return image.append(t.bytes.begin(), t.bytes.end());
}

struct DamagedTown {
  const char* what;
  std::string image;
  const char* damage;  // the start of the reason shown
};

std::vector<DamagedTown> DamagedTowns() {
  const Real48Bytes ones = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const Real48Bytes lat = EncodeReal48(51.5), zero = EncodeReal48(0.0);
  return {
      {"all six real bytes 0xFF", AtlasWithRawReals(ones, ones, ones), "its latitude -1.70141e+38"},
      {"longitude 1e30", AtlasWithRawReals(lat, EncodeReal48(1e30), zero), "its longitude 1e+30"},
      {"reference -1.7e38", AtlasWithRawReals(lat, zero, EncodeReal48(-1.7e38)),
       "its reference longitude -1.7e+38"},
  };
}

// The keys of a town typed by hand after the damage notice: 51:32 N, 0:00 E,
// zone 0:00 E, 110 m, no summer time.
constexpr const char* kTypedTown = "N51\r32\rE0\r0\rE0\r0\r110\rN";

// The damaged town is named, never computed with, and the file stays as it
// was; the run goes on with the data typed by hand.
TEST(DamagedAtlasTest, ADamagedTownIsReportedAndNotUsed) {
  for (const DamagedTown& c : DamagedTowns()) {
    for (bool month : {false, true}) {
      test::Rig rig;
      Program& p = rig.program;
      test::WriteFile(p.FilePath("DATA.MWQ"), c.image);
      p.Place.name = "LONDON";
      test::SetDate(p, 1, 1, 1994);
      p.MenuChoice = month ? 2 : 1;
      rig.keys.Type("\r").Type(kTypedTown).Type(month ? "\r\r" : "\r\r\r").Type(month ? "\r\r" : "\r");
      const bool atPrompt = test::RunToClosingPrompt(p, month ? CalculateMonth : CalculateDay);
      EXPECT_TRUE(atPrompt) << c.what << "\n" << rig.Dump();
      EXPECT_EQ(test::ReadFileOrEmpty(p.FilePath("DATA.MWQ")), c.image) << c.what;
      EXPECT_EQ(p.Place.latitude, 51.0 + 32.0 / 60.0) << c.what;
      EXPECT_EQ(p.Place.longitude, 0.0) << c.what;
      if (month) {
        EXPECT_EQ(rig.Line(24), "31    Mon   5:45   7:38   12:13   14:22   14:58   16:49   18:42")
            << rig.Dump();
      } else {
        EXPECT_EQ(rig.Line(5), "   Fajr................... 6:02") << rig.Dump();
      }
    }
  }
}

TEST(DamagedAtlasTest, TheNoticeNamesTheTownAndWhy) {
  for (const DamagedTown& c : DamagedTowns()) {
    test::Rig rig;
    test::WriteFile(rig.program.FilePath("DATA.MWQ"), c.image);
    rig.program.Place.name = "London";
    rig.program.MenuChoice = 1;
    rig.keys.Type("\r");
    EXPECT_THROW(CalculateDay(rig.program), KeysExhausted) << "waits at the latitude question";
    EXPECT_EQ(rig.Line(8), "The atlas entry for London is damaged:") << rig.Dump();
    EXPECT_EQ(rig.Line(9).rfind(c.damage, 0), 0u) << rig.Line(9);
    EXPECT_EQ(rig.Line(10), "Enter remaining data manually.");
  }
}

// What a damaged number can reach: the conversions saturate, never undefined.
TEST(SaturationTest, ExtremeRealsGiveDefinedTexts) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    ClockTime clock;
    const char* angle;
  };
  const Case cases[] = {
      {1e300, {32767, 0}, "32767:00N"},
      {-1e300, {-32768, 0}, "32768:00S"},
      {inf, {32767, 0}, "32767:00N"},
      {-inf, {-32768, 0}, "32768:00S"},
      {nan, {0, 0}, "0:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToClockTime(c.value), c.clock) << c.value;
    EXPECT_EQ(AngleText(c.value, 'N', 'S'), c.angle) << c.value;
  }
}

// Control bytes a damaged file put into a name are shown, and saved, as '?'.
TEST(DamagedAtlasTest, ControlBytesInANameNeverReachTheCopy) {
  test::Rig rig;
  Town header;
  SetHeaderCount(header, 1);
  Town t;
  SetTownName(t,
              "LON\x1b"
              "D\r\nON\a");
  SetTownLatitude(t, 51.0 + 32.0 / 60.0);
  SetTownHeight(t, 110);
  std::string image(header.bytes.begin(), header.bytes.end());
  image.append(t.bytes.begin(), t.bytes.end());
  test::WriteFile(rig.program.FilePath("DATA.MWQ"), image);
  rig.program.Place.name = "LON?D??ON?";
  test::SetDate(rig.program, 1, 1, 1994);
  rig.program.MenuChoice = 1;
  rig.keys.Type("\r\r\r\rD");
  ASSERT_TRUE(test::RunToClosingPrompt(rig.program, CalculateDay)) << rig.Dump();
  const std::string copy = test::ReadFileOrEmpty(rig.program.FilePath("LONDON1.JAN"));
  EXPECT_NE(copy.find("Start of prayer times at LON?D??ON? on Sat 1 January 1994 :-"), std::string::npos);
  EXPECT_EQ(copy.find_first_of(std::string("\x1b\a\0", 3)), std::string::npos);
}

}  // namespace
}  // namespace mwq
