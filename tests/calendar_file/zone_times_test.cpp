// The calendar file's zone and clock times as the writer made them before
// it took its offsets from the zone library: fixtures made by that writer
// (libical converting every event) over many zones and spans, the files
// compared byte for byte. MAWQITAR_WRITE_CALENDAR_FIXTURES=1 makes them
// again; they hold Debian's tzdata of their day (2025b), so a tzdata that
// rewrites these zones' past needs them made again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar_file/calendar_file.h"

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

}  // namespace
}  // namespace mwq
