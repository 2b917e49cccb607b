#include "runs/day_instants.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "prayer_instants/utc_text.h"
#include "runs/timetable.h"

namespace mwq {
namespace {

using namespace std::chrono;

Place PlaceWithRef(double refLongitude, std::int16_t summerTime = 0) {
  Place p;
  p.name = "TEST";
  p.latitude = 40.0;
  p.refLongitude = refLongitude;
  p.summerTime = summerTime;
  return p;
}

// A day whose times are set by hand, so each instant is known exactly.
DayRun HandDay(std::int16_t summerHour) {
  DayRun day;
  day.date = RunDateOf(2026y / February / 18);
  day.summerHour = summerHour;
  PrayerDay& t = day.times;
  t.fajr7 = 4.0;
  t.fajr = 5.0 + 35.5 / 60.0;  // a half minute rounds to the even minute: 05:36
  t.sunrise = 6.0 + 50.2 / 60.0;
  t.noon = 12.5;
  t.asr1 = 15.75;
  t.asr2 = 16.5;
  t.maghrib = 18.25;
  t.isha = 24.25;  // past midnight: the next date's 00:15
  t.isha7 = 20.0;
  return day;
}

std::string Shown(const std::optional<sys_seconds>& t) { return t ? UtcText(*t) : "none"; }

// A computed day on the place's own clock, as a timetable holds it.
TimetableDay OnClock(const DayRun& day, const Place& place) {
  return TimetableDayOf(ShownClock(place, Settings{}, "").Show(day));
}

TEST(DayInstantsTest, EachTimeAtItsShownMinuteInUtc) {
  // Three hours east with the summer hour: four hours before UTC.
  const DayInstants in =
      InstantsOf(OnClock(HandDay(1), PlaceWithRef(45.0, 1)), Settings{}, ConventionChoice{});
  EXPECT_EQ(in.date, 2026y / February / 18);
  EXPECT_EQ(Shown(in[Prayer::kFajr]), "2026-02-18T01:36:00Z");
  EXPECT_EQ(Shown(in[Prayer::kSunrise]), "2026-02-18T02:50:00Z");
  EXPECT_EQ(Shown(in[Prayer::kZuhr]), "2026-02-18T08:30:00Z");
  EXPECT_EQ(Shown(in[Prayer::kAsr]), "2026-02-18T11:45:00Z") << "one shadow where both are shown";
  EXPECT_EQ(Shown(in[Prayer::kMaghrib]), "2026-02-18T14:15:00Z");
  EXPECT_EQ(Shown(in[Prayer::kIsha]), "2026-02-18T20:15:00Z");
  EXPECT_EQ(Shown(in[Prayer::kFajrSeventh]), "none") << "the default settings ask for the angle only";
  EXPECT_EQ(Shown(in[Prayer::kIshaSeventh]), "none");
}

TEST(DayInstantsTest, WestOfGreenwichAndPastMidnightUtc) {
  // Five hours west: Isha at 24:15 local is 05:15 UTC two dates on.
  const DayInstants in = InstantsOf(OnClock(HandDay(0), PlaceWithRef(-75.0)), Settings{}, ConventionChoice{});
  EXPECT_EQ(Shown(in[Prayer::kZuhr]), "2026-02-18T17:30:00Z");
  EXPECT_EQ(Shown(in[Prayer::kIsha]), "2026-02-19T05:15:00Z");
}

TEST(DayInstantsTest, TheColumnsTheSettingsAskFor) {
  struct Case {
    std::int16_t fajrChoice, asrChoice, ishaChoice;
    const char *fajr, *asr, *isha, *fajr7, *isha7;
  };
  const Case kCases[] = {
      {2, 2, 2, "none", "2026-02-18T16:30:00Z", "none", "2026-02-18T04:00:00Z", "2026-02-18T20:00:00Z"},
      {3, 3, 3, "2026-02-18T05:36:00Z", "2026-02-18T15:45:00Z", "2026-02-19T00:15:00Z",
       "2026-02-18T04:00:00Z", "2026-02-18T20:00:00Z"},
      {1, 1, 2, "2026-02-18T05:36:00Z", "2026-02-18T15:45:00Z", "none", "none", "2026-02-18T20:00:00Z"},
  };
  for (const Case& c : kCases) {
    Settings s;
    s.fajrChoice = c.fajrChoice;
    s.asrChoice = c.asrChoice;
    s.ishaChoice = c.ishaChoice;
    SCOPED_TRACE(std::to_string(c.fajrChoice) + std::to_string(c.asrChoice) + std::to_string(c.ishaChoice));
    const DayInstants in = InstantsOf(OnClock(HandDay(0), PlaceWithRef(0.0)), s, ConventionChoice{});
    EXPECT_EQ(Shown(in[Prayer::kFajr]), c.fajr);
    EXPECT_EQ(Shown(in[Prayer::kAsr]), c.asr);
    EXPECT_EQ(Shown(in[Prayer::kIsha]), c.isha);
    EXPECT_EQ(Shown(in[Prayer::kFajrSeventh]), c.fajr7);
    EXPECT_EQ(Shown(in[Prayer::kIshaSeventh]), c.isha7);
  }
}

TEST(DayInstantsTest, TimesWithoutASolutionAreLeftOut) {
  Settings both;
  both.fajrChoice = 3;
  both.asrChoice = 3;
  both.ishaChoice = 3;
  DayRun polar = HandDay(0);
  polar.times.noSunriseSunset = 1;
  polar.times.noFajr = 1;
  polar.times.noIsha = 1;
  const DayInstants in = InstantsOf(OnClock(polar, PlaceWithRef(15.0)), both, ConventionChoice{});
  for (Prayer p : {Prayer::kFajr, Prayer::kSunrise, Prayer::kMaghrib, Prayer::kIsha, Prayer::kFajrSeventh,
                   Prayer::kIshaSeventh}) {
    EXPECT_FALSE(in[p].has_value()) << PrayerName(p);
  }
  EXPECT_EQ(Shown(in[Prayer::kZuhr]), "2026-02-18T11:30:00Z");
  EXPECT_EQ(Shown(in[Prayer::kAsr]), "2026-02-18T14:45:00Z");

  polar.times.noAsr1 = 1;
  EXPECT_FALSE(
      InstantsOf(OnClock(polar, PlaceWithRef(15.0)), both, ConventionChoice{})[Prayer::kAsr].has_value());
  both.asrChoice = 2;
  EXPECT_EQ(Shown(InstantsOf(OnClock(polar, PlaceWithRef(15.0)), both, ConventionChoice{})[Prayer::kAsr]),
            "2026-02-18T15:30:00Z");
}

// --asr picks the Asr whatever the settings' columns: a Hanafi reminder
// must not come at the one-shadow time.
TEST(DayInstantsTest, TheChosenSchoolIsTheAsr) {
  Settings both;
  both.asrChoice = 3;
  ConventionChoice hanafi;
  hanafi.asr = conventions::AsrSchool::kHanafi;
  EXPECT_EQ(Shown(InstantsOf(OnClock(HandDay(0), PlaceWithRef(15.0)), both, hanafi)[Prayer::kAsr]),
            "2026-02-18T15:30:00Z");
  ConventionChoice standard;
  standard.asr = conventions::AsrSchool::kStandard;
  both.asrChoice = 2;
  EXPECT_EQ(Shown(InstantsOf(OnClock(HandDay(0), PlaceWithRef(15.0)), both, standard)[Prayer::kAsr]),
            "2026-02-18T14:45:00Z");
}

// The real chain: the instants agree with the times the day computes.
TEST(DayInstantsTest, AComputedDayAgreesWithItsTimes) {
  const Place london = [] {
    Place p = PlaceWithRef(0.0, 1);
    p.latitude = 51.5;
    p.longitude = -0.1167;
    return p;
  }();
  const Settings s;
  const Date date = RunDateOf(2026y / June / 21);
  const DayRun day = RunDay(london, s, PlaceSummerWindow(london, s, date), date, {});
  ASSERT_EQ(day.summerHour, 1);
  const DayInstants in = InstantsOf(OnClock(day, london), s, ConventionChoice{});
  // Zuhr near 13:02 on the summer clock is near 12:02 UTC.
  const auto zuhr = *in[Prayer::kZuhr] - sys_days{2026y / June / 21};
  EXPECT_NEAR(duration_cast<minutes>(zuhr).count(), (day.times.noon - 1.0) * 60.0, 0.51);
}

TEST(DayInstantsTest, TheComputedClockAtAnInstant) {
  const Place london = PlaceWithRef(0.0, 1);
  const Settings s;  // summer time from the last Sunday of March to the last of October
  struct Case {
    sys_seconds instant;
    year_month_day date;
    int offsetHours;
  };
  const Case kCases[] = {
      {sys_days{2026y / January / 15} + 23h + 30min, 2026y / January / 15, 0},
      {sys_days{2026y / June / 30} + 23h + 30min, 2026y / July / 1,
       1},  // the summer hour carries past midnight
      {sys_days{2026y / June / 30} + 22h + 59min, 2026y / June / 30, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(UtcText(c.instant));
    const ComputedClock clock = ComputedClockAt(london, s, c.instant);
    EXPECT_EQ(clock.date, c.date);
    EXPECT_EQ(clock.offset, hours{c.offsetHours});
  }
  const ComputedClock makkah = ComputedClockAt(PlaceWithRef(45.0), s, sys_days{2026y / June / 30} + 22h);
  EXPECT_EQ(makkah.date, 2026y / July / 1);
  EXPECT_EQ(makkah.offset, hours{3});
}

}  // namespace
}  // namespace mwq
