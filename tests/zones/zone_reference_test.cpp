// The zones against python's zoneinfo, which reads the same database on its
// own (tests/zones/zoneinfo_reference.py): offsets over whole years from 1900
// to 2300 and either side of every change found in them, and the instant of
// every clock time of the years that have a repeated and a skipped hour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zones/time_zone.h"
#include "zones/zone_file.h"

namespace mwq {
namespace {

using namespace std::chrono;

const char* const kZones[] = {
    "America/New_York",  "Europe/Paris",        "Australia/Sydney", "America/Santiago",
    "Africa/Casablanca", "Australia/Lord_Howe", "Pacific/Chatham",  "Europe/London",
    "Pacific/Apia",      "Europe/Dublin",       "America/Havana",   "Asia/Tehran",
};

// Whole years sampled every 6 hours: the POSIX rule's years (2038, 2040,
// 2100, 2300), Morocco's listed Ramadans to 2087 and the rule after them,
// and years of the listed past.
const int kYears[] = {1900, 1916, 1945, 1970, 1990, 2011, 2026, 2037,
                      2038, 2040, 2087, 2088, 2100, 2200, 2300};

// The answers of python's zoneinfo to the questions, one a line.
std::vector<long long> AskZoneinfo(const std::string& questions) {
  char name[] = "/tmp/mawqitar-zoneinfo-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("mkstemp");
  close(fd);
  {
    std::ofstream out(name);
    out << ZoneDatabaseFolder().string() << "\n" << questions;
  }
  const std::string command = std::string(MAWQITAR_PYTHON3) + " " + MAWQITAR_SOURCE_DIR +
                              "/tests/zones/zoneinfo_reference.py < " + name;
  std::vector<long long> answers;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen");
  long long value = 0;
  while (std::fscanf(pipe, "%lld", &value) == 1) answers.push_back(value);
  const int status = pclose(pipe);
  std::filesystem::remove(name);
  EXPECT_EQ(status, 0) << command;
  return answers;
}

struct Question {
  const char* zone;
  long long at;    // the instant asked about (U) or answered (L)
  long long ours;  // our answer
};

void ExpectSameAnswers(const std::vector<Question>& asked, const std::vector<long long>& answers,
                       const char* what) {
  ASSERT_EQ(answers.size(), asked.size()) << what;
  int shown = 0;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    if (answers[i] == asked[i].ours) continue;
    ADD_FAILURE() << what << " " << asked[i].zone << " at " << asked[i].at << ": " << asked[i].ours
                  << " here, " << answers[i] << " in zoneinfo";
    if (++shown == 20) return;
  }
}

TEST(ZoneReference, OffsetsAreZoneinfosFrom1900To2300) {
  std::vector<Question> asked;
  std::ostringstream questions;
  const auto ask = [&](const char* zone, const TimeZone& z, sys_seconds at) {
    asked.push_back({zone, at.time_since_epoch().count(), z.OffsetAt(at).count()});
    questions << "U " << zone << " " << at.time_since_epoch().count() << "\n";
  };
  int changes = 0;
  for (const char* zone : kZones) {
    const TimeZone z = TimeZone::Named(zone);
    for (const int y : kYears) {
      const sys_seconds first{sys_days(year{y} / 1 / 1)};
      const sys_seconds last{sys_days(year{y + 1} / 1 / 1)};
      for (sys_seconds at = first; at < last; at += hours(6)) {
        ask(zone, z, at);
        // A change between two samples: the second it takes effect, and the one before.
        if (z.OffsetAt(at) == z.OffsetAt(at + hours(6))) continue;
        sys_seconds before = at, after = at + hours(6);
        while (after - before > seconds(1)) {
          const sys_seconds middle = before + (after - before) / 2;
          (z.OffsetAt(middle) == z.OffsetAt(before) ? before : after) = middle;
        }
        ask(zone, z, before);
        ask(zone, z, after);
        ++changes;
      }
    }
  }
  EXPECT_GT(changes, 200);  // the sampled years do have their changes
  ExpectSameAnswers(asked, AskZoneinfo(questions.str()), "offset");
}

// New York in July is on -04:00 in every year, 2037 or after.
TEST(ZoneReference, SummerTimeGoesOnAfter2037) {
  const TimeZone newYork = TimeZone::Named("America/New_York");
  for (const int y : {2026, 2037, 2038, 2040, 2100, 2300}) {
    const sys_seconds july{sys_days(year{y} / 7 / 1) + hours(16)};
    const sys_seconds january{sys_days(year{y} / 1 / 1) + hours(16)};
    EXPECT_EQ(newYork.OffsetAt(july), hours(-4)) << y;
    EXPECT_TRUE(newYork.IsSummerTimeAt(july)) << y;
    EXPECT_EQ(newYork.OffsetAt(january), hours(-5)) << y;
    EXPECT_FALSE(newYork.IsSummerTimeAt(january)) << y;
  }
}

// The standard time of the years past the zone files' lists, from the rules
// (northamerica, europe, africa): New York -05:00 with summer time; Dublin's
// winter counts as a negative summer time (0:00 the smaller); Morocco goes back
// to 0:00 in Ramadan until the listed 2087 and keeps +01:00 after it.
TEST(ZoneReference, StandardTimeBeyond2037) {
  struct Case {
    const char* zone;
    int year;
    minutes offset;
    bool summerTime;
  } cases[] = {
      {"America/New_York", 2040, hours(-5), true},
      {"America/New_York", 2300, hours(-5), true},
      {"Europe/Paris", 2100, hours(1), true},
      {"Australia/Sydney", 2200, hours(10), true},
      {"Europe/Dublin", 2040, hours(0), true},
      {"Africa/Casablanca", 2040, hours(0), true},
      {"Africa/Casablanca", 2100, hours(1), false},
      {"Australia/Lord_Howe", 2040, hours(10) + minutes(30), true},
      {"Asia/Tehran", 2040, hours(3) + minutes(30), false},
  };
  for (const Case& c : cases) {
    const StandardTime s =
        TimeZone::Named(c.zone).StandardTimeAround(sys_seconds{sys_days(year{c.year} / 7 / 1)});
    EXPECT_EQ(s.offset, c.offset) << c.zone << " " << c.year;
    EXPECT_EQ(s.summerTime, c.summerTime) << c.zone << " " << c.year;
  }
}

// Every clock time 20 minutes apart through whole years, against zoneinfo's
// fold=0: the repeated and skipped hours of each change included.
TEST(ZoneReference, ClockTimesAreZoneinfosFoldZero) {
  std::vector<Question> asked;
  std::ostringstream questions;
  for (const char* zone : {"Europe/London", "Asia/Beirut", "America/Santiago", "America/Havana",
                           "Australia/Lord_Howe", "Pacific/Chatham"}) {
    const TimeZone z = TimeZone::Named(zone);
    for (const int y : {2026, 2040}) {
      for (local_seconds at{local_days(year{y} / 1 / 1)}; at < local_days(year{y + 1} / 1 / 1);
           at += minutes(20)) {
        const year_month_day date{floor<days>(at)};
        const hh_mm_ss<seconds> time{at - floor<days>(at)};
        questions << "L " << zone << " " << static_cast<int>(date.year()) << " "
                  << static_cast<unsigned>(date.month()) << " " << static_cast<unsigned>(date.day()) << " "
                  << time.hours().count() << " " << time.minutes().count() << " 0\n";
        asked.push_back({zone, at.time_since_epoch().count(), z.InstantOf(at).time_since_epoch().count()});
      }
    }
  }
  ExpectSameAnswers(asked, AskZoneinfo(questions.str()), "instant of clock time");
}

}  // namespace
}  // namespace mwq
