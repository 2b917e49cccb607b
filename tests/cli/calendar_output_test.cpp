// Calendar files from month and year, read back by python3-icalendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "calendar_file/calendar_reader.h"
#include "cli/cli_fixture.h"
#include "prayer_instants/utc_text.h"
#include "records/settings_record.h"
#include "support/rig.h"

namespace mwq {
namespace {

using namespace std::chrono;
using Lines = std::vector<std::string>;

const Lines kMakkah = {"--lat", "21:25N", "--lon", "39:49E", "--ref", "45", "MAKKAH"};
const Lines kTromso = {"--lat", "69.65", "--lon", "18.95", "--ref", "15", "--summer", "yes", "TROMSO"};

Lines With(Lines args, const Lines& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

test::CliResult RunAt(const std::string& command, const Lines& place, const test::TempFolder& folder,
                      const Lines& more) {
  return test::RunCli(With(With({command}, place), With({"--folder", folder.path().string()}, more)));
}

// The CSV's times for the same run: (date, column) -> "HH:MM" or "".
std::map<std::pair<std::string, std::string>, std::string> CsvTimes(const std::string& csv) {
  const Lines lines = test::SplitLines(csv);
  const Lines header = test::CsvCells(lines.at(0));
  std::map<std::pair<std::string, std::string>, std::string> times;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Lines cells = test::CsvCells(lines[i]);
    for (std::size_t c = 0; c < header.size(); ++c) times[{cells[0], header[c]}] = cells[c];
  }
  return times;
}

// "2026-02-18" and "05:35" on a clock `zoneHours` east of UTC, in UTC.
std::string UtcOf(const std::string& date, const std::string& clock, int zoneHours) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  std::sscanf(date.c_str(), "%d-%d-%d", &y, &mo, &d);
  std::sscanf(clock.c_str(), "%d:%d", &h, &mi);
  return UtcText(sys_days{year{y} / mo / d} + hours{h - zoneHours} + minutes{mi});
}

// The CSV column of each event's time under the settings' choices.
const std::map<std::string, std::string> kColumn = {{"Fajr", "fajr"},
                                                    {"Sunrise", "sunrise"},
                                                    {"Zuhr", "zawal"},
                                                    {"Jumu'ah", "zawal"},
                                                    {"Asr", "asr1"},
                                                    {"Maghrib", "maghrib"},
                                                    {"Isha", "isha"},
                                                    {"Fajr (1/7 night)", "fajr_1_7"},
                                                    {"Isha (1/7 night)", "isha_1_7"}};

// Each event at the time the CSV gives for its day and prayer, and one event
// per time the CSV has in the columns that the events take.
void ExpectEventsAreTheTimes(const test::ReadCalendar& read, const std::string& csv, int zoneHours,
                             const std::set<std::string>& columns) {
  const auto times = CsvTimes(csv);
  std::size_t present = 0;
  for (const auto& [key, cell] : times) present += columns.count(key.second) && !cell.empty() ? 1 : 0;
  EXPECT_EQ(read.events.size(), present);
  for (const test::ReadEvent& e : read.events) {
    SCOPED_TRACE(e.uid);
    ASSERT_EQ(kColumn.count(e.summary), 1u) << e.summary;
    // The UID starts with the local date: 20260218-...
    const std::string date = e.uid.substr(0, 4) + "-" + e.uid.substr(4, 2) + "-" + e.uid.substr(6, 2);
    const std::string& clock = times.at({date, kColumn.at(e.summary)});
    ASSERT_FALSE(clock.empty());
    EXPECT_EQ(e.startUtc, UtcOf(date, clock, zoneHours));
    EXPECT_EQ(e.transp, e.summary == "Sunrise" ? "TRANSPARENT" : "-");
  }
}

TEST(CliCalendarFileTest, AMonthReadBackByARealReader) {
  test::TempFolder folder;
  const Lines month = {"--month", "2026-02"};
  const test::CliResult ics = RunAt("month", kMakkah, folder, With(month, {"--format", "ics"}));
  ASSERT_EQ(ics.status, 0) << ics.err;
  const test::ReadCalendar read = test::ReadWithIcalendar(ics.out);
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.events.size(), 28u * 6u) << "Fajr, Sunrise, Zuhr, Asr, Maghrib and Isha each day";
  const test::CliResult csv = RunAt("month", kMakkah, folder, With(month, {"--format", "csv"}));
  ExpectEventsAreTheTimes(read, csv.out, 3, {"fajr", "sunrise", "zawal", "asr1", "maghrib", "isha"});

