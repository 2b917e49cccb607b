#include "runs/method_run.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/calendar.h"
#include "astro/prayer_times.h"
#include "conventions/convention_day.h"
#include "runs/timetable.h"

namespace mwq {
namespace {

// The month's timetable of a place on its own meridian and rule, by a convention.
TimetableQuery QueryOf(const Place& place, const ConventionChoice& choice) {
  return {place, Settings{}, choice, "", std::nullopt, "", std::nullopt};
}

using conventions::AsrSchool;
using conventions::HighLatitudeRule;
using conventions::Index;
using conventions::Prayer;

const conventions::Method* MethodNamed(const char* name) { return *conventions::FindMethod(name).value; }

Place PlaceAt(double latitude, double longitude, double refLongitude, std::int16_t summerTime = 0) {
  Place p;
  p.name = "HERE";
  p.latitude = latitude;
  p.longitude = longitude;
  p.refLongitude = refLongitude;
  p.height = 40;
  p.summerTime = summerTime;
  return p;
}

// The method's minute of a time on the day's clock, as the reports round it.
int ClockMinute(double hours) { return static_cast<int>(std::lround(hours * 60.0)); }

int Expected(const std::optional<int>& utcMinutes, const Place& place, const DayRun& day) {
  return *utcMinutes + static_cast<int>(std::lround(place.refLongitude / 15.0 * 60.0)) + day.summerHour * 60;
}

// Every day of a month by a method is ConventionDayFor's day moved onto the
// place's clock: the zone's meridian, and the summer hour on the days that
// have it (London's clocks change on 27 March 2016).
TEST(MethodRunTest, AMonthIsTheConventionsDaysOnThePlacesClock) {
  const struct {
    const char* method;
    Place place;
    AsrSchool asr;
    std::int16_t year, month;
  } kCases[] = {
      {"umm-al-qura", PlaceAt(21.427009, 39.828685, 45.0), AsrSchool::kStandard, 2016, 6},
      {"moonsighting", PlaceAt(51.507194, -0.116711, 0.0, 1), AsrSchool::kHanafi, 2016, 3},
      {"tehran", PlaceAt(35.715298, 51.404343, 52.5), AsrSchool::kStandard, 2019, 1},
      {"singapore", PlaceAt(1.352083, 103.819836, 120.0), AsrSchool::kStandard, 2021, 8},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.method);
    ConventionChoice choice;
    choice.method = MethodNamed(c.method);
    choice.asr = c.asr;
    const Timetable run = MonthTimetable(QueryOf(c.place, choice), c.year, static_cast<unsigned>(c.month));
    bool summerSeen = false;
    for (const TimetableDay& shown : run.days) {
      const DayRun& day = shown.shown;
      SCOPED_TRACE(day.date.day);
      conventions::ConventionRequest r;
      r.place = {c.place.latitude, c.place.longitude, 40.0};
      r.year = day.date.year;
      r.month = day.date.month;
      r.day = day.date.day;
      r.method = choice.method;
      r.asr = c.asr;
      // Ramadan 1437 by Umm al-Qura: 6 June to 5 July 2016.
      r.ramadan = c.method == std::string("umm-al-qura") && day.date.day >= 6;
      const conventions::ConventionDay want = conventions::ConventionDayFor(r);
      const PrayerDay& t = day.times;
      EXPECT_EQ(ClockMinute(t.fajr), Expected(want.minutes[Index(Prayer::kFajr)], c.place, day));
      EXPECT_EQ(ClockMinute(t.sunrise), Expected(want.minutes[Index(Prayer::kSunrise)], c.place, day));
      EXPECT_EQ(ClockMinute(t.noon), Expected(want.minutes[Index(Prayer::kDhuhr)], c.place, day));
      EXPECT_EQ(ClockMinute(t.asr1), Expected(want.standardAsr, c.place, day));
      EXPECT_EQ(ClockMinute(t.asr2), Expected(want.hanafiAsr, c.place, day));
      EXPECT_EQ(ClockMinute(t.maghrib), Expected(want.minutes[Index(Prayer::kMaghrib)], c.place, day));
      EXPECT_EQ(ClockMinute(t.isha), Expected(want.minutes[Index(Prayer::kIsha)], c.place, day));
      EXPECT_EQ(t.noFajr + t.noIsha + t.noSunriseSunset + t.noAsr1 + t.noAsr2, 0);
      EXPECT_TRUE(day.messages.empty());
      summerSeen = summerSeen || day.summerHour == 1;
    }
    EXPECT_EQ(summerSeen, c.place.summerTime == 1);
  }
}

// Umm al-Qura's Isha is 90 minutes after Maghrib, 120 in Ramadan.
TEST(MethodRunTest, UmmAlQurasIshaIsLongerInRamadan) {
  const Place makkah = PlaceAt(21.427009, 39.828685, 45.0);
  ConventionChoice choice;
  choice.method = MethodNamed("umm-al-qura");
  const struct {
    std::int16_t day;
    int minutes;
  } kDays[] = {{4, 90}, {5, 90}, {6, 120}, {20, 120}};
  for (const auto& d : kDays) {
    DayRun day = RunDay(makkah, Settings{}, std::nullopt, Date{d.day, 6, 2016, 1}, PrayerDay{});
    ApplyConvention(day, makkah, choice, PrayerDay{});
    EXPECT_EQ(ClockMinute(day.times.isha) - ClockMinute(day.times.maghrib), d.minutes) << d.day;
  }
}

// Far north in midsummer the twilight never ends: without a rule Fajr and
// Isha do not happen, their markers and messages are set and their fields
// keep the day before's, as the classic day does; with the middle of the
// night they happen. In midwinter the sun does not rise at all.
TEST(MethodRunTest, TimesThatDoNotHappenSetTheirMarkersAndKeepThePreviousFields) {
  const Place tromso = PlaceAt(69.6492, 18.9553, 15.0);
  PrayerDay previous;
  previous.fajr = 1.25;
  previous.isha = 23.5;
  previous.sunrise = 2.5;
  previous.maghrib = 22.0;
  ConventionChoice none;
  none.method = MethodNamed("mwl");
  none.highLatitude = HighLatitudeRule::kNone;
  DayRun june = RunDay(tromso, Settings{}, std::nullopt, Date{21, 6, 2024, 1}, previous);
  ApplyConvention(june, tromso, none, previous);
  EXPECT_EQ(june.times.noFajr, 1);
  EXPECT_EQ(june.times.noIsha, 1);
  EXPECT_EQ(june.times.noSunriseSunset, 1);  // the midnight sun
  EXPECT_EQ(june.times.fajr, 1.25);
  EXPECT_EQ(june.times.isha, 23.5);
  EXPECT_EQ(june.times.sunrise, 2.5);
  EXPECT_EQ(june.messages,
            (std::vector<std::string_view>{kNoSunriseSunsetMessage, kNoFajrMessage, kNoIshaMessage}));

  const Place oslo = PlaceAt(59.9139, 10.7522, 15.0);
  ConventionChoice middle = none;
  middle.highLatitude = HighLatitudeRule::kMiddleOfNight;
  DayRun plain = RunDay(oslo, Settings{}, std::nullopt, Date{21, 6, 2024, 1}, previous);
  DayRun bounded = plain;
  ApplyConvention(plain, oslo, none, previous);
  ApplyConvention(bounded, oslo, middle, previous);
  EXPECT_EQ(plain.times.noFajr, 1);
  EXPECT_EQ(bounded.times.noFajr, 0);
  EXPECT_EQ(bounded.times.noIsha, 0);
  EXPECT_GT(bounded.times.fajr, bounded.times.isha - 24.0);
  EXPECT_LT(bounded.times.fajr, bounded.times.sunrise);
  EXPECT_TRUE(bounded.messages.empty());

  const Timetable december = MonthTimetable(QueryOf(tromso, middle), 2024, 12);
  EXPECT_EQ(december.days[20].shown.times.noSunriseSunset, 1);
  EXPECT_EQ(december.days[20].shown.times.isha7, december.days[19].shown.times.isha7);
}

// Classic is left as it is; the user's minutes alone go on the times that
// happen, and the 1/7-night times stay its own.
TEST(MethodRunTest, ClassicKeepsItsTimesAndTakesOnlyTheAdjustments) {
  const Place london = PlaceAt(51.5333, 0.0, 0.0);
  const Timetable plain = MonthTimetable(QueryOf(london, ConventionChoice{}), 1994, 6);
  ConventionChoice named;
  named.method = MethodNamed("classic");
  named.asr = AsrSchool::kHanafi;
  const Timetable same = MonthTimetable(QueryOf(london, named), 1994, 6);
  ConventionChoice adjusted;
  adjusted.adjustments = {2, -1, 1, 3, -3, 60};
  const Timetable moved = MonthTimetable(QueryOf(london, adjusted), 1994, 6);
  for (std::size_t i = 0; i < plain.days.size(); ++i) {
    const PrayerDay &a = plain.days[i].shown.times, &b = same.days[i].shown.times,
                    &c = moved.days[i].shown.times;
    EXPECT_EQ(b.fajr, a.fajr);
    EXPECT_EQ(b.isha, a.isha);
    EXPECT_EQ(b.asr2, a.asr2);
    EXPECT_EQ(b.fajr7, a.fajr7);
    EXPECT_DOUBLE_EQ(c.sunrise, a.sunrise - 1 / 60.0);
    EXPECT_DOUBLE_EQ(c.noon, a.noon + 1 / 60.0);
    EXPECT_DOUBLE_EQ(c.asr1, a.asr1 + 3 / 60.0);
    EXPECT_DOUBLE_EQ(c.asr2, a.asr2 + 3 / 60.0);
    EXPECT_DOUBLE_EQ(c.maghrib, a.maghrib - 3 / 60.0);
    EXPECT_EQ(c.fajr7, a.fajr7);
    // London's June twilight lasts all night: no Fajr or Isha to move.
    EXPECT_EQ(c.noFajr, 1);
    EXPECT_EQ(c.fajr, a.fajr);
    EXPECT_EQ(c.isha, a.isha);
  }
  EXPECT_TRUE(moved.fajrFailSeen);
}

// The names and twilights the copies and machine formats give.
TEST(MethodRunTest, TheRunsTwilightAndAsrSchool) {
  Settings settings;
  settings.fajrAngle = 15.0;
  settings.ishaAngle = 16.0;
  settings.asrChoice = 2;
  const ConventionChoice classic;
  EXPECT_EQ(MethodName(classic), "classic");
  EXPECT_EQ(AsrSchoolOf(classic, settings), AsrSchool::kHanafi);
  EXPECT_EQ(TwilightOf(classic, settings).fajrAngle, 15.0);
  EXPECT_EQ(TwilightOf(classic, settings).ishaAngle, 16.0);

  ConventionChoice qurra;
  qurra.method = MethodNamed("umm-al-qura");
  EXPECT_EQ(AsrSchoolOf(qurra, settings), AsrSchool::kStandard);
  const TwilightOfRun t = TwilightOf(qurra, settings);
  EXPECT_EQ(t.fajrAngle, 18.5);
  EXPECT_FALSE(t.ishaAngle);
  EXPECT_EQ(t.ishaMinutes, 90);
  EXPECT_EQ(t.ishaRamadanMinutes, 120);
  qurra.ishaAngle = 25.0;
  qurra.fajrAngle = 0.5;
  EXPECT_EQ(TwilightOf(qurra, settings).ishaAngle, 25.0);
  EXPECT_EQ(TwilightOf(qurra, settings).fajrAngle, 0.5);
}

}  // namespace
}  // namespace mwq
