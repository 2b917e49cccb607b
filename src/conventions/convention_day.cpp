#include "conventions/convention_day.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "conventions/julian_day.h"
#include "conventions/moonsighting.h"
#include "conventions/sun_constants.h"

namespace mwq::conventions {
namespace {

using Hours = std::optional<double>;

// The day's times a polar rule may stand in for: the six in Prayer order
// (Asr the standard one), then the Hanafi Asr and the sunset.
enum Slot : std::size_t { kHanafiAsrSlot = kPrayerCount, kSunsetSlot, kSlotCount };
constexpr std::size_t Of(Prayer p) { return Index(p); }

// The day's events before adjustment and rounding: hours after 0 h UT.
struct Events {
  std::array<Hours, kSlotCount> hours;
  std::array<TimeSource, kSlotCount> source{};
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

// The same request on a date some days away.
ConventionRequest OnDate(const ConventionRequest& request, int days) {
  using namespace std::chrono;
  const year_month_day date{
      sys_days(year_month_day{year(request.year), month(static_cast<unsigned>(request.month)),
                              day(static_cast<unsigned>(request.day))}) +
      std::chrono::days(days)};
  ConventionRequest out = request;
  out.year = static_cast<int>(date.year());
  out.month = static_cast<int>(static_cast<unsigned>(date.month()));
  out.day = static_cast<int>(static_cast<unsigned>(date.day()));
  return out;
}

Hours IshaFor(const SunTrack& track, const ConventionRequest& request, const Angles& angles, Hours maghrib) {
  if (angles.isha > 0.0) return AtAltitude(track, request.place, -angles.isha, Side::kEvening);
  const Method& method = *request.method;
  const int minutes = request.ramadan ? method.ishaRamadanMinutes : method.ishaMinutes;
  if (!maghrib) return std::nullopt;
  return *maghrib + minutes / kMinutesPerHour;
}

// Fajr, the sunrise, the sunset and the next sunrise: what Fajr's bounds read.
void FajrEvents(const SunTrack& track, const Place& place, const Angles& angles, Events& out) {
  out.hours[Of(Prayer::kFajr)] = AtAltitude(track, place, -angles.fajr, Side::kMorning);
  out.hours[Of(Prayer::kSunrise)] = SunriseSunset(track, place, Side::kMorning);
  out.hours[kSunsetSlot] = SunriseSunset(track, place, Side::kEvening);
  out.nextSunrise = SunriseSunset(track, place, Side::kMorning, 1);
}

SunTrack TrackOf(const ConventionRequest& request) {
  return SunTrack(JulianDay(request.year, request.month, request.day), request.place.longitude);
}

Events SunEvents(const ConventionRequest& request, const Angles& angles) {
  const Place& place = request.place;
  const SunTrack track = TrackOf(request);
  Events out;
  FajrEvents(track, place, angles, out);
  const Hours sunset = out.hours[kSunsetSlot];
  const double maghribAngle = request.method->maghribAngle;
  Hours maghrib = sunset;
  if (maghribAngle > 0.0 && sunset) {
    // A sun that does not go down to the Maghrib angle leaves Maghrib at sunset.
    const Hours byAngle = AtAltitude(track, place, -maghribAngle, Side::kEvening);
    if (byAngle) maghrib = byAngle;
  }
  out.hours[Of(Prayer::kDhuhr)] = track.Transit();
  out.hours[Of(Prayer::kAsr)] = Asr(track, place, kStandardShadowFactor);
  out.hours[kHanafiAsrSlot] = Asr(track, place, kHanafiShadowFactor);
  out.hours[Of(Prayer::kMaghrib)] = maghrib;
  out.hours[Of(Prayer::kIsha)] = IshaFor(track, request, angles, maghrib);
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
  const Hours sunrise = events.hours[Of(Prayer::kSunrise)];
  const Hours sunset = events.hours[kSunsetSlot];
  if (rule == HighLatitudeRule::kNone || !sunrise || !sunset || !events.nextSunrise) return;
  const double night = *events.nextSunrise - *sunset;
  Hours& fajr = events.hours[Of(Prayer::kFajr)];
  fajr = NoEarlierThan(fajr, *sunrise - NightPortion(rule, angles.fajr) * night);
  if (angles.isha > 0.0) {
    Hours& isha = events.hours[Of(Prayer::kIsha)];
    isha = NoLaterThan(isha, *sunset + NightPortion(rule, angles.isha) * night);
  }
}

// The Committee's seasonal twilight bounds the angles; far north or south a
// seventh of the night stands in for both.
void BoundBySeason(Events& events, const ConventionRequest& request) {
  const Hours sunrise = events.hours[Of(Prayer::kSunrise)];
  const Hours sunset = events.hours[kSunsetSlot];
  if (!sunrise || !sunset || !events.nextSunrise) return;
  Hours& fajr = events.hours[Of(Prayer::kFajr)];
  Hours& isha = events.hours[Of(Prayer::kIsha)];
  const double latitude = request.place.latitude;
  if (std::abs(latitude) >= kMoonsightingSeventhLatitude) {
    const double seventh = (*events.nextSunrise - *sunset) / 7.0;
    fajr = *sunrise - seventh;
    isha = *sunset + seventh;
    return;
  }
  const int day = DaysSinceWinterSolstice(request.year, request.month, request.day, latitude < 0.0);
  fajr = NoEarlierThan(fajr, *sunrise - MoonsightingFajrMinutes(latitude, day) / kMinutesPerHour);
  isha = NoLaterThan(isha, *sunset + MoonsightingIshaMinutes(latitude, day) / kMinutesPerHour);
}

// The method's own bounds of Fajr and Isha.
void Bound(Events& events, const ConventionRequest& request, const Angles& angles) {
  if (request.method->twilight == Twilight::kMoonsighting) {
    BoundBySeason(events, request);
  } else {
    BoundByNight(events, request.highLatitude, angles);
  }
}

// The date's events with the method's own bounds, before any polar rule.
Events DayEvents(const ConventionRequest& request, const Angles& angles) {
  Events events = SunEvents(request, angles);
  Bound(events, request, angles);
  return events;
}

bool AllHappen(const Events& events) {
  for (const Hours& hours : events.hours)
    if (!hours) return false;
  return true;
}

// Half a year either way: past it the dates come round to the same season.
constexpr int kMaxNearestDays = 183;

void TakeNearestLatitude(Events& events, const ConventionRequest& request, const Angles& angles);

using Take = std::array<bool, kSlotCount>;

// The times that do not happen; or, with `wholeDay` and any of them
// missing, every one but Dhuhr (whose instant depends on the longitude
// alone), so that they all come from one date and keep their order.
Take Missing(const Events& events, bool wholeDay) {
  Take out{};
  for (std::size_t i = 0; i < kSlotCount; ++i) out[i] = !events.hours[i];
  if (wholeDay && !AllHappen(events)) out.fill(true);
  out[Of(Prayer::kDhuhr)] = false;
  return out;
}

// Fajr to Isha in the order of the day, both Asr before Maghrib.
bool InOrder(const Events& e) {
  const auto& h = e.hours;
  const std::array<std::size_t, 7> kOrder = {Of(Prayer::kFajr), Of(Prayer::kSunrise), Of(Prayer::kDhuhr),
                                             Of(Prayer::kAsr),  kHanafiAsrSlot,       Of(Prayer::kMaghrib),
                                             Of(Prayer::kIsha)};
  for (std::size_t i = 1; i < kOrder.size(); ++i)
    if (*h[kOrder[i]] < *h[kOrder[i - 1]]) return false;
  return true;
}

// The times to take, all from the nearest date on which every one of them
// happens, the earlier on a tie (the last day they happened); each the same
// time from noon as there, the time of the place's solar day. False where
// no date of half a year has them all.
bool TakeFromNearestDay(Events& events, const Take& take, const ConventionRequest& request,
                        const Angles& angles) {
  for (int k = 1; k <= kMaxNearestDays; ++k) {
    for (const int days : {-k, k}) {
      const Events other = DayEvents(OnDate(request, days), angles);
      bool every = true;
      for (std::size_t i = 0; i < kSlotCount; ++i) every = every && (!take[i] || other.hours[i]);
      if (!every) continue;
      // From that date's noon, so that they stay in order with this one's Dhuhr.
      const double noonShift = *events.hours[Of(Prayer::kDhuhr)] - *other.hours[Of(Prayer::kDhuhr)];
      for (std::size_t i = 0; i < kSlotCount; ++i) {
        if (!take[i]) continue;
        events.hours[i] = *other.hours[i] + noonShift;
        events.source[i] = TimeSource::kNearestDay;
      }
      return true;
    }
  }
  return false;
}

// What does not happen from the nearest day; where a time so taken would
// cross one of the day's own (a Fajr after the Sunrise near the midnight
// sun, a Maghrib before the Asr), every time but Dhuhr from the nearest
// date that has them all. At the poles themselves the sun crosses no
// altitude on any date, and near them no date has them all: the reference
// latitude stands in there.
void TakeNearestDays(Events& events, const ConventionRequest& request, const Angles& angles,
                     bool latitudeAtPoles) {
  if (AllHappen(events)) return;
  Events own = events;
  if (TakeFromNearestDay(events, Missing(own, false), request, angles) && InOrder(events)) return;
  events = own;
  if (TakeFromNearestDay(events, Missing(own, true), request, angles)) return;
  if (latitudeAtPoles) TakeNearestLatitude(events, request, angles);
}

// Where any time does not happen, every one but Dhuhr from the reference
// latitude on the same longitude and date: the same instants, in their
// order. A place nearer the equator than the reference takes its own
// nearest days instead.
void TakeNearestLatitude(Events& events, const ConventionRequest& request, const Angles& angles) {
  if (AllHappen(events)) return;
  const double latitude = request.place.latitude;
  if (std::abs(latitude) <= request.nearestLatitude) return TakeNearestDays(events, request, angles, false);
  ConventionRequest there = request;
  there.place.latitude = std::copysign(request.nearestLatitude, latitude);
  Events reference = DayEvents(there, angles);
  // The reference latitude's own gaps (a Fajr of 20 degrees at 48.5 in June).
  TakeNearestDays(reference, there, angles, false);
  const Take take = Missing(events, true);
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    if (!take[i]) continue;
    events.hours[i] = reference.hours[i];
    events.source[i] = TimeSource::kNearestLatitude;
  }
}

// The date's events with the method's bounds and the request's polar rule.
Events BoundedEvents(const ConventionRequest& request, const Angles& angles) {
  Events events = DayEvents(request, angles);
  if (request.polar == PolarRule::kNearestDay) TakeNearestDays(events, request, angles, true);
  if (request.polar == PolarRule::kNearestLatitude) TakeNearestLatitude(events, request, angles);
  return events;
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
  const Events events = BoundedEvents(request, angles);
  ConventionDay out;
  for (std::size_t i = 0; i < kPrayerCount; ++i) {
    out.minutes[i] =
        Rounded(events.hours[i], method.adjustments[i] + request.adjustments[i], method.rounding);
    out.source[i] = events.source[i];
  }
  const std::size_t asr = Of(Prayer::kAsr);
  const int asrAdjustment = method.adjustments[asr] + request.adjustments[asr];
  out.standardAsr = out.minutes[asr];
  out.hanafiAsr = Rounded(events.hours[kHanafiAsrSlot], asrAdjustment, method.rounding);
  out.standardAsrSource = events.source[asr];
  out.hanafiAsrSource = events.source[kHanafiAsrSlot];
  if (request.asr == AsrSchool::kHanafi) {
    out.minutes[asr] = out.hanafiAsr;
    out.source[asr] = out.hanafiAsrSource;
  }
  return out;
}

}  // namespace mwq::conventions