  // The same UIDs on a second run, each once.
  const test::ReadCalendar again =
      test::ReadWithIcalendar(RunAt("month", kMakkah, folder, With(month, {"--format", "ics"})).out);
  std::set<std::string> uids;
  ASSERT_EQ(again.events.size(), read.events.size());
  for (std::size_t i = 0; i < read.events.size(); ++i) {
    EXPECT_EQ(again.events[i].uid, read.events[i].uid);
    uids.insert(read.events[i].uid);
  }
  EXPECT_EQ(uids.size(), read.events.size());
  EXPECT_EQ(read.events.front().location, "MAKKAH");

  // RFC 5545: CR LF after every line, none longer than 75 octets.
  std::size_t start = 0;
  for (std::size_t end; (end = ics.out.find('\n', start)) != std::string::npos; start = end + 1) {
    ASSERT_GT(end, start);
    EXPECT_EQ(ics.out[end - 1], '\r');
    EXPECT_LE(end - 1 - start, 75u);
  }
  EXPECT_EQ(start, ics.out.size()) << "the last line ends too";
}

// Every column through the settings: both Fajr and both Isha, Asr by two
// shadows; and a reminder before each.
TEST(CliCalendarFileTest, TheSettingsColumnsAndAnAlarm) {
  test::TempFolder folder;
  Settings s;
  s.fajrChoice = 3;
  s.asrChoice = 2;
  s.ishaChoice = 3;
  const SettingsRecord record = EncodeSettingsRecord(s, 1994);
  test::WriteFile(folder.path() / "DEFAULT3.MWQ", std::string(record.begin(), record.end()));
  const Lines month = {"--month", "2026-03"};
  const test::CliResult ics =
      RunAt("month", kMakkah, folder, With(month, {"--format", "ics", "--alarm", "15"}));
  ASSERT_EQ(ics.status, 0) << ics.err;
  const test::ReadCalendar read = test::ReadWithIcalendar(ics.out);
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.events.size(), 31u * 8u);
  for (const test::ReadEvent& e : read.events) EXPECT_EQ(e.alarmMinutes, "15") << e.uid;
  // Asr is the two-shadow time here.
  auto column = kColumn;
  const test::CliResult csv = RunAt("month", kMakkah, folder, With(month, {"--format", "csv"}));
  const auto times = CsvTimes(csv.out);
  for (const test::ReadEvent& e : read.events) {
    if (e.summary != "Asr") continue;
    const std::string date = e.uid.substr(0, 4) + "-" + e.uid.substr(4, 2) + "-" + e.uid.substr(6, 2);
    EXPECT_EQ(e.startUtc, UtcOf(date, times.at({date, "asr2"}), 3));
  }
}

// A polar month: the days without a sunrise, a Fajr or an Isha give no event
// for it; the summer hour is taken off for UTC.
TEST(CliCalendarFileTest, APolarMonthsGaps) {
  test::TempFolder folder;
  const Lines month = {"--month", "2024-06"};
  const test::ReadCalendar read =
      test::ReadWithIcalendar(RunAt("month", kTromso, folder, With(month, {"--format", "ics"})).out);
  ASSERT_EQ(read.status, 0);
  const test::CliResult csv = RunAt("month", kTromso, folder, With(month, {"--format", "csv"}));
  ExpectEventsAreTheTimes(read, csv.out, 2, {"fajr", "sunrise", "zawal", "asr1", "maghrib", "isha"});
  int sunrises = 0;
  for (const test::ReadEvent& e : read.events) sunrises += e.summary == "Sunrise";
  EXPECT_EQ(sunrises, 0) << "the midnight sun all month";
  EXPECT_GE(read.events.size(), 60u) << "Zuhr and Asr every day";
}

