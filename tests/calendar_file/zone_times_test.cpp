// The calendar file's zone and clock times as the writer made them when
// libical converted every event: fixtures made by that writer over many
// zones and spans, the files compared byte for byte. Where libical's reading
// of the zone was wrong (New York, Havana, Sitka and Cairo in March 1975,
// Santiago in October 1996, Auckland in late 2036) the sections hold the zone
// library's VTIMEZONE and times instead. MAWQITAR_WRITE_CALENDAR_FIXTURES=1
// makes them again; they hold Debian's tzdata of their day (2025b), so a
// tzdata that rewrites these zones' past needs them made again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar_file/calendar_file.h"
#include "calendar_file/calendar_reader.h"
#include "prayer_instants/utc_text.h"
#include "zones/time_zone.h"

namespace mwq {
namespace {

using namespace std::chrono;

const std::string kFixtures = std::string(MAWQITAR_SOURCE_DIR) + "/tests/calendar_file/fixtures/";
const sys_seconds kStamp = sys_days{2026y / January / 20} + 9h;

// Every `step` days from `first`, Fajr and Maghrib at hours that walk across
// the night (where the clocks change), a few seconds off the minute.
std::vector<DayInstants> Days(year_month_day first, int count, int step) {
  std::vector<DayInstants> days;
  for (int d = 0; d < count; d += step) {
    const sys_days date = sys_days{first} + std::chrono::days{d};
    DayInstants day{year_month_day{date}};
    day[Prayer::kFajr] = date + minutes{(d * 37) % 1440} + seconds{d % 60};
    day[Prayer::kMaghrib] = date + hours{17} + minutes{(d * 11) % 400};
    days.push_back(day);
  }
  return days;
}

struct Span {
  const char* name;
  year_month_day first;
  int count, step;
};
constexpr Span kSpans[] = {
    {"1975-03", 1975y / March / 1, 31, 1},   {"1996-10", 1996y / October / 1, 31, 1},
    {"2026", 2026y / January / 1, 365, 6},   {"2026-03", 2026y / March / 20, 20, 1},
    {"2036-10", 2036y / October / 1, 62, 2},
};
constexpr const char* kZones[] = {
    "Europe/London",       "Europe/Dublin",    "America/New_York",
    "America/Sao_Paulo",   "America/Santiago", "America/St_Johns",
    "Asia/Kolkata",        "Asia/Tehran",      "Asia/Riyadh",
    "Africa/Casablanca",   "Africa/Cairo",     "Australia/Sydney",
    "Australia/Lord_Howe", "Pacific/Auckland", "Pacific/Chatham",
    "Pacific/Apia",        "Europe/Moscow",    "America/Havana",
    "Asia/Gaza",           "Antarctica/Troll", "UTC",
    "America/Sitka",       "Europe/Lisbon",    "Asia/Kathmandu",
};

// What of a file the zone decides: the VTIMEZONE and each event's start.
std::string ZoneLines(const std::string& file) {
  std::istringstream in(file);
  std::string out;
  bool inZone = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("BEGIN:VTIMEZONE", 0) == 0) inZone = true;
    if (inZone || line.rfind("DTSTART;", 0) == 0) out += line + "\n";
    if (line.rfind("END:VTIMEZONE", 0) == 0) inZone = false;
  }
  return out;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Writing() { return std::getenv("MAWQITAR_WRITE_CALENDAR_FIXTURES") != nullptr; }

TEST(CalendarZoneTimes, EveryZoneAndSpanAsTheWriterBefore) {
  const CalendarPlace place{"Somewhere", 10.5, 20.25};
  std::string all;
  for (const char* zone : kZones)
    for (const Span& span : kSpans) {
      const CalendarFileOptions options{zone, std::nullopt, kStamp};
      all += std::string("== ") + zone + " " + span.name + "\n" +
             ZoneLines(CalendarFileText(place, Days(span.first, span.count, span.step), options));
    }
  if (Writing()) {
    std::ofstream(kFixtures + "zone_times.txt", std::ios::binary) << all;
    GTEST_SKIP() << "fixtures written";
  }
  const std::string before = Read(kFixtures + "zone_times.txt");
  ASSERT_FALSE(before.empty());
  // Section by section, so a difference names its zone and span.
  std::istringstream was(before), now(all);
  std::string wasLine, nowLine, section;
  for (int line = 1; std::getline(was, wasLine); ++line) {
    if (wasLine.rfind("== ", 0) == 0) section = wasLine;
    ASSERT_TRUE(std::getline(now, nowLine)) << section << " ends early at line " << line;
    ASSERT_EQ(nowLine, wasLine) << section << ", line " << line;
  }
  EXPECT_FALSE(std::getline(now, nowLine)) << "more than before: " << nowLine;
}

// Whole files, alarms and lengths included.
TEST(CalendarZoneTimes, WholeFilesAsTheWriterBefore) {
  struct Case {
    const char* fixture;
    const char* zone;
    std::optional<int> alarm;
    int duration;
    Span span;
  } cases[] = {
      {"london_march_2026.ics", "Europe/London", 10, 5, {"", 2026y / March / 25, 8, 1}},
      {"london_2026.ics", "Europe/London", std::nullopt, 0, {"", 2026y / January / 1, 365, 7}},
      {"lord_howe_october_2026.ics", "Australia/Lord_Howe", 0, 0, {"", 2026y / October / 2, 4, 1}},
      {"utc_2026.ics", "", std::nullopt, 15, {"", 2026y / June / 1, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    CalendarFileOptions options{c.zone, c.alarm, kStamp};
    options.durationMinutes = c.duration;
    const std::string text = CalendarFileText({"Place, with; a \\ name", 51.5, -0.12},
                                              Days(c.span.first, c.span.count, c.span.step), options);
    if (Writing()) {
      std::ofstream(kFixtures + c.fixture, std::ios::binary) << text;
      continue;
    }
    EXPECT_EQ(text, Read(kFixtures + c.fixture));
  }
}

// The DTSTART lines of a file, in order.
std::vector<std::string> Starts(const std::string& file) {
  std::vector<std::string> starts;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("DTSTART;", 0) == 0) starts.push_back(line.substr(0, line.find('\r')));
  }
  return starts;
}

std::string ClockText(local_seconds clock) {
  const local_days date = floor<days>(clock);
  const year_month_day ymd{date};
  const hh_mm_ss<seconds> time{clock - date};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02d", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()), int(time.hours().count()), int(time.minutes().count()),
                int(time.seconds().count()));
  return text;
}

