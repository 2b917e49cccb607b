#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "conventions/convention_day.h"
#include "conventions/method.h"

namespace mwq::conventions {
namespace {

struct City {
  const char* method;
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive
  AsrSchool asr;
};

struct Row {
  int year, month, day;
  int utcOffsetMinutes;  // the clock of the published table that day
  const char* times;     // fajr sunrise dhuhr asr maghrib isha, "HH:MM" on that clock
};

// Official: the authority's own timetable as printed. Peer: the published
// test table of another prayer-time library (its figures only), which for
// some cities is the official one moved by a minute or two.
enum Kind { kOfficial = 1, kPeer = 2, kOfficialAndPeer = 3 };

struct Table {
  const char* name;
  int kind;
  City city;
  std::vector<Row> rows;
};

// Where each table's figures come from is named above it.
const std::vector<Table>& Tables() {
  static const std::vector<Table> kTables = {
      // Official: Umm al-Qura calendar, ummulqura.org.sa, Makkah 2016 (as
      // quoted in adhan's test data, Makkah-UmmAlQura.json "source").
      {"Makkah umm-al-qura",
       kOfficial,
       {"umm-al-qura", 21.427009, 39.828685, AsrSchool::kStandard},
       {{2016, 1, 5, 180, "05:39 06:59 12:26 15:32 17:53 19:23"},
        {2016, 2, 4, 180, "05:39 06:57 12:35 15:49 18:13 19:43"},
        {2016, 3, 5, 180, "05:22 06:37 12:33 15:55 18:27 19:57"},
        {2016, 4, 3, 180, "04:55 06:11 12:24 15:50 18:37 20:07"},
        {2016, 5, 2, 180, "04:27 05:48 12:18 15:39 18:47 20:17"},
        {2016, 6, 4, 180, "04:11 05:37 12:20 15:37 19:01 20:31"},
        {2016, 7, 8, 180, "04:18 05:44 12:26 15:43 19:07 20:37"},
        {2016, 8, 2, 180, "04:32 05:54 12:27 15:46 19:00 20:30"},
        {2016, 9, 4, 180, "04:48 06:04 12:20 15:45 18:34 20:04"},
        {2016, 10, 6, 180, "04:58 06:13 12:09 15:32 18:04 19:34"},
        {2016, 11, 5, 180, "05:09 06:26 12:05 15:19 17:43 19:13"},
        {2016, 12, 4, 180, "05:24 06:44 12:12 15:17 17:38 19:08"}}},
      // Official: Moonsighting Committee Worldwide, moonsighting.com/pray.php,
      // London 2016, Hanafi Asr, on British clock time (adhan's
      // London-MoonsightingCommittee.json "source").
      {"London moonsighting",
       kOfficial,
       {"moonsighting", 51.507194, -0.116711, AsrSchool::kHanafi},
       {{2016, 1, 1, 0, "06:25 08:06 12:09 14:15 16:05 17:38"},
        {2016, 2, 1, 0, "06:02 07:40 12:19 15:00 16:52 18:18"},
        {2016, 3, 1, 0, "05:10 06:45 12:18 15:48 17:44 19:03"},
        {2016, 4, 1, 60, "04:59 06:35 13:09 17:31 19:37 20:49"},
        {2016, 5, 1, 60, "03:47 05:32 13:02 18:05 20:27 21:32"},
        {2016, 6, 1, 60, "02:55 04:49 13:03 18:31 21:12 22:23"},
        {2016, 7, 1, 60, "02:51 04:48 13:09 18:41 21:24 22:38"},
        {2016, 8, 1, 60, "03:38 05:25 13:12 18:23 20:51 21:56"},
        {2016, 9, 1, 60, "04:35 06:14 13:05 17:40 19:49 20:58"},
        {2016, 10, 1, 60, "05:28 07:02 12:55 16:43 18:40 19:57"},
        {2016, 11, 1, 0, "05:17 06:55 11:49 14:44 16:36 17:59"},
        {2016, 12, 1, 0, "06:04 07:44 11:55 14:08 15:58 17:29"}}},
      // Official: Diyanet's times for Ankara 2019 as printed by yenisafak.com
      // (adhan's Ankara-Turkey.json, whose test table is the same figures).
      {"Ankara turkey",
       kOfficialAndPeer,
       {"turkey", 39.939382, 32.819713, AsrSchool::kStandard},
       {{2019, 1, 1, 180, "06:33 08:03 12:57 15:20 17:40 19:05"},
        {2019, 2, 1, 180, "06:25 07:51 13:07 15:49 18:14 19:34"},
        {2019, 3, 1, 180, "05:53 07:16 13:06 16:14 18:46 20:04"},
        {2019, 4, 1, 180, "05:01 06:27 12:58 16:31 19:19 20:39"},
        {2019, 5, 1, 180, "04:07 05:43 12:51 16:40 19:49 21:18"},
        {2019, 6, 1, 180, "03:24 05:15 12:51 16:48 20:17 22:00"},
        {2019, 7, 1, 180, "03:21 05:16 12:57 16:55 20:28 22:15"},
        {2019, 8, 1, 180, "03:58 05:40 13:00 16:53 20:10 21:45"},
        {2019, 9, 1, 180, "04:40 06:09 12:54 16:34 19:29 20:52"},
        {2019, 10, 1, 180, "05:14 06:37 12:44 16:02 18:40 19:58"},
        {2019, 11, 1, 180, "05:45 07:10 12:37 15:28 17:55 19:14"},
        {2019, 12, 1, 180, "06:14 07:43 12:42 15:10 17:31 18:55"}}},
      // Official: Qatar's Ministry of Awqaf, islam.gov.qa, Doha 2016
      // (adhan's Doha-Qatar.json "source").
      {"Doha qatar",
       kOfficial,
       {"qatar", 25.283897, 51.528770, AsrSchool::kStandard},
       {{2016, 1, 1, 180, "04:58 06:19 11:37 14:35 16:56 18:26"},
        {2016, 2, 1, 180, "04:59 06:17 11:47 14:56 17:19 18:49"},
        {2016, 3, 1, 180, "04:41 05:57 11:46 15:07 17:37 19:07"},
        {2016, 4, 1, 180, "04:09 05:26 11:38 15:06 17:51 19:21"},
        {2016, 5, 1, 180, "03:37 04:58 11:31 15:00 18:05 19:35"},
        {2016, 6, 1, 180, "03:16 04:44 11:32 14:56 18:21 19:51"},
        {2016, 7, 1, 180, "03:18 04:47 11:38 15:01 18:29 19:59"},
        {2016, 8, 1, 180, "03:36 05:01 11:40 15:07 18:21 19:51"},
        {2016, 9, 1, 180, "03:56 05:14 11:34 15:03 17:54 19:24"},
        {2016, 10, 1, 180, "04:10 05:26 11:24 14:48 17:22 18:52"},
        {2016, 11, 1, 180, "04:24 05:41 11:17 14:29 16:54 18:24"},
        {2016, 12, 1, 180, "04:41 06:02 11:23 14:23 16:44 18:14"}}},
      // Official: MUIS, muis.gov.sg, Singapore 2020 (adhan's
      // Singapore-Singapore.json, whose test table is the same figures).
      {"Singapore singapore",
       kOfficialAndPeer,
       {"singapore", 1.370844612058886, 103.80145644060552, AsrSchool::kStandard},
       {{2020, 1, 1, 480, "05:44 07:07 13:10 16:34 19:10 20:25"},
        {2020, 1, 15, 480, "05:51 07:13 13:16 16:39 19:16 20:30"},
        {2020, 2, 1, 480, "05:57 07:17 13:20 16:41 19:21 20:33"},
        {2020, 2, 15, 480, "05:58 07:17 13:20 16:38 19:22 20:32"},
        {2020, 3, 1, 480, "05:57 07:15 13:18 16:30 19:20 20:29"},
        {2020, 3, 15, 480, "05:54 07:11 13:15 16:19 19:17 20:26"}}},
      // Official: the ministry's timetable (habous.gov.ma) for Casablanca,
      // 1 January 2020, on Morocco's UTC+1, as quoted from the site in
      // batoulapps/adhan-js pull request 15; the ministry's Fajr and
      // Maghrib of 1 Ramadan 1439 (17 May 2018, clocks at UTC+0 for
      // Ramadan) for the Rabat region, Oujda and Dakhla, as its site gave
      // them in lesiteinfo.com's "Les horaires de prière au Maroc pendant
      // Ramadan" ("--:--": not given there). The towns at their usual
      // coordinates: the ministry does not say which it takes.
      {"Casablanca morocco",
       kOfficial,
       {"morocco", 33.5731, -7.5898, AsrSchool::kStandard},
       {{2020, 1, 1, 60, "07:01 08:31 13:39 16:15 18:38 19:57"}}},
      {"Rabat morocco",
       kOfficial,
       {"morocco", 34.0209, -6.8416, AsrSchool::kStandard},
       {{2018, 5, 17, 0, "03:40 --:-- --:-- --:-- 19:27 --:--"}}},
      {"Oujda morocco",
       kOfficial,
       {"morocco", 34.6814, -1.9086, AsrSchool::kStandard},
       {{2018, 5, 17, 0, "03:18 --:-- --:-- --:-- 19:12 --:--"}}},
      {"Dakhla morocco",
       kOfficial,
       {"morocco", 23.6848, -15.9580, AsrSchool::kStandard},
       {{2018, 5, 17, 0, "04:52 --:-- --:-- --:-- 19:44 --:--"}}},
      // Peer table: PrayTimes (praytimes.org) for Tehran 2018, on Iran's
      // clock with its summer time then (adhan's Tehran-Tehran.json).
      {"Tehran tehran",
       kPeer,
       {"tehran", 35.715298, 51.404343, AsrSchool::kStandard},
       {{2018, 1, 1, 210, "05:44 07:14 12:08 14:44 17:22 18:12"},
        {2018, 3, 1, 210, "05:11 06:35 12:17 15:30 18:17 19:04"},
        {2018, 4, 1, 270, "05:26 06:51 13:08 16:42 19:44 20:32"},
        {2018, 7, 1, 270, "04:06 05:52 13:08 16:57 20:45 21:45"},
        {2018, 10, 1, 210, "04:36 05:59 11:54 15:16 18:07 18:54"},
        {2018, 12, 1, 210, "05:27 06:55 11:53 14:32 17:11 18:01"}}},
      // Peer table: adhan's Dubai-Gulf.json for Dubai 2015-2016 (Fajr 19.5
      // degrees, Isha 90 minutes, its Ramadan day taken at 90 as well).
      {"Dubai gulf",
       kPeer,
       {"gulf", 25.206618, 55.306712, AsrSchool::kStandard},
       {{2016, 1, 1, 240, "05:36 07:04 12:22 15:20 17:40 19:10"},
        {2016, 3, 1, 240, "05:19 06:41 12:31 15:52 18:21 19:51"},
        {2016, 5, 1, 240, "04:13 05:43 12:16 15:45 18:49 20:19"},
        {2016, 7, 1, 240, "03:55 05:32 12:23 15:46 19:13 20:43"},
        {2016, 9, 1, 240, "04:34 06:00 12:19 15:47 18:37 20:07"},
        {2015, 11, 1, 240, "05:02 06:26 12:02 15:14 17:38 19:08"}}},
      // Peer table: adhan's Makkah-UmmAlQura.json "times", the official
      // figures above each moved by up to a minute.
      {"Makkah umm-al-qura (adhan)",
       kPeer,
       {"umm-al-qura", 21.427009, 39.828685, AsrSchool::kStandard},
       {{2016, 1, 5, 180, "05:38 07:00 12:26 15:31 17:52 19:22"},
        {2016, 2, 4, 180, "05:39 06:57 12:35 15:48 18:12 19:42"},
        {2016, 3, 5, 180, "05:22 06:38 12:32 15:55 18:27 19:57"},
        {2016, 4, 3, 180, "04:55 06:12 12:24 15:49 18:36 20:06"},
        {2016, 5, 2, 180, "04:28 05:49 12:18 15:39 18:47 20:17"},
        {2016, 6, 4, 180, "04:11 05:38 12:19 15:36 19:01 20:31"},
        {2016, 7, 8, 180, "04:18 05:45 12:26 15:43 19:07 20:37"},
        {2016, 8, 2, 180, "04:31 05:54 12:27 15:46 18:59 20:29"},
        {2016, 9, 4, 180, "04:47 06:05 12:20 15:45 18:34 20:04"},
        {2016, 10, 6, 180, "04:57 06:13 12:09 15:31 18:04 19:34"},
        {2016, 11, 5, 180, "05:08 06:26 12:04 15:18 17:42 19:12"},
        {2016, 12, 4, 180, "05:23 06:44 12:11 15:17 17:38 19:08"}}},
      // Peer table: adhan's London-MoonsightingCommittee.json "times".
      {"London moonsighting (adhan)",
       kPeer,
       {"moonsighting", 51.507194, -0.116711, AsrSchool::kHanafi},
       {{2016, 1, 1, 0, "06:25 08:06 12:09 14:15 16:05 17:38"},
        {2016, 2, 1, 0, "06:02 07:40 12:19 15:00 16:52 18:18"},
        {2016, 3, 1, 0, "05:10 06:45 12:18 15:49 17:44 19:03"},
        {2016, 4, 1, 60, "04:59 06:35 13:09 17:32 19:37 20:49"},
        {2016, 5, 1, 60, "03:47 05:32 13:03 18:05 20:27 21:32"},
        {2016, 6, 1, 60, "02:55 04:49 13:03 18:31 21:12 22:23"},
        {2016, 7, 1, 60, "02:51 04:48 13:09 18:40 21:24 22:38"},
        {2016, 8, 1, 60, "03:37 05:25 13:12 18:23 20:51 21:56"},
        {2016, 9, 1, 60, "04:35 06:14 13:05 17:39 19:49 20:58"},
        {2016, 10, 1, 60, "05:28 07:02 12:55 16:42 18:40 19:57"},
        {2016, 11, 1, 0, "05:18 06:55 11:49 14:43 16:36 18:00"},
        {2016, 12, 1, 0, "06:04 07:44 11:55 14:08 15:58 17:29"}}},
      // Peer table: adhan's Doha-Qatar.json "times", the ministry's figures
      // moved by up to two minutes.
      {"Doha qatar (adhan)",
       kPeer,
       {"qatar", 25.283897, 51.528770, AsrSchool::kStandard},
       {{2016, 1, 1, 180, "04:58 06:19 11:37 14:35 16:55 18:25"},
        {2016, 2, 1, 180, "04:59 06:17 11:47 14:56 17:18 18:48"},
        {2016, 3, 1, 180, "04:41 05:57 11:46 15:07 17:36 19:06"},
        {2016, 4, 1, 180, "04:08 05:25 11:38 15:07 17:51 19:21"},
        {2016, 5, 1, 180, "03:36 04:58 11:31 15:00 18:05 19:35"},
        {2016, 6, 1, 180, "03:15 04:43 11:32 14:56 18:20 19:50"},
        {2016, 7, 1, 180, "03:18 04:47 11:38 15:01 18:28 19:58"},
        {2016, 8, 1, 180, "03:37 05:01 11:40 15:07 18:19 19:49"},
        {2016, 9, 1, 180, "03:56 05:15 11:34 15:03 17:53 19:23"},
        {2016, 10, 1, 180, "04:10 05:26 11:23 14:47 17:20 18:50"},
        {2016, 11, 1, 180, "04:24 05:42 11:17 14:29 16:53 18:23"},
        {2016, 12, 1, 180, "04:42 06:03 11:23 14:23 16:43 18:13"}}},
  };
  return kTables;
}

std::vector<int> ExpectedMinutes(const char* times) {
  std::vector<int> out;
  for (std::size_t i = 0; i < kPrayerCount; ++i) {
    const char* clock = times + 6 * i;  // "HH:MM " each, "--:--" where the table has none
    out.push_back(clock[0] == '-' ? -1 : std::atoi(clock) * 60 + std::atoi(clock + 3));
  }
  return out;
}

std::string Clock(int minutes) {
  char text[8];
  minutes = ((minutes % 1440) + 1440) % 1440;
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

struct Agreement {
  int values = 0;
  int withinOne = 0;
};

// Every time of the tables of a kind, each no more than two minutes off.
Agreement CompareTables(int kind) {
  Agreement out;
  for (const Table& table : Tables()) {
    if ((table.kind & kind) == 0) continue;
    const Parsed<const Method*> method = FindMethod(table.city.method);
    EXPECT_TRUE(method.value) << method.error;
    if (!method.value) continue;
    for (const Row& row : table.rows) {
      ConventionRequest request;
      request.place = {table.city.latitude, table.city.longitude, 0.0};
      request.year = row.year;
      request.month = row.month;
      request.day = row.day;
      request.method = *method.value;
      request.asr = table.city.asr;
      const ConventionDay day = ConventionDayFor(request);
      const std::vector<int> expected = ExpectedMinutes(row.times);
      for (std::size_t i = 0; i < kPrayerCount; ++i) {
        EXPECT_TRUE(day.minutes[i]) << table.name << " " << kPrayerNames[i];
        if (expected[i] < 0) continue;
        const int local = day.minutes[i].value_or(-9999) + row.utcOffsetMinutes;
        const int difference = std::abs(local - expected[i]);
        EXPECT_LE(difference, 2) << table.name << " " << row.year << "-" << row.month << "-" << row.day << " "
                                 << kPrayerNames[i] << ": " << Clock(local) << " for " << Clock(expected[i]);
        ++out.values;
        out.withinOne += difference <= 1 ? 1 : 0;
      }
    }
  }
  return out;
}

// The authorities' own timetables carry margins of their own (Doha's
// Maghrib a minute or two after sunset in some months, Diyanet's Isha):
// none is more than two minutes from ours.
TEST(PublishedTables, OfficialTimetablesWithinTwoMinutes) {
  const Agreement agreement = CompareTables(kOfficial);
  EXPECT_GT(agreement.values, 0);
}

// Against the peers' published test tables: at least 99% within a minute.
TEST(PublishedTables, PeerTestTablesWithinAMinute) {
  const Agreement agreement = CompareTables(kPeer);
  EXPECT_GE(agreement.withinOne * 100, agreement.values * 99)
      << agreement.withinOne << " of " << agreement.values << " within a minute";
}

}  // namespace
}  // namespace mwq::conventions