// The night's times asked for: each one event a day at the instant the JSON
// gives (its "_at" with the offset), free, with a UID of its own; a name that
// is none of them, or the option without a calendar, is refused.
TEST(CliCalendarFileTest, TheNightsTimesAsEvents) {
  test::TempFolder folder;
  const Lines month = {"--month", "2026-02", "--method", "umm-al-qura"};
  const test::CliResult ics =
      RunAt("month", kMakkah, folder, With(month, {"--format", "ics", "--extra-events", "imsak,last-third"}));
  ASSERT_EQ(ics.status, 0) << ics.err;
  const test::ReadCalendar read = test::ReadWithIcalendar(ics.out);
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.events.size(), 28u * 8u) << "six prayers, Imsak and the last third each day";
  const test::CliResult json = RunAt("month", kMakkah, folder, With(month, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json days = nlohmann::json::parse(json.out)["days"];
  // "2026-02-18T01:45+03:00" in UTC.
  const auto utcOf = [](const std::string& at) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, oh = 0, om = 0;
    std::sscanf(at.c_str(), "%d-%d-%dT%d:%d%d:%d", &y, &mo, &d, &h, &mi, &oh, &om);
    const minutes offset = hours{oh} + minutes{oh < 0 ? -om : om};
    return UtcText(sys_days{year{y} / mo / d} + hours{h} + minutes{mi} - offset);
  };
  std::map<std::string, std::string> wanted;  // UID's date and key -> UTC
  for (const nlohmann::json& day : days) {
    std::string date = day["date"];
    date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
    wanted[date + "-imsak"] = utcOf(day["imsak_at"]);
    wanted[date + "-lastthird"] = utcOf(day["last_third_at"]);
  }
  std::size_t night = 0;
  for (const test::ReadEvent& e : read.events) {
    if (e.summary != "Imsak" && e.summary != "Last third of the night") continue;
    SCOPED_TRACE(e.uid);
    ++night;
    const std::string key = e.uid.substr(0, e.uid.find('-', 9));
    ASSERT_EQ(wanted.count(key), 1u);
    EXPECT_EQ(e.startUtc, wanted[key]);
    EXPECT_EQ(e.transp, "TRANSPARENT");
  }
  EXPECT_EQ(night, 28u * 2u);

  for (const Lines& bad :
       {Lines{"--format", "ics", "--extra-events", "dawn"}, Lines{"--extra-events", "all"}}) {
    const test::CliResult r = RunAt("month", kMakkah, folder, With(month, bad));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--extra-events"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(CliCalendarFileTest, AYearToAFileReplacedWhole) {
  test::TempFolder folder, elsewhere;
  const std::string file = (elsewhere.path() / "makkah.ics").string();
  test::WriteFile(file, "old calendar");
  const auto before = test::FolderSnapshot(folder.path());
  const test::CliResult r =
      RunAt("year", kMakkah, folder, {"--year", "2026", "--format", "ics", "--output", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "") << "the file, not standard output";
  const std::string written = test::ReadFileOrEmpty(file);
  std::size_t events = 0;
  for (std::size_t at = 0; (at = written.find("BEGIN:VEVENT\r\n", at)) != std::string::npos; ++at) ++events;
  EXPECT_EQ(events, 365u * 6u);
  EXPECT_EQ(test::FolderSnapshot(folder.path()), before);
  EXPECT_EQ(test::FolderSnapshot(elsewhere.path()).size(), 1u) << "no temporary file left beside it";

  // A refused run leaves the file as it was; one that cannot write says so.
  const test::CliResult refused = RunAt(
      "year", kMakkah, folder, {"--year", "2026", "--format", "ics", "--alarm", "-5", "--output", file});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(test::ReadFileOrEmpty(file), written);
  const test::CliResult nowhere =
      RunAt("month", kMakkah, folder,
            {"--format", "ics", "--output", (elsewhere.path() / "missing" / "x.ics").string()});
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_NE(nowhere.err.find("could not be written"), std::string::npos) << nowhere.err;
  EXPECT_EQ(nowhere.out, "");
}

}  // namespace
}  // namespace mwq
