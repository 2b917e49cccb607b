#pragma once

#include <array>
#include <optional>

#include "conventions/method.h"
#include "conventions/options.h"
#include "conventions/prayer_event.h"
#include "conventions/solar_events.h"

namespace mwq::conventions {

// What one day's times by a named method depend on.
struct ConventionRequest {
  Place place;
  int year = 2000;  // Gregorian civil date of the place
  int month = 1;
  int day = 1;
  const Method* method = nullptr;  // a computed one (not classic)
  AsrSchool asr = AsrSchool::kStandard;
  HighLatitudeRule highLatitude = HighLatitudeRule::kMiddleOfNight;
  PolarRule polar = PolarRule::kNone;                // what stands in for a time that does not happen
  double nearestLatitude = kDefaultNearestLatitude;  // degrees, the nearest-latitude rule's reference
  MinuteAdjustments adjustments{};                   // the user's, added after the method's own
  bool ramadan = false;                              // the date is in Ramadan (a longer Isha interval)
  std::optional<double> fajrAngle;  // explicit angles, degrees below the horizon, in place of the method's
  std::optional<double> ishaAngle;
};

// Where a time comes from: the place's own sun that day, or a polar rule
// standing in for a time that does not happen there.
enum class TimeSource { kCalculated, kNearestDay, kNearestLatitude };

// One day's times: whole minutes after 0 h UT of the date (negative or past
// 1440 where the place's day begins or ends on another UT date), already
// adjusted and rounded as the method publishes them; nullopt where the sun
// does not reach the event's altitude and no rule stands in for it.
struct ConventionDay {
  std::array<std::optional<int>, kPrayerCount> minutes;  // Prayer order; Asr by the school
  std::optional<int> standardAsr;                        // both Asr times, for the copies that show both
  std::optional<int> hanafiAsr;
  std::array<TimeSource, kPrayerCount> source{};  // of each of `minutes`
  TimeSource standardAsrSource = TimeSource::kCalculated;
  TimeSource hanafiAsrSource = TimeSource::kCalculated;
};

ConventionDay ConventionDayFor(const ConventionRequest& request);

}  // namespace mwq::conventions
