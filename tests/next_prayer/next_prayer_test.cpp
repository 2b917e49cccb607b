/*
 * Checks the search for the next prayer after a given moment, over the times of today and
 * tomorrow. Day builds a table of times, single tests then move or clear entries, and ExpectNext
 * compares the prayer, its instant, the minutes left and the tomorrow flag.
 */
#include "next_prayer/next_prayer.h"

#include <gtest/gtest.h>

#include <string>

#include "prayer_instants/utc_text.h"

namespace mwq {
namespace {

using namespace std::chrono;

constexpr sys_days kToday{2026y / February / 18};
constexpr sys_days kTomorrow = kToday + days{1};

// Makkah's times that day, in UTC; tomorrow's a minute later each.
DayInstants Day(sys_days date, minutes later) {
  // Only these six times are set; the one-seventh times stay empty unless a test fills them in.
  DayInstants d{year_month_day{date}};
  d[Prayer::kFajr] = date + 2h + 26min + later;
  d[Prayer::kSunrise] = date + 3h + 44min + later;
  d[Prayer::kZuhr] = date + 9h + 32min + later;
  d[Prayer::kAsr] = date + 12h + 52min + later;
  d[Prayer::kMaghrib] = date + 15h + 21min + later;
  d[Prayer::kIsha] = date + 16h + 51min + later;
  return d;
}

struct Case {
  sys_seconds now;
  Prayer prayer;
  sys_seconds instant;
  minutes left;
  bool tomorrow;
};

void ExpectNext(const DayInstants& today, const DayInstants& tomorrow, const Case& c) {
  const auto next = FindNextPrayer(today, tomorrow, c.now);
  // The result must be known to exist before it is dereferenced. A fatal failure here leaves only
  // this function, so a caller's loop goes on to its next case.
  ASSERT_TRUE(next) << UtcText(c.now);
  EXPECT_EQ(PrayerName(next->prayer), PrayerName(c.prayer)) << UtcText(c.now);
  EXPECT_EQ(UtcText(next->instant), UtcText(c.instant)) << UtcText(c.now);
  EXPECT_EQ(next->left, c.left) << UtcText(c.now);
  EXPECT_EQ(next->tomorrow, c.tomorrow) << UtcText(c.now);
}

TEST(NextPrayerTest, OverADay) {
  const DayInstants today = Day(kToday, 0min), tomorrow = Day(kTomorrow, 1min);
  const sys_seconds t0 = kToday;
  // A prayer whose instant equals now has begun, so the one after it is next. The minutes left are
  // rounded up: 77 min 59 s gives 78, and a single second gives 1, so a prayer still to come does
  // not show 0. After Isha at 16:51, 7 h 9 min to midnight and 2 h 27 min more make 9 h 36 min.
  for (const Case& c : {
           Case{t0 + 30min, Prayer::kFajr, t0 + 2h + 26min, 116min, false},         // before Fajr
           Case{t0 + 2h + 26min, Prayer::kSunrise, t0 + 3h + 44min, 78min, false},  // at Fajr: begun
           Case{t0 + 2h + 26min + 1s, Prayer::kSunrise, t0 + 3h + 44min, 78min, false},
           Case{t0 + 3h + 50min, Prayer::kZuhr, t0 + 9h + 32min, 5h + 42min, false},
           Case{t0 + 11h + 44min + 30s, Prayer::kAsr, t0 + 12h + 52min, 68min, false},  // 67.5 rounds up
           Case{t0 + 12h + 52min - 1s, Prayer::kAsr, t0 + 12h + 52min, 1min, false},
           Case{t0 + 13h, Prayer::kMaghrib, t0 + 15h + 21min, 2h + 21min, false},
           Case{t0 + 15h + 21min, Prayer::kIsha, t0 + 16h + 51min, 90min, false},
           // After Isha: tomorrow's Fajr, across midnight.
           Case{t0 + 16h + 51min, Prayer::kFajr, t0 + days{1} + 2h + 27min, 9h + 36min, true},
           Case{t0 + 23h + 59min, Prayer::kFajr, t0 + days{1} + 2h + 27min, 2h + 28min, true},
       }) {
    ExpectNext(today, tomorrow, c);
  }
}

// Where Isha falls after midnight UTC, it still comes before tomorrow's Fajr.
TEST(NextPrayerTest, ALateIshaComesBeforeTomorrowsFajr) {
  DayInstants today = Day(kToday, 0min), tomorrow = Day(kTomorrow, 0min);
  today[Prayer::kIsha] = kTomorrow + 30min;
  // The flag tells whose table the time came from, not its UTC date: this Isha falls at 00:30 on
  // the next date but belongs to today, so it stays false.
  ExpectNext(today, tomorrow, {kToday + 23h, Prayer::kIsha, kTomorrow + 30min, 90min, false});
}

// A summer day far north: neither sunrise nor sunset, so no Fajr, Sunrise,
// Maghrib or Isha; the next that does happen is named.
TEST(NextPrayerTest, APolarDayNamesTheNextThatHappens) {
  DayInstants today = Day(kToday, 0min), tomorrow = Day(kTomorrow, 0min);
  for (DayInstants* d : {&today, &tomorrow}) {
    for (const Prayer p : {Prayer::kFajr, Prayer::kSunrise, Prayer::kMaghrib, Prayer::kIsha}) (*d)[p].reset();
  }
  const sys_seconds t0 = kToday;
  // By 13:00 both of today's remaining times have passed, so tomorrow's Zuhr is next: 11 h to
  // midnight plus 9 h 32 min.
  for (const Case& c : {Case{t0 + 1h, Prayer::kZuhr, t0 + 9h + 32min, 8h + 32min, false},
                        Case{t0 + 10h, Prayer::kAsr, t0 + 12h + 52min, 2h + 52min, false},
                        Case{t0 + 13h, Prayer::kZuhr, t0 + days{1} + 9h + 32min, 20h + 32min, true}}) {
    ExpectNext(today, tomorrow, c);
  }
}

TEST(NextPrayerTest, TheOneSeventhTimesTakeTheirPlaceInTheDay) {
  DayInstants today = Day(kToday, 0min), tomorrow = Day(kTomorrow, 0min);
  today[Prayer::kIshaSeventh] = kToday + 17h + 40min;
  tomorrow[Prayer::kFajrSeventh] = kTomorrow + 2h;
  // At 17:00 the usual Isha of 16:51 is past, which leaves the one-seventh Isha. An hour later the
  // one-seventh Fajr at 02:00 wins over the usual one at 02:26.
  ExpectNext(today, tomorrow, {kToday + 17h, Prayer::kIshaSeventh, kToday + 17h + 40min, 40min, false});
  ExpectNext(today, tomorrow, {kToday + 18h, Prayer::kFajrSeventh, kTomorrow + 2h, 8h, true});
}

TEST(NextPrayerTest, NothingLeftInEitherDay) {
  // Tables made from a date alone hold no times, so there is no next prayer. The same holds at
  // 20:00 once all of today's times are past and tomorrow's table is still empty.
  DayInstants today{year_month_day{kToday}}, tomorrow{year_month_day{kTomorrow}};
  EXPECT_FALSE(FindNextPrayer(today, tomorrow, kToday + 1h));
  today = Day(kToday, 0min);
  EXPECT_FALSE(FindNextPrayer(today, tomorrow, kToday + 20h));
}

}  // namespace
}  // namespace mwq