// Spans where libical reads the zone file otherwise than it is. The probes'
// clocks are from the IANA rules: the United States' summer time of 1975
// began on 23 February; Chile goes forward from -04 to -03 at 04:00 UTC on
// 5 September 2038 (libical has it at 03:14:07, the 32-bit end of time's
// clock); Morocco's clock goes back to +00 for Ramadan, from 2 September to
// 14 October 2040.
TEST(CalendarZoneTimes, TheZoneFileTimesWhereLibicalReadsThemOtherwise) {
  struct Case {
    const char* zone;
    Span span;
    sys_seconds probe;  // one of the span's times
    const char* probeClock;
  } cases[] = {
      {"America/New_York",
       {"", 1975y / March / 1, 31, 1},
       sys_days{1975y / March / 2} + 37min + 1s,
       "19750301T203701"},
      {"America/Santiago",
       {"", 2038y / August / 30, 30, 1},
       sys_days{2038y / September / 5} + 3h + 42min + 6s,
       "20380904T234206"},
      {"Africa/Casablanca",
       {"", 2040y / August / 25, 60, 1},
       sys_days{2040y / September / 9} + 19h + 45min,
       "20400909T194500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const auto days = Days(c.span.first, c.span.count, c.span.step);
    const std::string text =
        CalendarFileText({"Somewhere", 10.5, 20.25}, days, {c.zone, std::nullopt, kStamp});
    const TimeZone zone = TimeZone::Named(c.zone);
    const std::vector<std::string> starts = Starts(text);
    const test::ReadCalendar read = test::ReadWithIcalendar(text);
    ASSERT_EQ(read.status, 0);
    ASSERT_EQ(read.events.size(), 2 * days.size());
    ASSERT_EQ(starts.size(), read.events.size());
    const std::string prefix = std::string("DTSTART;TZID=") + c.zone + ":";
    bool probed = false;
    std::size_t i = 0;
    for (const DayInstants& day : days) {
      for (const Prayer p : {Prayer::kFajr, Prayer::kMaghrib}) {
        const sys_seconds instant = *day[p];
        const std::string clock =
            ClockText(local_seconds{(instant + zone.OffsetAt(instant)).time_since_epoch()});
        EXPECT_EQ(starts[i], prefix + clock);
        // By the zone's name, as most calendar programs read it, and by the file's VTIMEZONE.
        EXPECT_EQ(read.events[i].startUtc, UtcText(instant)) << starts[i];
        EXPECT_EQ(read.events[i].startByOwnZone, UtcText(instant)) << starts[i];
        if (instant == c.probe) {
          EXPECT_EQ(starts[i], prefix + c.probeClock);
          probed = true;
        }
        ++i;
      }
    }
    EXPECT_TRUE(probed);
  }
}

}  // namespace
}  // namespace mwq
