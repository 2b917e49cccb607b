#include "conventions/convention_day.h"

#include <algorithm>
#include <cmath>

#include "conventions/julian_day.h"
#include "conventions/moonsighting.h"
#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

using Hours = std::optional<double>;

// The day's events before any rule, adjustment or rounding: hours after 0 h UT.
struct Events {
  std::array<Hours, kPrayerCount> hours;
  Hours hanafiAsr;
  Hours sunset;
  Hours nextSunrise;
};

struct Angles {
  double fajr = 0.0;
  double isha = 0.0;  // 0 when Isha is an interval after Maghrib
};

Angles AnglesFor(const ConventionRequest& request) {
  const Method& method = *request.method;
  Angles out{request.fajrAngle.value_or(method.fajrAngle), method.ishaAngle};
  if (request.ishaAngle) out.isha = *request.ishaAngle;
  return out;
}

Hours IshaFor(const SunTrack& track, const ConventionRequest& request, const Angles& angles, Hours maghrib) {
  if (angles.isha > 0.0) return AtAltitude(track, request.place, -angles.isha, Side::kEvening);
  const Method& method = *request.method;
  const int minutes = request.ramadan ? method.ishaRamadanMinutes : method.ishaMinutes;
  if (!maghrib) return std::nullopt;
  return *maghrib + minutes / kMinutesPerHour;
}

Events SunEvents(const ConventionRequest& request, const Angles& angles) {
  const Place& place = request.place;
  const SunTrack track(JulianDay(request.year, request.month, request.day), place.longitude);
  Events out;
  out.sunset = SunriseSunset(track, place, Side::kEvening);
  out.nextSunrise = SunriseSunset(track, place, Side::kMorning, 1);
  const double maghribAngle = request.method->maghribAngle;
  const Hours maghrib =
      maghribAngle > 0.0 ? AtAltitude(track, place, -maghribAngle, Side::kEvening) : out.sunset;
  out.hours[Index(Prayer::kFajr)] = AtAltitude(track, place, -angles.fajr, Side::kMorning);
  out.hours[Index(Prayer::kSunrise)] = SunriseSunset(track, place, Side::kMorning);
  out.hours[Index(Prayer::kDhuhr)] = track.Transit();
  out.hours[Index(Prayer::kAsr)] = Asr(track, place, kStandardShadowFactor);
  out.hanafiAsr = Asr(track, place, kHanafiShadowFactor);
  out.hours[Index(Prayer::kMaghrib)] = maghrib;
  out.hours[Index(Prayer::kIsha)] = IshaFor(track, request, angles, maghrib);
  return out;
}

// The later (Fajr) or earlier (Isha) of an event and its bound; the bound
// alone where the event does not happen.
Hours NoEarlierThan(Hours event, double bound) { return event ? std::max(*event, bound) : bound; }
Hours NoLaterThan(Hours event, double bound) { return event ? std::min(*event, bound) : bound; }

double NightPortion(HighLatitudeRule rule, double angle) {
  switch (rule) {
    case HighLatitudeRule::kMiddleOfNight:
      return 0.5;
    case HighLatitudeRule::kSeventhOfNight:
      return 1.0 / 7.0;
    case HighLatitudeRule::kTwilightAngle:
      return angle / kMinutesPerHour;  // a sixtieth of the night per degree
    case HighLatitudeRule::kNone:
      break;
  }
  return 0.0;
}

// Fajr no earlier and Isha no later than the rule's portion of the night.
void BoundByNight(Events& events, HighLatitudeRule rule, const Angles& angles) {
  const Hours sunrise = events.hours[Index(Prayer::kSunrise)];
  if (rule == HighLatitudeRule::kNone || !sunrise || !events.sunset || !events.nextSunrise) return;
  const double night = *events.nextSunrise - *events.sunset;
  Hours& fajr = events.hours[Index(Prayer::kFajr)];
  fajr = NoEarlierThan(fajr, *sunrise - NightPortion(rule, angles.fajr) * night);
  if (angles.isha > 0.0) {
    Hours& isha = events.hours[Index(Prayer::kIsha)];
    isha = NoLaterThan(isha, *events.sunset + NightPortion(rule, angles.isha) * night);
  }
}

// The Committee's seasonal twilight bounds the angles; far north or south a
// seventh of the night stands in for both.
void BoundBySeason(Events& events, const ConventionRequest& request) {
  const Hours sunrise = events.hours[Index(Prayer::kSunrise)];
  if (!sunrise || !events.sunset || !events.nextSunrise) return;
  Hours& fajr = events.hours[Index(Prayer::kFajr)];
  Hours& isha = events.hours[Index(Prayer::kIsha)];
  const double latitude = request.place.latitude;
  if (std::abs(latitude) >= kMoonsightingSeventhLatitude) {
    const double seventh = (*events.nextSunrise - *events.sunset) / 7.0;
    fajr = *sunrise - seventh;
    isha = *events.sunset + seventh;
    return;
  }
  const int day = DaysSinceWinterSolstice(request.year, request.month, request.day, latitude < 0.0);
  fajr = NoEarlierThan(fajr, *sunrise - MoonsightingFajrMinutes(latitude, day) / kMinutesPerHour);
  isha = NoLaterThan(isha, *events.sunset + MoonsightingIshaMinutes(latitude, day) / kMinutesPerHour);
}

std::optional<int> Rounded(Hours hours, int adjustment, Rounding rounding) {
  if (!hours) return std::nullopt;
  const double minutes = *hours * kMinutesPerHour + adjustment;
  return static_cast<int>(rounding == Rounding::kUp ? std::ceil(minutes) : std::round(minutes));
}

}  // namespace

ConventionDay ConventionDayFor(const ConventionRequest& request) {
  const Method& method = *request.method;
  const Angles angles = AnglesFor(request);
  Events events = SunEvents(request, angles);
  if (method.twilight == Twilight::kMoonsighting) {
    BoundBySeason(events, request);
  } else {
    BoundByNight(events, request.highLatitude, angles);
  }
  ConventionDay out;
  for (std::size_t i = 0; i < kPrayerCount; ++i) {
    out.minutes[i] =
        Rounded(events.hours[i], method.adjustments[i] + request.adjustments[i], method.rounding);
  }
  const std::size_t asr = Index(Prayer::kAsr);
  out.standardAsr = out.minutes[asr];
  out.hanafiAsr =
      Rounded(events.hanafiAsr, method.adjustments[asr] + request.adjustments[asr], method.rounding);
  if (request.asr == AsrSchool::kHanafi) out.minutes[asr] = out.hanafiAsr;
  return out;
}

}  // namespace mwq::conventions
