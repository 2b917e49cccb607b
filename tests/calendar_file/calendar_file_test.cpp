#include "calendar_file/calendar_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calendar_file/calendar_reader.h"
#include "calendar_file/event_uid.h"
#include "prayer_instants/utc_text.h"

namespace mwq {
namespace {

using namespace std::chrono;

using test::ReadCalendar;
using test::ReadEvent;
using test::ReadWithIcalendar;

const CalendarPlace kMakkah{"Makkah", 21.4225, 39.8262};
const sys_seconds kStamp = sys_days{2026y / January / 20} + 9h;

// A month of times that move a minute a day, each prayer at its own hour
// (UTC), with the seconds the calculation gives.
std::vector<DayInstants> Month(year_month_day first, int dayCount, bool withSevenths) {
  const hours kHour[kPrayerCount] = {2h, 3h, 9h, 12h, 15h, 16h, 1h, 17h};
  std::vector<DayInstants> month;
  for (int d = 0; d < dayCount; ++d) {
    const sys_days date = sys_days{first} + days{d};
    DayInstants day{year_month_day{date}};
    for (std::size_t p = 0; p < kPrayerCount; ++p) {
      if (p < 6 || withSevenths)
        day.times[p] = date + kHour[p] + minutes{d} + seconds{7 * static_cast<int>(p)};
    }
    month.push_back(day);
  }
  return month;
}

TEST(CalendarFileTest, AMonthReadsBackAsOneEventPerTime) {
  const auto month = Month(2026y / February / 1, 28, true);
  const ReadCalendar read = ReadWithIcalendar(CalendarFileText(kMakkah, month, {"", std::nullopt, kStamp}));
  ASSERT_EQ(read.status, 0);
  ASSERT_EQ(read.events.size(), 28u * kPrayerCount);
  std::size_t i = 0;
  for (const DayInstants& day : month) {
    for (const Prayer p : kAllPrayers) {
      const ReadEvent& e = read.events[i++];
      // Zuhr is named Jumu'ah on Fridays (6, 13, 20 and 27 February 2026).
      const bool friday = weekday{sys_days{day.date}} == Friday;
      EXPECT_EQ(e.summary, p == Prayer::kZuhr && friday ? "Jumu'ah" : PrayerName(p)) << e.uid;
      EXPECT_EQ(e.startUtc, UtcText(*day[p])) << e.uid;
      EXPECT_EQ(e.startByOwnZone, "-");
      EXPECT_EQ(e.transp, p == Prayer::kSunrise ? "TRANSPARENT" : "-") << e.uid;
      EXPECT_EQ(e.alarmMinutes, "-");
      EXPECT_EQ(e.location, "Makkah");
      EXPECT_EQ(e.minutes, "-") << "an instant unless a length is asked";
      EXPECT_EQ(e.uid, EventUid(kMakkah, day.date, p));
    }
  }
}

TEST(CalendarFileTest, UidsAreUniqueAndStableOverRuns) {
  const auto month = Month(2026y / March / 1, 31, false);
  const ReadCalendar first = ReadWithIcalendar(CalendarFileText(kMakkah, month, {"", std::nullopt, kStamp}));
  const ReadCalendar again = ReadWithIcalendar(CalendarFileText(kMakkah, month, {"", 15, kStamp + days{30}}));
  ASSERT_EQ(first.events.size(), 31u * 6);
  ASSERT_EQ(again.events.size(), first.events.size());
  std::set<std::string> uids;
  for (std::size_t i = 0; i < first.events.size(); ++i) {
    EXPECT_EQ(first.events[i].uid, again.events[i].uid);
    uids.insert(first.events[i].uid);
  }
  EXPECT_EQ(uids.size(), first.events.size());
  // Another place has UIDs of its own.
  const ReadCalendar elsewhere =
      ReadWithIcalendar(CalendarFileText({"Makkah", 21.5, 39.8262}, month, {"", std::nullopt, kStamp}));
  ASSERT_FALSE(elsewhere.events.empty());
  EXPECT_EQ(uids.count(elsewhere.events[0].uid), 0u);
}

// Tromso in summer: the sun never sets, so neither Maghrib, Isha nor Fajr
// happens on the middle days, and Sunrise neither.
TEST(CalendarFileTest, APolarMonthHasNoEventForAMissingTime) {
  auto month = Month(2026y / May / 15, 20, false);
  std::size_t present = 0;
  for (std::size_t d = 0; d < month.size(); ++d) {
    if (d >= 5) {
      for (const Prayer p : {Prayer::kFajr, Prayer::kSunrise, Prayer::kMaghrib, Prayer::kIsha})
        month[d][p].reset();
    }
    if (d >= 3 && d < 5) month[d][Prayer::kIsha].reset();
    for (const auto& t : month[d].times) present += t.has_value();
  }
  const ReadCalendar read =
      ReadWithIcalendar(CalendarFileText({"Tromso", 69.6496, 18.956}, month, {"", {}, kStamp}));
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.events.size(), present);
  std::set<std::string> uids;
  for (const ReadEvent& e : read.events) uids.insert(e.uid);
  const CalendarPlace tromso{"Tromso", 69.6496, 18.956};
  EXPECT_EQ(uids.count(EventUid(tromso, month[3].date, Prayer::kIsha)), 0u);
  EXPECT_EQ(uids.count(EventUid(tromso, month[3].date, Prayer::kMaghrib)), 1u);
  EXPECT_EQ(uids.count(EventUid(tromso, month[10].date, Prayer::kFajr)), 0u);
  EXPECT_EQ(uids.count(EventUid(tromso, month[10].date, Prayer::kZuhr)), 1u);
}

// Across the change to summer time in London (29 March 2026) and in a year
// past 2037, where zoneinfo's transitions give way to its rule.
TEST(CalendarFileTest, ZoneTimesAndTheirVtimezoneGiveTheSameInstants) {
  for (const year_month_day first : {2026y / March / 20, 2026y / October / 20, 2040y / March / 20}) {
    const auto days = Month(first, 14, false);
    const std::string text =
        CalendarFileText({"London", 51.5072, -0.1276}, days, {"Europe/London", {}, kStamp});
    EXPECT_NE(text.find("DTSTART;TZID=Europe/London:"), std::string::npos);
    EXPECT_EQ(text.find("BEGIN:VTIMEZONE"), text.rfind("BEGIN:VTIMEZONE"));
    const ReadCalendar read = ReadWithIcalendar(text);
    ASSERT_EQ(read.status, 0);
    ASSERT_EQ(read.events.size(), 14u * 6);
    std::size_t i = 0;
    for (const DayInstants& day : days) {
      for (const Prayer p : kAllPrayers) {
        if (!day[p]) continue;
        EXPECT_EQ(read.events[i].startUtc, UtcText(*day[p])) << read.events[i].uid;
        EXPECT_EQ(read.events[i].startByOwnZone, UtcText(*day[p])) << read.events[i].uid;
        ++i;
      }
    }
  }
}

TEST(CalendarFileTest, RemindersComeTheGivenMinutesBefore) {
  for (const int minutes : {0, 10, 90}) {
    const ReadCalendar read = ReadWithIcalendar(
        CalendarFileText(kMakkah, Month(2026y / June / 1, 2, false), {"Asia/Riyadh", minutes, kStamp}));
    ASSERT_EQ(read.events.size(), 12u);
    for (const ReadEvent& e : read.events) EXPECT_EQ(e.alarmMinutes, std::to_string(minutes)) << e.uid;
  }
}

// The octets of every physical line, and its end.
TEST(CalendarFileTest, LinesEndInCrLfAndFoldAt75Octets) {
  // Long enough to fold several times, in letters of two and three octets
  // with no space to break at (where libical alone runs past 75 octets).
  std::string name = "Al-Madinah al-Munawwarah ";
  for (int i = 0; i < 40; ++i) name += "\u00E4";
  for (int i = 0; i < 30; ++i) name += i % 2 ? "\u0627" : "\u1E24";
  const std::string text = CalendarFileText({name, 24.4686, 39.6142}, Month(2026y / February / 1, 3, false),
                                            {"Asia/Riyadh", 5, kStamp});
  std::size_t start = 0, lines = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "the text ends without CR LF";
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF in: " << line;
    start = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 40u);
  const ReadCalendar read = ReadWithIcalendar(text);
  ASSERT_EQ(read.status, 0);
  ASSERT_EQ(read.events.size(), 18u);
  EXPECT_EQ(read.events[0].location, name);
}

