#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "astro/records.h"
#include "astro/summer_time.h"
#include "conventions/convention_day.h"
#include "records/settings.h"

namespace mwq {

// One computed day: the chain from the date to the times, as every report
// and the graph read it.
struct DayRun {
  Date date;
  std::int16_t summerHour = 0;  // 0 or 1: the hours added to every time
  SolarDay sun;
  PrayerDay times;
  // The events without a solution, in the order they are evaluated.
  std::vector<std::string_view> messages;
  // A polar rule stood in for some time of the day (a method's run only).
  conventions::TimeSource standIn = conventions::TimeSource::kCalculated;
};

// The longitude the sun is reckoned at, degrees east: the place's, taken
// within half a turn of its clock's meridian. A clock east of the date line
// can run more than 12 hours ahead of its sun (Chatham, Apia, Kiritimati);
// reckoned from the other side, date D would get the events of D+1.
double ReckonedLongitude(const Place& place);

// The summer-time window of the date's year from the settings' rules; the
// month lengths come from the date's leap-year flag.
SummerWindow SummerWindowFor(const Settings& settings, const Date& date);

// That window for a place that observes summer time; nothing for one that
// does not.
std::optional<SummerWindow> PlaceSummerWindow(const Place& place, const Settings& settings, const Date& date);

// The day chain: the summer hour (none without a window), the sun on the
// date, the times. A time without a solution keeps the field of `previous`.
DayRun RunDay(const Place& place, const Settings& settings, const std::optional<SummerWindow>& window,
              const Date& date, const PrayerDay& previous);

}  // namespace mwq
