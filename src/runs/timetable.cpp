#include "runs/timetable.h"

#include <map>

#include "astro/calendar.h"
#include "runs/day_instants.h"
#include "runs/shown_clock.h"

namespace mwq {

namespace {

using namespace std::chrono;

constexpr seconds kLargestOffset = hours{26};  // beyond any zone's, now or ever

bool AngleAsked(std::int16_t choice) { return choice == 1 || choice == 3; }
bool SeventhAsked(std::int16_t choice) { return choice == 2 || choice == 3; }

// The settings' summer window of each year the days reach, for a place on them.
class SummerWindows {
 public:
  SummerWindows(const TimetableQuery& query) : query_(query) {}
  const std::optional<SummerWindow>& Of(const Date& date) {
    auto found = windows_.find(date.year);
    if (found == windows_.end())
      found = windows_.emplace(date.year, PlaceSummerWindow(query_.place, query_.settings, date)).first;
    return found->second;
  }

 private:
  const TimetableQuery& query_;
  std::map<int, std::optional<SummerWindow>> windows_;
};

}  // namespace

TimetableDay TimetableDayOf(const ShownDay& shown) {
  TimetableDay day;
  day.date = CivilDateOf(shown.day.date);
  day.shown = shown.day;
  day.summerTime = shown.day.summerHour == 1;
  const sys_days midnight{day.date};
  for (const PrayerColumn& c : kPrayerColumns) {
    const std::size_t i = IndexOf(c.column);
    if (ColumnMissing(shown.day.times, c.column)) continue;
    // A clock more than a day from UTC is a damaged place's: no instant is
    // worked out on it.
    if (shown.offsets[i] > kLargestOffset || shown.offsets[i] < -kLargestOffset) continue;
    const double hours = shown.day.times.*kColumnFields[i];
    TimetableTime t;
    t.dial = DialClockTime(hours);
    t.minutes = MinutesFromMidnight(hours, t.dial);
    t.offset = shown.offsets[i];
    t.instant = midnight + minutes{t.minutes} - t.offset;
    day.times[i] = t;
  }
  return day;
}

namespace {

// An instant as the day's clock shows it.
TimetableTime TimeOnClock(const TimetableDay& day, sys_seconds instant, seconds offset) {
  TimetableTime t;
  t.instant = instant;
  t.offset = offset;
  t.minutes = static_cast<long>(floor<minutes>(instant + offset - sys_days{day.date}).count());
  const auto local = instant + offset;
  const hh_mm_ss clock{floor<minutes>(local - floor<days>(local))};
  t.dial = {static_cast<std::int16_t>(clock.hours().count()),
            static_cast<std::int16_t>(clock.minutes().count())};
  return t;
}

// The day's Fajr by the angle, else by the 1/7 night.
const std::optional<TimetableTime>& FajrOf(const TimetableDay& day) {
  const std::optional<TimetableTime>& angle = day.times[IndexOf(Column::kFajr)];
  return angle ? angle : day.times[IndexOf(Column::kFajr7)];
}

// Imsak and the night's parts of `day`, whose next day is `next`.
void AddNight(TimetableDay& day, const TimetableDay& next, const TimetableQuery& query,
              const ShownClock& clock) {
  auto offsetAt = [&](sys_seconds instant) { return clock.OffsetAt(instant); };
  if (const std::optional<TimetableTime>& fajr = FajrOf(day)) {
    const sys_seconds imsak = fajr->instant - minutes{query.convention.imsakMinutes};
    day.imsak = TimeOnClock(day, imsak, offsetAt(imsak));
  }
  const std::optional<TimetableTime>& maghrib = day.times[IndexOf(Column::kMaghrib)];
  const std::optional<TimetableTime>& dawn = FajrOf(next);
  if (!maghrib || !dawn || dawn->instant <= maghrib->instant) return;
  const seconds night = dawn->instant - maghrib->instant;
  // To the nearest minute, a half minute up.
  auto at = [&](seconds part) { return maghrib->instant + floor<minutes>(part + seconds{30}); };
  const sys_seconds middle = at(night / 2), lastThird = at(night * 2 / 3);
  day.middleOfNight = TimeOnClock(day, middle, offsetAt(middle));
  day.lastThirdOfNight = TimeOnClock(day, lastThird, offsetAt(lastThird));
}

}  // namespace

Timetable MakeTimetable(const TimetableQuery& query, year_month_day first, int dayCount,
                        const PrayerDay& previous) {
  const ShownClock clock(query.place, query.settings, query.zone, query.openedZone);
  std::optional<HijriConverter> hijri;
  if (query.hijri) hijri.emplace(query.hijri->calendar);
  SummerWindows windows(query);
  Timetable table;
  table.window = windows.Of(RunDateOf(first));
  table.days.reserve(static_cast<std::size_t>(std::max(dayCount, 0)));
  // The classic chain and the method's each keep their own day before.
  PrayerDay classic = previous, method = previous;
  // One day more than asked: the last night ends at the next day's Fajr.
  for (int i = 0; i < dayCount + (dayCount > 0 ? 1 : 0); ++i) {
    const Date date = RunDateOf(year_month_day{sys_days{first} + days{i}});
    DayRun computed = RunDay(query.place, query.settings, windows.Of(date), date, classic);
    classic = computed.times;
    ApplyConvention(computed, query.place, query.convention, method);
    method = computed.times;
    TimetableDay day = TimetableDayOf(clock.Show(computed));
    if (!table.days.empty()) AddNight(table.days.back(), day, query, clock);
    if (i == dayCount) break;  // the next day only lends its Fajr
    if (hijri) day.hijri = hijri->DateOf(day.date, query.hijri->adjustmentDays);
    table.summerSeen = table.summerSeen || day.summerTime;
    table.fajrFailSeen = table.fajrFailSeen || day.shown.times.noFajr == 1;
    table.days.push_back(std::move(day));
  }
  return table;
}

Timetable MonthTimetable(const TimetableQuery& query, int year, unsigned month, const PrayerDay& previous) {
  const year_month_day first{std::chrono::year{year} / std::chrono::month{month} / 1};
  const auto length = static_cast<int>(static_cast<unsigned>((first.year() / first.month() / last).day()));
  return MakeTimetable(query, first, length, previous);
}

Timetable YearTimetable(const TimetableQuery& query, int year, const PrayerDay& previous) {
  return MakeTimetable(query, std::chrono::year{year} / January / 1,
                       std::chrono::year{year}.is_leap() ? 366 : 365, previous);
}

Column AsrColumn(const ConventionChoice& choice, const Settings& settings) {
  return AsrSchoolOf(choice, settings) == conventions::AsrSchool::kHanafi ? Column::kAsr2 : Column::kAsr1;
}

PrayerSource SourceOf(Prayer prayer, const Settings& settings, const ConventionChoice& choice) {
  switch (prayer) {
    case Prayer::kFajr:
      return {Column::kFajr, AngleAsked(settings.fajrChoice)};
    case Prayer::kSunrise:
      return {Column::kSunrise, true};
    case Prayer::kZuhr:
      return {Column::kZawal, true};
    case Prayer::kAsr:
      return {AsrColumn(choice, settings), true};
    case Prayer::kMaghrib:
      return {Column::kMaghrib, true};
    case Prayer::kIsha:
      return {Column::kIsha, AngleAsked(settings.ishaChoice)};
    case Prayer::kFajrSeventh:
      return {Column::kFajr7, SeventhAsked(settings.fajrChoice)};
    case Prayer::kIshaSeventh:
      return {Column::kIsha7, SeventhAsked(settings.ishaChoice)};
  }
  return {Column::kFajr, false};
}

DayInstants InstantsOf(const TimetableDay& day, const Settings& settings, const ConventionChoice& choice) {
  DayInstants out{day.date};
  for (const Prayer prayer : kAllPrayers) {
    const PrayerSource source = SourceOf(prayer, settings, choice);
    const std::optional<TimetableTime>& t = day.times[IndexOf(source.column)];
    if (source.asked && t) out[prayer] = t->instant;
  }
  const std::optional<TimetableTime>* night[] = {&day.imsak, &day.middleOfNight, &day.lastThirdOfNight};
  for (std::size_t i = 0; i < kNightTimeCount; ++i)
    if (*night[i]) out.night[i] = (*night[i])->instant;
  return out;
}

std::vector<DayInstants> InstantsOf(const Timetable& table, const TimetableQuery& query) {
  std::vector<DayInstants> instants;
  instants.reserve(table.days.size());
  for (const TimetableDay& day : table.days)
    instants.push_back(InstantsOf(day, query.settings, query.convention));
  return instants;
}

}  // namespace mwq
