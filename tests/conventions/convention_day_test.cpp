#include "conventions/convention_day.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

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

ConventionRequest OnNextDay(ConventionRequest request) {
  using namespace std::chrono;
  const year_month_day next{sys_days(year(request.year) / request.month / request.day) + days(1)};
  request.year = static_cast<int>(next.year());
  request.month = static_cast<int>(static_cast<unsigned>(next.month()));
  request.day = static_cast<int>(static_cast<unsigned>(next.day()));
  return request;
}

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

namespace mwq::conventions {
namespace {

ConventionDay DayOf(const char* method, double latitude, double longitude, int year, int month, int day) {
  return ConventionDayFor(RequestFor(method, latitude, longitude, year, month, day));
}

// Tehran's Maghrib is the sun 4.5 degrees down; where it never gets there
// (63 N at the summer solstice, whose lowest sun is 90 - 63 - 23.44 = 3.56
// degrees down) it is the sunset, and Sunrise is the sunrise throughout:
// both are mwl's, which adjusts neither.
TEST(Tehran, MaghribAtSunsetWhereTheSunStaysAbove4_5Degrees) {
  const struct {
    double latitude, longitude;
    int year, month, day;
    bool atSunset;
  } kCases[] = {
      {63.0, 10.0, 2027, 6, 21, true},
      {64.0, -21.9, 2027, 6, 10, true},
      {63.0, 10.0, 2027, 3, 20, false},
      {35.7153, 51.4043, 2027, 6, 21, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.latitude);
    const ConventionDay tehran = DayOf("tehran", c.latitude, c.longitude, c.year, c.month, c.day);
    const ConventionDay mwl = DayOf("mwl", c.latitude, c.longitude, c.year, c.month, c.day);
    EXPECT_EQ(tehran.minutes[Index(Prayer::kSunrise)], mwl.minutes[Index(Prayer::kSunrise)]);
    ASSERT_TRUE(tehran.minutes[Index(Prayer::kMaghrib)]);
    const int afterSunset = At(tehran, Prayer::kMaghrib) - At(mwl, Prayer::kMaghrib);
    if (c.atSunset) {
      EXPECT_EQ(afterSunset, 0);
    } else {
      EXPECT_GE(afterSunset, 10);
      EXPECT_LE(afterSunset, 60);
    }
  }
}

// Above 55 degrees either way the Committee's Fajr and Isha are a seventh of
// the night (sunset to the next sunrise) from sunrise and sunset, in every
// season; just below, its seasonal minutes bound them. The sun's times are
// mwl's (no adjustments); moonsighting's Maghrib is 3 minutes after sunset.
TEST(Moonsighting, SeventhOfTheNightAbove55Degrees) {
  const struct {
    double latitude, longitude;
    int year, month, day;
  } kCases[] = {
      {59.9139, 10.7522, 2024, 12, 1}, {59.9139, 10.7522, 2025, 6, 15}, {55.5, -4.0, 2025, 3, 1},
      {-56.0, -68.0, 2025, 6, 21},     {-56.0, -68.0, 2025, 12, 21},    {54.5, -4.0, 2025, 12, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.latitude) + " " + std::to_string(c.month));
    const ConventionDay day = DayOf("moonsighting", c.latitude, c.longitude, c.year, c.month, c.day);
    const ConventionDay sun = DayOf("mwl", c.latitude, c.longitude, c.year, c.month, c.day);
    ConventionRequest next = RequestFor("mwl", c.latitude, c.longitude, c.year, c.month, c.day);
    const ConventionDay nextSun = ConventionDayFor(OnNextDay(next));
    const int sunrise = At(sun, Prayer::kSunrise);
    const int sunset = At(sun, Prayer::kMaghrib);
    const double night = At(nextSun, Prayer::kSunrise) + 1440 - sunset;
    EXPECT_EQ(At(day, Prayer::kMaghrib), sunset + 3);
    if (std::abs(c.latitude) >= 55.0) {
      EXPECT_NEAR(At(day, Prayer::kFajr), sunrise - night / 7.0, 1.5);
      EXPECT_NEAR(At(day, Prayer::kIsha), sunset + night / 7.0, 1.5);
    } else {
      const int sinceSolstice = 345;  // 1 December 2025 is 345 days after 21 December 2024
      EXPECT_NEAR(At(day, Prayer::kFajr), sunrise - MoonsightingFajrMinutes(c.latitude, sinceSolstice), 1.5);
      EXPECT_GT(std::abs(At(day, Prayer::kFajr) - (sunrise - night / 7.0)), 20.0);
    }
  }
}

}  // namespace
}  // namespace mwq::conventions
