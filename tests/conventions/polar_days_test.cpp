// The polar rules: every day of a year has its six times at the Arctic and
// Antarctic places, in the order of the day, each time a rule stands in for
// marked; nearest-latitude's times are the method's at the reference
// latitude, and the times that happen are left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "conventions/convention_day.h"
#include "conventions/erfa_sun.h"
#include "conventions/julian_day.h"

namespace mwq::conventions {
namespace {

struct PolarPlace {
  const char* name;
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive
};

// Tromso, Longyearbyen and Alert (the northernmost town), McMurdo for the
// south; the midnight sun and the polar night at each, and at Alert no date
// on which both the sun rises and 18 degrees of twilight end.
constexpr PolarPlace kPlaces[] = {
    {"Tromso", 69.65, 18.96},
    {"Longyearbyen", 78.22, 15.65},
    {"Alert", 82.50, -62.35},
    {"McMurdo", -77.85, 166.67},
};

ConventionRequest Request(const char* method, double latitude, double longitude,
                          std::chrono::year_month_day d) {
  ConventionRequest r;
  r.place = {latitude, longitude, 0.0};
  r.year = static_cast<int>(d.year());
  r.month = static_cast<int>(static_cast<unsigned>(d.month()));
  r.day = static_cast<int>(static_cast<unsigned>(d.day()));
  r.method = *FindMethod(method).value;
  return r;
}

template <class Each>
void EveryDayOf2027(Each each) {
  using namespace std::chrono;
  for (sys_days d = sys_days(2027y / January / 1); d <= sys_days(2027y / December / 31); d += days(1))
    each(year_month_day(d));
}

std::string Date(std::chrono::year_month_day d) {
  return std::to_string(static_cast<int>(d.year())) + "-" + std::to_string(static_cast<unsigned>(d.month())) +
         "-" + std::to_string(static_cast<unsigned>(d.day()));
}

// Six times and both Asr, Fajr to Isha in the order of the day (Sunrise,
// Dhuhr and both Asr may share a minute where the sun only grazes the
// horizon at noon).
void ExpectAWholeDay(const ConventionDay& day, const std::string& where) {
  for (std::size_t i = 0; i < kPrayerCount; ++i)
    ASSERT_TRUE(day.minutes[i]) << where << " " << kPrayerNames[i];
  ASSERT_TRUE(day.standardAsr && day.hanafiAsr) << where;
  for (std::size_t i = 1; i < kPrayerCount; ++i)
    EXPECT_LE(*day.minutes[i - 1], *day.minutes[i]) << where << " " << kPrayerNames[i];
  EXPECT_LE(*day.standardAsr, *day.hanafiAsr) << where;
  EXPECT_LE(*day.hanafiAsr, *day.minutes[Index(Prayer::kMaghrib)]) << where;
  EXPECT_LT(*day.minutes[Index(Prayer::kFajr)], *day.minutes[Index(Prayer::kSunrise)]) << where;
  EXPECT_LT(*day.minutes[Index(Prayer::kMaghrib)], *day.minutes[Index(Prayer::kIsha)]) << where;
}

TEST(PolarDays, EveryDayOfTheYearHasSixTimesInOrder) {
  for (const PolarPlace& place : kPlaces) {
    for (const PolarRule rule : {PolarRule::kNearestDay, PolarRule::kNearestLatitude}) {
      int marked = 0;
      EveryDayOf2027([&](std::chrono::year_month_day d) {
        ConventionRequest r = Request("mwl", place.latitude, place.longitude, d);
        r.polar = rule;
        r.highLatitude = HighLatitudeRule::kNone;
        const ConventionDay day = ConventionDayFor(r);
        ExpectAWholeDay(day, std::string(place.name) + " " + Date(d) +
                                 (rule == PolarRule::kNearestDay ? " nearest-day" : " nearest-latitude"));
        for (const TimeSource s : day.source) marked += s != TimeSource::kCalculated ? 1 : 0;
      });
      EXPECT_GT(marked, 100) << place.name;  // the polar summer at least
    }
  }
}

// Where a time is taken (all but Dhuhr, on a day that lacks any), it is the
// method's at 45 degrees (or the latitude asked for) on the same longitude
// and date, to the minute: the same UT instant. The others are the place's
// own.
TEST(PolarDays, NearestLatitudeTakesTheReferenceLatitudesInstants) {
  for (const PolarPlace& place : kPlaces) {
    for (const double reference : {45.0, 48.5}) {
      EveryDayOf2027([&](std::chrono::year_month_day d) {
        const std::string where =
            std::string(place.name) + " " + Date(d) + " at " + std::to_string(reference);
        ConventionRequest r = Request("mwl", place.latitude, place.longitude, d);
        r.highLatitude = HighLatitudeRule::kNone;
        const ConventionDay own = ConventionDayFor(r);
        r.polar = PolarRule::kNearestLatitude;
        r.nearestLatitude = reference;
        const ConventionDay day = ConventionDayFor(r);
        ConventionRequest there =
            Request("mwl", std::copysign(reference, place.latitude), place.longitude, d);
        there.highLatitude = HighLatitudeRule::kNone;
        const ConventionDay at = ConventionDayFor(there);
        for (std::size_t i = 0; i < kPrayerCount; ++i) {
          const bool taken = day.source[i] == TimeSource::kNearestLatitude;
          ASSERT_TRUE(taken || day.source[i] == TimeSource::kCalculated) << where;
          // Taken, all but Dhuhr, where the day lacks one of its times.
          bool whole = own.hanafiAsr.has_value();
          for (const auto& m : own.minutes) whole = whole && m.has_value();
          EXPECT_EQ(taken, !whole && i != Index(Prayer::kDhuhr)) << where << " " << kPrayerNames[i];
          EXPECT_EQ(day.minutes[i], taken ? at.minutes[i] : own.minutes[i])
              << where << " " << kPrayerNames[i];
        }
      });
    }
  }
}

// The times that do not happen come from the nearest date on which they
// all do, the same time from noon as there, and the others stay the place's
// own. Tromso, mwl: on 10 May the sun still sets but 18 degrees of twilight
// never end, so Fajr and Isha alone are taken; at the midnight sun, with its
// own Asr after the spring's Maghrib, every time but Dhuhr. Both come from
// the last date of March whose night had the sun 18 degrees down: by the
// geometry, the last date whose lowest sun (the declination at local
// midnight, by ERFA, less 90 degrees less the latitude) is below -18. On an
// ordinary day of London nothing is taken.
TEST(PolarDays, NearestDayTakesTheTimesOfTheNearestDateThatHasThem) {
  using namespace std::chrono;
  constexpr auto kOwn = TimeSource::kCalculated;
  constexpr auto kTaken = TimeSource::kNearestDay;
  const struct {
    double latitude, longitude;
    year_month_day date;
    std::array<TimeSource, kPrayerCount> sources;
    bool taken;  // any
  } kCases[] = {
      {69.65, 18.96, 2027y / May / 10, {kTaken, kOwn, kOwn, kOwn, kOwn, kTaken}, true},
      {69.65, 18.96, 2027y / June / 21, {kTaken, kTaken, kOwn, kTaken, kTaken, kTaken}, true},
      {51.5, -0.12, 2027y / March / 1, {kOwn, kOwn, kOwn, kOwn, kOwn, kOwn}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Date(c.date));
    ConventionRequest r = Request("mwl", c.latitude, c.longitude, c.date);
    r.highLatitude = HighLatitudeRule::kNone;
    const ConventionDay own = ConventionDayFor(r);
    r.polar = PolarRule::kNearestDay;
    const ConventionDay day = ConventionDayFor(r);
    EXPECT_EQ(day.source, c.sources);
    // The nearest date that has every time taken, looked for here day by day.
    std::optional<int> found;
    ConventionDay then;
    for (int k = 1; k <= 183 && !found && c.taken; ++k) {
      for (const int days : {-k, k}) {
        ConventionRequest o = Request("mwl", c.latitude, c.longitude,
                                      year_month_day{sys_days(c.date) + std::chrono::days(days)});
        o.highLatitude = HighLatitudeRule::kNone;
        then = ConventionDayFor(o);
        bool all = true;
        for (std::size_t i = 0; i < kPrayerCount; ++i) all = all && (c.sources[i] == kOwn || then.minutes[i]);
        if (all) {
          found = days;
          break;
        }
      }
    }
    if (c.taken) {
      ASSERT_TRUE(found);
      int lastDark = -1;
      for (;; --lastDark) {
        const year_month_day d{sys_days(c.date) + std::chrono::days(lastDark)};
        const double midnight =
            JulianDay(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                      static_cast<int>(static_cast<unsigned>(d.day()))) -
            c.longitude / 360.0;
        if (testing::ErfaSunAt(midnight).declination - (90.0 - c.latitude) < -18.0) break;
      }
      EXPECT_NEAR(*found, lastDark, 1);
    }
    const int noonShift =
        found ? *day.minutes[Index(Prayer::kDhuhr)] - *then.minutes[Index(Prayer::kDhuhr)] : 0;
    for (std::size_t i = 0; i < kPrayerCount; ++i) {
      if (c.sources[i] == kOwn) {
        EXPECT_EQ(day.minutes[i], own.minutes[i]) << kPrayerNames[i];
      } else {
        EXPECT_NEAR(*day.minutes[i], *then.minutes[i] + noonShift, 1) << kPrayerNames[i];
      }
    }
  }
}

// At the poles themselves the sun keeps one altitude all day and no date has
// a sunrise: the reference latitude stands in, under either rule.
TEST(PolarDays, ThePolesTakeTheReferenceLatitude) {
  using namespace std::chrono;
  for (const double latitude : {90.0, -90.0}) {
    for (const PolarRule rule : {PolarRule::kNearestDay, PolarRule::kNearestLatitude}) {
      ConventionRequest r = Request("mwl", latitude, 20.0, 2027y / March / 10);
      r.polar = rule;
      const ConventionDay day = ConventionDayFor(r);
      ExpectAWholeDay(day, "pole " + std::to_string(latitude));
      const ConventionDay at =
          ConventionDayFor(Request("mwl", std::copysign(45.0, latitude), 20.0, 2027y / March / 10));
      EXPECT_EQ(day.minutes[Index(Prayer::kFajr)], at.minutes[Index(Prayer::kFajr)]);
      EXPECT_EQ(day.minutes[Index(Prayer::kMaghrib)], at.minutes[Index(Prayer::kMaghrib)]);
      EXPECT_EQ(day.source[Index(Prayer::kSunrise)], TimeSource::kNearestLatitude);
    }
  }
}

}  // namespace
}  // namespace mwq::conventions
