#include "conventions/options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "conventions/adjustments.h"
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
}

TEST(Adjustments, BadTextNamesWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  } const kCases[] = {
      {"zuhr=+1", "unknown prayer \"zuhr\""},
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

TEST(Names, MethodsRulesAndSchools) {
  EXPECT_EQ((*FindMethod("umm-al-qura").value)->ishaMinutes, 90);
  EXPECT_FALSE((*FindMethod("classic").value)->computed);
  const Parsed<const Method*> unknown = FindMethod("MWL");
  EXPECT_FALSE(unknown.value);
  EXPECT_NE(unknown.error.find("unknown method \"MWL\" (classic, mwl, isna,"), std::string::npos)
      << unknown.error;
  EXPECT_EQ(*ParseHighLatitudeRule("seventh-of-night").value, HighLatitudeRule::kSeventhOfNight);
  EXPECT_EQ(ParseHighLatitudeRule("angle").error,
            "unknown high-latitude rule \"angle\" (middle-of-night, seventh-of-night, twilight-angle, none)");
  EXPECT_EQ(*ParseAsrSchool("hanafi").value, AsrSchool::kHanafi);
  EXPECT_EQ(ParseAsrSchool("shafii").error, "unknown Asr school \"shafii\" (standard, hanafi)");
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
      {"france", 12, 12, 0},    {"russia", 16, 15, 0},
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