TEST(CalendarFileTest, RefusesWhatItCannotWrite) {
  const auto days = Month(2026y / February / 1, 1, false);
  for (const char* zone : {"Mars/Olympus_Mons", "../../etc/passwd", "/etc/localtime", "Europe/London\n"}) {
    EXPECT_THROW(CalendarFileText(kMakkah, days, {zone, {}, kStamp}), std::invalid_argument) << zone;
  }
  for (const int minutes : {-1, kMaxAlarmMinutes + 1}) {
    EXPECT_THROW(CalendarFileText(kMakkah, days, {"", minutes, kStamp}), std::invalid_argument) << minutes;
  }
  for (const CalendarPlace& place :
       {CalendarPlace{"x", 90.5, 0}, CalendarPlace{"x", 0, -181}, CalendarPlace{"x", std::nan(""), 0}}) {
    EXPECT_THROW(CalendarFileText(place, days, {"", {}, kStamp}), std::invalid_argument) << place.latitude;
  }
}

TEST(CalendarFileTest, NoDaysMakeACalendarWithoutEvents) {
  const ReadCalendar read = ReadWithIcalendar(CalendarFileText(kMakkah, {}, {"Asia/Riyadh", {}, kStamp}));
  EXPECT_EQ(read.status, 0);
  EXPECT_TRUE(read.events.empty());
}

// A length asked for is every event's, read back as a DURATION.
TEST(CalendarFileTest, EventsOfTheLengthAsked) {
  CalendarFileOptions options{"", std::nullopt, kStamp};
  options.durationMinutes = 20;
  const ReadCalendar read =
      ReadWithIcalendar(CalendarFileText(kMakkah, Month(2026y / February / 1, 3, false), options));
  ASSERT_EQ(read.status, 0);
  ASSERT_FALSE(read.events.empty());
  for (const ReadEvent& e : read.events) EXPECT_EQ(e.minutes, "20") << e.uid;
}

}  // namespace
}  // namespace mwq
