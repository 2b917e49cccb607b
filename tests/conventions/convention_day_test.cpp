#include "conventions/convention_day.h"

#include <gtest/gtest.h>

#include "conventions/moonsighting.h"

namespace mwq::conventions {
namespace {

ConventionRequest RequestFor(const char* method, double latitude, double longitude, int year, int month,
                             int day) {
  ConventionRequest request;
  request.place = {latitude, longitude, 0.0};
  request.year = year;
  request.month = month;
  request.day = day;
  request.method = *FindMethod(method).value;
  return request;
}

int At(const ConventionDay& day, Prayer p) { return day.minutes[Index(p)].value(); }

// The Committee's published coefficients at the solstice and at day 183
// (its summer knot), for London's latitude.
TEST(Moonsighting, SeasonalMinutesAtTheKnots) {
  const double latitude = 51.5;
  EXPECT_NEAR(MoonsightingFajrMinutes(latitude, 0), 75.0 + 28.65 / 55.0 * latitude, 1e-9);
  EXPECT_NEAR(MoonsightingFajrMinutes(latitude, 183), 75.0 + 48.10 / 55.0 * latitude, 1e-9);
  EXPECT_NEAR(MoonsightingIshaMinutes(latitude, 137), 75.0 - 9.21 / 55.0 * latitude, 1e-9);
  // Linear between the knots, by the latitude's size in either hemisphere.
  const double a = 75.0 + 28.65 / 55.0 * latitude;
  const double b = 75.0 + 19.44 / 55.0 * latitude;
  EXPECT_NEAR(MoonsightingFajrMinutes(-latitude, 45), a + (b - a) * 45.0 / 91.0, 1e-9);
}

// Above 55 degrees the Committee takes a seventh of the night, sunset to
// the next sunrise.
TEST(Moonsighting, SeventhOfTheNightFarNorth) {
  const ConventionDay day = ConventionDayFor(RequestFor("moonsighting", 59.9139, 10.7522, 2024, 12, 1));
  const ConventionDay next = ConventionDayFor(RequestFor("moonsighting", 59.9139, 10.7522, 2024, 12, 2));
  const int sunset = At(day, Prayer::kMaghrib) - 3;
  const double night = At(next, Prayer::kSunrise) + 1440 - sunset;
  EXPECT_NEAR(At(day, Prayer::kIsha), sunset + night / 7.0, 1.5);
}

// A summer's day in Oslo: 15 degrees of twilight never ends, so each rule
// puts Fajr and Isha at its portion of the night.
TEST(HighLatitude, RulesBoundTwilightByTheNight) {
  ConventionRequest request = RequestFor("isna", 59.9139, 10.7522, 2024, 6, 21);
  request.highLatitude = HighLatitudeRule::kNone;
  const ConventionDay none = ConventionDayFor(request);
  EXPECT_FALSE(none.minutes[Index(Prayer::kFajr)]);
  EXPECT_FALSE(none.minutes[Index(Prayer::kIsha)]);
  const int sunrise = At(none, Prayer::kSunrise);
  const int sunset = At(none, Prayer::kMaghrib);
  request.day = 22;
  const double night = At(ConventionDayFor(request), Prayer::kSunrise) + 1440 - sunset;
  request.day = 21;
  struct Case {
    HighLatitudeRule rule;
    double portion;
  } const kCases[] = {{HighLatitudeRule::kMiddleOfNight, 0.5},
                      {HighLatitudeRule::kSeventhOfNight, 1.0 / 7.0},
                      {HighLatitudeRule::kTwilightAngle, 15.0 / 60.0}};
  for (const Case& c : kCases) {
    request.highLatitude = c.rule;
    const ConventionDay day = ConventionDayFor(request);
    EXPECT_NEAR(At(day, Prayer::kFajr), sunrise - c.portion * night, 1.5) << c.portion;
    EXPECT_NEAR(At(day, Prayer::kIsha), sunset + c.portion * night, 1.5) << c.portion;
  }
}

// Where the angles are reached in time the rule leaves them alone.
TEST(HighLatitude, NoChangeWhereTwilightEndsInTime) {
  ConventionRequest request = RequestFor("mwl", 21.4225, 39.8262, 2024, 6, 21);
  const ConventionDay bounded = ConventionDayFor(request);
  request.highLatitude = HighLatitudeRule::kNone;
  const ConventionDay plain = ConventionDayFor(request);
  EXPECT_EQ(bounded.minutes, plain.minutes);
}

TEST(ConventionDay, RamadanLengthensUmmAlQurasIsha) {
  ConventionRequest request = RequestFor("umm-al-qura", 21.4225, 39.8262, 2025, 3, 10);
  EXPECT_EQ(At(ConventionDayFor(request), Prayer::kIsha) - At(ConventionDayFor(request), Prayer::kMaghrib),
            90);
  request.ramadan = true;
  EXPECT_EQ(At(ConventionDayFor(request), Prayer::kIsha) - At(ConventionDayFor(request), Prayer::kMaghrib),
            120);
}

// The user's minutes come on top of the method's own; the school picks the Asr.
TEST(ConventionDay, AdjustmentsAndSchool) {
  ConventionRequest request = RequestFor("turkey", 39.9334, 32.8597, 2025, 5, 1);
  const ConventionDay plain = ConventionDayFor(request);
  request.adjustments = {2, -1, 1, 0, 3, -2};
  request.asr = AsrSchool::kHanafi;
  const ConventionDay adjusted = ConventionDayFor(request);
  EXPECT_EQ(At(adjusted, Prayer::kFajr), At(plain, Prayer::kFajr) + 2);
  EXPECT_EQ(At(adjusted, Prayer::kSunrise), At(plain, Prayer::kSunrise) - 1);
  EXPECT_EQ(At(adjusted, Prayer::kDhuhr), At(plain, Prayer::kDhuhr) + 1);
  EXPECT_EQ(At(adjusted, Prayer::kMaghrib), At(plain, Prayer::kMaghrib) + 3);
  EXPECT_EQ(At(adjusted, Prayer::kIsha), At(plain, Prayer::kIsha) - 2);
  EXPECT_EQ(adjusted.minutes[Index(Prayer::kAsr)], adjusted.hanafiAsr);
  EXPECT_EQ(adjusted.standardAsr, plain.minutes[Index(Prayer::kAsr)]);
  EXPECT_GT(*adjusted.hanafiAsr, *adjusted.standardAsr + 30);
}

// Explicit angles replace the method's: a deeper Fajr angle is earlier.
TEST(ConventionDay, ExplicitAnglesReplaceTheMethods) {
  ConventionRequest request = RequestFor("mwl", 40.7128, -74.006, 2025, 9, 6);
  const ConventionDay plain = ConventionDayFor(request);
  request.fajrAngle = 20.0;
  request.ishaAngle = 19.0;
  const ConventionDay deeper = ConventionDayFor(request);
  EXPECT_LT(At(deeper, Prayer::kFajr), At(plain, Prayer::kFajr) - 5);
  EXPECT_GT(At(deeper, Prayer::kIsha), At(plain, Prayer::kIsha) + 5);
}

}  // namespace
}  // namespace mwq::conventions
