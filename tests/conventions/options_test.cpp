#include "conventions/options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "conventions/adjustments.h"
#include "conventions/country_methods.h"
#include "conventions/method.h"

namespace mwq::conventions {
namespace {

TEST(Adjustments, ParsesEveryNameWithSigns) {
  const Parsed<MinuteAdjustments> parsed =
      ParseAdjustments("fajr=+2,sunrise=-1,dhuhr=+1,asr=0,maghrib=+3,isha=-2");
  ASSERT_TRUE(parsed.value) << parsed.error;
  EXPECT_EQ(*parsed.value, (MinuteAdjustments{2, -1, 1, 0, 3, -2}));
  EXPECT_EQ(*ParseAdjustments("isha=60").value, (MinuteAdjustments{0, 0, 0, 0, 0, 60}));
  EXPECT_EQ(*ParseAdjustments("").value, MinuteAdjustments{});
  // The noon prayer by each name it goes by, once.
  EXPECT_EQ(*ParseAdjustments("zuhr=+1").value, (MinuteAdjustments{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(*ParseAdjustments("zawal=-2").value, (MinuteAdjustments{0, 0, -2, 0, 0, 0}));
}

TEST(Adjustments, BadTextNamesWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  } const kCases[] = {
      {"noon=+1", "unknown prayer \"noon\""},
      {"zuhr=1,dhuhr=2", "dhuhr is adjusted twice"},
      {"fajr=61", "fajr: \"61\" is too large: an adjustment is -60 to 60 minutes"},
      {"isha=-61", "isha: \"-61\" is too large: an adjustment is -60 to 60 minutes"},
      // Beyond what an int holds: still a number, too large rather than no number.
      {"isha=99999999999999999999",
       "isha: \"99999999999999999999\" is too large: an adjustment is -60 to 60"},
      {"fajr=-99999999999999999999", "\"-99999999999999999999\" is too large"},
      {"asr=+99999999999999999999x", "\"+99999999999999999999x\" is not a whole number"},
      {"asr=two", "asr: \"two\" is not a whole number"},
      {"asr=", "asr: \"\" is not a whole number"},
      {"asr=+-1", "asr: \"+-1\" is not a whole number"},
      {"asr=1.5", "asr: \"1.5\" is not a whole number"},
      {"fajr", "\"fajr\" is not name=minutes"},
      {"fajr=1,,isha=2", "\"\" is not name=minutes"},
      {"fajr=1,fajr=2", "fajr is adjusted twice"},
  };
  for (const Case& c : kCases) {
    const Parsed<MinuteAdjustments> parsed = ParseAdjustments(c.text);
    EXPECT_FALSE(parsed.value) << c.text;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.text << ": " << parsed.error;
  }
}

// Every country's row names a method there is; a country without one gets mwl.
TEST(Names, EveryCountrysMethodIsAMethod) {
  for (const char* country : {"SA", "TR", "EG", "PK", "IN", "BD", "AF", "ID", "MY", "BN", "SG", "IR",
                              "FR", "RU", "AE", "KW", "QA", "BH", "OM", "MA", "US", "CA", "GB", ""}) {
    const CountryMethod& m = MethodOfCountry(country);
    EXPECT_TRUE(FindMethod(m.method).value) << country << ": " << m.method;
    EXPECT_FALSE(m.why.empty()) << country;
  }
  EXPECT_EQ(MethodOfCountry("GB").method, "mwl");
  EXPECT_TRUE(MethodOfCountry("PK").hanafiAsr);
}

TEST(Names, MethodsRulesAndSchools) {
  EXPECT_EQ((*FindMethod("umm-al-qura").value)->ishaMinutes, 90);
  EXPECT_FALSE((*FindMethod("classic").value)->computed);
  const Parsed<const Method*> unknown = FindMethod("MWL");
  EXPECT_FALSE(unknown.value);
  EXPECT_NE(unknown.error.find("unknown method \"MWL\" (classic, mwl, isna,"), std::string::npos)
      << unknown.error;
  EXPECT_EQ(ParseHighLatitude("seventh-of-night").value->rule, HighLatitudeRule::kSeventhOfNight);
  EXPECT_EQ(ParseHighLatitude("angle").error,
            "unknown high-latitude rule \"angle\" (middle-of-night, seventh-of-night, twilight-angle, none, "
            "nearest-day, nearest-latitude)");
  EXPECT_EQ(*ParseAsrSchool("hanafi").value, AsrSchool::kHanafi);
  EXPECT_EQ(ParseAsrSchool("shafii").error, "unknown Asr school \"shafii\" (standard, hanafi)");
}

// The polar rules by name, nearest-latitude with its latitude, and what is
// refused; the name given back is the one typed.
TEST(Names, HighLatitudeRulesAndTheNearestLatitude) {
  const struct {
    const char* text;
    HighLatitudeRule rule;
    PolarRule polar;
    double latitude;
    const char* name;
  } kGood[] = {
      {"middle-of-night", HighLatitudeRule::kMiddleOfNight, PolarRule::kNone, 45.0, "middle-of-night"},
      {"none", HighLatitudeRule::kNone, PolarRule::kNone, 45.0, "none"},
      {"nearest-day", HighLatitudeRule::kNone, PolarRule::kNearestDay, 45.0, "nearest-day"},
      {"nearest-latitude", HighLatitudeRule::kNone, PolarRule::kNearestLatitude, 45.0, "nearest-latitude"},
      {"nearest-latitude=48.5", HighLatitudeRule::kNone, PolarRule::kNearestLatitude, 48.5,
       "nearest-latitude=48.5"},
      {"nearest-latitude=30", HighLatitudeRule::kNone, PolarRule::kNearestLatitude, 30.0,
       "nearest-latitude=30"},
      {"nearest-latitude=60.0", HighLatitudeRule::kNone, PolarRule::kNearestLatitude, 60.0,
       "nearest-latitude=60"},
      {"middle-of-night+nearest-day", HighLatitudeRule::kMiddleOfNight, PolarRule::kNearestDay, 45.0,
       "middle-of-night+nearest-day"},
      {"seventh-of-night+nearest-latitude=50", HighLatitudeRule::kSeventhOfNight, PolarRule::kNearestLatitude,
       50.0, "seventh-of-night+nearest-latitude=50"},
  };
  for (const auto& c : kGood) {
    const Parsed<HighLatitude> parsed = ParseHighLatitude(c.text);
    ASSERT_TRUE(parsed.value) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.value->rule, c.rule) << c.text;
    EXPECT_EQ(parsed.value->polar, c.polar) << c.text;
    EXPECT_EQ(parsed.value->nearestLatitude, c.latitude) << c.text;
    EXPECT_EQ(HighLatitudeName(*parsed.value), c.name);
  }
  const struct {
    const char* text;
    const char* error;
  } kBad[] = {
      {"nearest-latitude=29.9", "nearest-latitude=29.9: the latitude must be 30 to 60 degrees"},
      {"nearest-latitude=60.5", "nearest-latitude=60.5: the latitude must be 30 to 60 degrees"},
      {"nearest-latitude=-45", "nearest-latitude=-45: the latitude must be 30 to 60 degrees"},
      {"nearest-latitude=", "nearest-latitude=: the latitude must be 30 to 60 degrees"},
      {"nearest-latitude=45N", "nearest-latitude=45N: the latitude must be 30 to 60 degrees"},
      {"nearest-latitude=4.5.1", "nearest-latitude=4.5.1: the latitude must be 30 to 60 degrees"},
      {"nearest-day=45", "only nearest-latitude takes a value (\"nearest-day=45\")"},
      {"nearest", "unknown high-latitude rule \"nearest\""},
      {"nearest-day+middle-of-night", "\"nearest-day+middle-of-night\": a bound"},
      {"none+nearest-day", "\"none+nearest-day\": a bound"},
      {"middle-of-night+seventh-of-night", "\"middle-of-night+seventh-of-night\": a bound"},
      {"middle-of-night+", "unknown high-latitude rule \"\""},
      {"middle-of-night+nearest-latitude=70", "nearest-latitude=70: the latitude must be 30 to 60 degrees"},
  };
  for (const auto& c : kBad) {
    const Parsed<HighLatitude> parsed = ParseHighLatitude(c.text);
    EXPECT_FALSE(parsed.value) << c.text;
    EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
  }
}

TEST(Names, ExplicitAnglesFrom0_5To30) {
  EXPECT_EQ(*CheckedAngle("fajr", 0.5).value, 0.5);
  EXPECT_EQ(*CheckedAngle("isha", 30.0).value, 30.0);
  EXPECT_EQ(CheckedAngle("fajr", 0.4).error, "fajr angle 0.4 is outside 0.5 to 30 degrees");
  EXPECT_EQ(CheckedAngle("isha", 30.5).error, "isha angle 30.5 is outside 0.5 to 30 degrees");
  EXPECT_FALSE(CheckedAngle("isha", std::nan("")).value);
}

// Each method's published figures, the table read back by name.
TEST(Names, EveryMethodHasItsPublishedAnglesAndASource) {
  struct Case {
    const char* name;
    double fajr, isha;
    int ishaMinutes;
  } const kCases[] = {
      {"mwl", 18, 17, 0},       {"isna", 15, 15, 0},          {"egypt", 19.5, 17.5, 0},
      {"karachi", 18, 18, 0},   {"umm-al-qura", 18.5, 0, 90}, {"gulf", 19.5, 0, 90},
      {"dubai", 18.2, 18.2, 0}, {"kuwait", 18, 17.5, 0},      {"qatar", 18, 0, 90},
      {"singapore", 20, 18, 0}, {"jakim", 20, 18, 0},         {"kemenag", 20, 18, 0},
      {"tehran", 17.7, 14, 0},  {"turkey", 18, 17, 0},        {"moonsighting", 18, 18, 0},
      {"france", 12, 12, 0},    {"russia", 16, 15, 0},        {"morocco", 19, 17, 0},
  };
  for (const Case& c : kCases) {
    const Method& method = **FindMethod(c.name).value;
    EXPECT_EQ(method.fajrAngle, c.fajr) << c.name;
    EXPECT_EQ(method.ishaAngle, c.isha) << c.name;
    EXPECT_EQ(method.ishaMinutes, c.ishaMinutes) << c.name;
    EXPECT_FALSE(method.source.empty()) << c.name;
  }
  EXPECT_EQ(Methods().size(), std::size(kCases) + 1);  // and classic
}

}  // namespace
}  // namespace mwq::conventions
