#include "requests/next_answer.h"

#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "next_prayer/iso_date_time.h"
#include "requests/value_text.h"
#include "runs/day_instants.h"
#include "runs/shown_clock.h"
#include "zones/time_zone.h"

namespace mwq::requests {

namespace {

using namespace std::chrono;

// The place's clock, its zone's or the computed one; an unknown zone name
// is the parameter's mistake, a damaged database a file's.
ShownClock PlaceClock(const TimetableQuery& query, const std::string& parameter) {
  try {
    return ShownClock(query.place, query.settings, query.zone);
  } catch (const ZoneTrouble& e) {
    if (e.kind() != ZoneTrouble::Kind::kUnknownZone) throw;
    throw BadParameter(parameter, e.what());
  }
}

// "14:15" on the clock: the zone's, else the day's own computed one, as its timetable shows it.
std::string ClockText(sys_seconds instant, seconds offset) {
  const auto local = instant + offset;
  const hh_mm_ss time{local - floor<days>(local)};
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()));
  return text;
}

}  // namespace

sys_seconds NowOf(const std::string& parameter, const std::string& text, const TimetableQuery& query) {
  if (text.empty()) return floor<seconds>(system_clock::now());
  const ShownClock clock = PlaceClock(query, parameter);
  IsoDateTime time;
  try {
    time = ParseIsoDateTime(text);
  } catch (const std::invalid_argument& e) {
    throw BadParameter(parameter, parameter + ": " + e.what());
  }
  const int year = static_cast<int>(year_month_day{floor<days>(time.clock)}.year());
  if (year < kFirstYear || year > kLastYear)
    throw BadParameter(parameter, parameter + ": the year " + std::to_string(year) + " is outside 1900-2300");
  return time.offset ? InstantOf(time, *time.offset) : clock.InstantOf(time.clock);
}

NextAnswer FindNextAnswer(const TimetableQuery& query, sys_seconds now) {
  const ShownClock clock = PlaceClock(query, "tz");
  const sys_days today = floor<days>(now + clock.OffsetAt(now));
  // Yesterday's last times can fall after midnight, in the small hours of today.
  const Timetable table = MakeTimetable(query, year_month_day{today - days{1}}, 3);
  std::array<DayInstants, 3> around;
  for (std::size_t i = 0; i < around.size(); ++i)
    around[i] = InstantsOf(table.days[i], query.settings, query.convention);
  std::optional<NextPrayer> next = FindNextPrayer(around[1], around[2], now);
  std::optional<NextPrayer> late = FindNextPrayer(around[0], around[1], now);
  if (late && (!next || late->instant < next->instant)) {
    next = late;
    next->tomorrow = false;
  }
  if (!next) throw std::runtime_error("no prayer time falls within the next two days at this place");
  // Shown with the offset its timetable gives it.
  seconds offset = clock.OffsetAt(next->instant);
  for (const TimetableDay& day : table.days) {
    for (const std::optional<TimetableTime>& t : day.times)
      if (t && t->instant == next->instant) offset = t->offset;
  }
  next->weekday = weekday{floor<days>(next->instant + offset)};
  return {*next, ClockText(next->instant, offset)};
}

}  // namespace mwq::requests
