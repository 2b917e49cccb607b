// The values every output takes from one day: the date line, the Asr school
// through every format, and the smaller options of the same path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono;

// A working folder without an atlas or settings, with the real gazetteer.
struct WorldFolder {
  test::TempFolder folder;
  WorldFolder() { test::LinkGazetteer(folder.path(), test::RealGazetteer()); }
  test::CliResult Run(std::vector<std::string> args) const {
    args.insert(args.end(), {"--folder", folder.path().string(), "-q"});
    return test::RunCli(args);
  }
};

const WorldFolder& World() {
  static const WorldFolder f;
  return f;
}

// "2027-04-03T06:14+13:45": the local date, and the instant.
struct LocalTime {
  std::string date;
  sys_seconds utc;
  seconds offset;
};
LocalTime ParseLocal(const std::string& text) {
  const int y = std::stoi(text.substr(0, 4));
  const unsigned mo = static_cast<unsigned>(std::stoi(text.substr(5, 2)));
  const unsigned d = static_cast<unsigned>(std::stoi(text.substr(8, 2)));
  const int h = std::stoi(text.substr(11, 2)), mi = std::stoi(text.substr(14, 2));
  const int sign = text[16] == '-' ? -1 : 1;
  const seconds offset =
      sign * (hours(std::stoi(text.substr(17, 2))) + minutes(std::stoi(text.substr(20, 2))));
  const sys_seconds local = sys_days{year{y} / month{mo} / day{d}} + hours(h) + minutes(mi);
  return {text.substr(0, 10), local - offset, offset};
}

// East of the date line a clock runs 12 to 14 hours ahead of its sun: the
// times under date D must still be D's, on the place's clock.
TEST(DateLineTest, EveryTimeOfARowFallsOnItsDateAndZawalIsTheSunsTransit) {
  struct Case {
    double lat, lon;
    const char* zone;
    const char* month;  // the eves of Chatham's changes are in April and September
  };
  const Case kCases[] = {
      {-43.95, -176.56, "Pacific/Chatham", "2027-04"},  {-43.95, -176.56, "Pacific/Chatham", "2027-09"},
      {-13.83, -171.76, "Pacific/Apia", "2027-06"},     {1.87, -157.43, "Pacific/Kiritimati", "2027-01"},
      {-21.14, -175.2, "Pacific/Tongatapu", "2027-11"},
  };
  for (const char* method : {"classic", "mwl"}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.zone) + " " + c.month + " " + method);
      const test::CliResult r =
          World().Run({"month", "--lat", std::to_string(c.lat), "--lon", std::to_string(c.lon), "--tz",
                       c.zone, "--month", c.month, "--method", method, "-f", "json"});
      ASSERT_EQ(r.status, 0) << r.err;
      const json rows = json::parse(r.out)["days"];
      ASSERT_GE(rows.size(), 28u);
      for (const json& row : rows) {
        const std::string date = row["date"];
        for (const char* key : {"fajr_at", "sunrise_at", "zawal_at", "asr1_at", "maghrib_at", "isha_at"}) {
          ASSERT_TRUE(row[key].is_string()) << date << " " << key;
          EXPECT_EQ(ParseLocal(row[key]).date, date) << key << " " << row[key];
        }
        // The sun crosses the meridian at 12:00 UTC less the longitude's hours,
        // give or take the equation of time (under 17 minutes).
        const LocalTime zawal = ParseLocal(row["zawal_at"]);
        const double utcHours =
            duration<double, std::ratio<3600>>(zawal.utc - floor<days>(zawal.utc)).count();
        double fromMean = std::fmod(utcHours + c.lon / 15.0 - 12.0 + 48.0, 24.0);
        if (fromMean > 12.0) fromMean -= 24.0;
        EXPECT_LT(std::fabs(fromMean) * 60.0, 17.5) << date;
      }
    }
  }
}

// Chatham's Fajr of 3 April 2027 on its summer clock, the eve of its change.
TEST(DateLineTest, ChathamOnTheEveOfItsChange) {
  const test::CliResult r =
      World().Run({"day", "--lat", "-43.95", "--lon", "-176.56", "--tz", "Pacific/Chatham", "--method", "mwl",
                   "-d", "2027-04-03", "-f", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json day = json::parse(r.out)["days"][0];
  EXPECT_EQ(day["date"], "2027-04-03");
  EXPECT_EQ(day["fajr_at"], "2027-04-03T06:14+13:45");
}

TEST(DateLineTest, ACalendarYearEastOfTheLineBeginsOnItsFirstDay) {
  const test::CliResult r = World().Run({"year", "Apia", "--year", "2027", "-f", "ics"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("DTSTART;TZID=Pacific/Apia:20270101T"), std::string::npos);
  EXPECT_EQ(r.out.find("DTSTART;TZID=Pacific/Apia:2026"), std::string::npos);
}

// The Hanafi Asr of Karachi on 10 January 2027 in every output alike.
TEST(AsrSchoolTest, HanafiReachesCsvJsonCalendarAndNext) {
  const std::vector<std::string> place = {"Karachi", "--method", "karachi", "--asr", "hanafi"};
  auto run = [&](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), place.begin(), place.end());
    head.insert(head.end(), tail.begin(), tail.end());
    const test::CliResult r = World().Run(head);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const std::string csv = run({"day"}, {"-d", "2027-01-10", "-f", "csv"});
  const auto header = test::CsvCells(test::SplitLines(csv).at(0));
  const auto cells = test::CsvCells(test::SplitLines(csv).at(1));
  const auto asrAt = std::find(header.begin(), header.end(), "asr") - header.begin();
  const std::string asr = cells.at(static_cast<std::size_t>(asrAt));
  EXPECT_EQ(asr, cells.at(static_cast<std::size_t>(std::find(header.begin(), header.end(), "asr2") -
                                                   header.begin())));

  const json day = json::parse(run({"day"}, {"-d", "2027-01-10", "-f", "json"}))["days"][0];
  EXPECT_EQ(day["asr"], asr);

  const std::string ics = run({"month"}, {"--month", "2027-01", "-f", "ics"});
  const std::string stamp =
      "DTSTART;TZID=Asia/Karachi:20270110T" + asr.substr(0, 2) + asr.substr(3, 2) + "00";
  const std::size_t at = ics.find(stamp);
  ASSERT_NE(at, std::string::npos) << stamp;
  EXPECT_EQ(ics.substr(ics.find("SUMMARY:", at), 12), "SUMMARY:Asr\r");

  const json next = json::parse(run({"next"}, {"--now", "2027-01-10T15:00", "-f", "json"}));
  EXPECT_EQ(next["prayer"], "Asr");
  EXPECT_EQ(next["time"], asr);
}

TEST(SmallPathsTest, DayWithHijriAddsTheDateUnderTheHeading) {
  const test::CliResult plain = World().Run({"day", "London", "-d", "2027-01-10"});
  const test::CliResult hijri = World().Run({"day", "London", "-d", "2027-01-10", "--hijri", "civil"});
  ASSERT_EQ(hijri.status, 0) << hijri.err;
  const auto lines = test::SplitLines(hijri.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1].rfind("Start of prayer times at London", 0), 0u);
  EXPECT_EQ(lines[2], "Hijri date: 1 Shaban 1448");
  // Nothing else changes.
  std::vector<std::string> rest = lines;
  rest.erase(rest.begin() + 2);
  EXPECT_EQ(rest, test::SplitLines(plain.out));
}

TEST(SmallPathsTest, TownSearchTakesTheFormatAndQuietSilencesItsNotice) {
  const test::CliResult text = World().Run({"towns", "--search", "spring"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "") << "-q leaves no notice";

  const test::CliResult j = World().Run({"towns", "--search", "spring", "-f", "json"});
  ASSERT_EQ(j.status, 0) << j.err;
  const json towns = json::parse(j.out)["towns"];
  ASSERT_FALSE(towns.empty());
  EXPECT_EQ(towns[0]["source"], "gazetteer");
  EXPECT_EQ(towns[0]["name"], "Spring");
  EXPECT_EQ(towns[0]["zone"], "America/Chicago");

  const test::CliResult c = World().Run({"towns", "--search", "greenw", "-f", "csv"});
  ASSERT_EQ(c.status, 0) << c.err;
  const auto rows = test::SplitLines(c.out);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(
      rows[0],
      "source,name,country,latitude,longitude,ref_longitude,height_m,summer_time,region,zone,population");
  const auto atlas = test::CsvCells(rows[1]);
  EXPECT_EQ(atlas.at(0), "atlas");
  EXPECT_EQ(atlas.at(1), "GREENWICH");
  EXPECT_EQ(atlas.size(), 11u);
  EXPECT_EQ(test::CsvCells(rows[2]).at(0), "gazetteer");
}

TEST(SmallPathsTest, ShortFormatOptionEverywhere) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"next", "London", "--now", "2027-01-10T12:00", "-f", "json"},
                                             {"qibla", "London", "-f", "json"},
                                             {"towns", "-f", "json"}}) {
    const test::CliResult r = World().Run(args);
    EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
    EXPECT_TRUE(json::accept(r.out)) << args[0];
  }
  const test::CliResult methods = test::RunCli({"methods", "-f", "json"});
  EXPECT_EQ(methods.status, 0) << methods.err;
  EXPECT_TRUE(json::accept(methods.out));
}

// Imsak before Fajr, and the night from Maghrib to the next day's Fajr cut
// in halves and thirds to the nearest minute, worked out here from the
// times the same output gives.
TEST(NightTest, ImsakAndTheNightsPartsFromTheDaysOwnTimes) {
  for (const std::vector<std::string>& extra :
       std::vector<std::vector<std::string>>{{}, {"--method", "mwl", "--imsak", "15"}}) {
    std::vector<std::string> args = {"month", "London", "--month", "2027-01", "-f", "json"};
    args.insert(args.end(), extra.begin(), extra.end());
    const test::CliResult r = World().Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const json days = json::parse(r.out)["days"];
    const int imsakMinutes = extra.empty() ? 10 : 15;
    for (std::size_t i = 0; i + 1 < days.size(); ++i) {
      const json& day = days[i];
      SCOPED_TRACE(day["date"].get<std::string>());
      const LocalTime fajr = ParseLocal(day["fajr_at"]), imsak = ParseLocal(day["imsak_at"]);
      EXPECT_EQ(fajr.utc - imsak.utc, minutes{imsakMinutes});
      const LocalTime maghrib = ParseLocal(day["maghrib_at"]), dawn = ParseLocal(days[i + 1]["fajr_at"]);
      const double night = duration<double>(dawn.utc - maghrib.utc).count();
      const auto nearest = [&](double part) {
        return maghrib.utc + minutes{static_cast<long>(std::floor(part / 60.0 + 0.5))};
      };
      EXPECT_EQ(ParseLocal(day["middle_of_night_at"]).utc, nearest(night / 2));
      EXPECT_EQ(ParseLocal(day["last_third_at"]).utc, nearest(night * 2 / 3));
    }
  }
}

// The year's last night ends at the next year's first Fajr, with the
// method's and the user's Fajr minutes in it.
TEST(NightTest, TheLastNightOfTheRangeEndsAtTheNextDaysFajr) {
  const std::vector<std::string> method = {"--method", "mwl", "--adjust", "fajr=+6"};
  auto day = [&](const char* date) {
    std::vector<std::string> args = {"day", "London", "-d", date, "-f", "json"};
    args.insert(args.end(), method.begin(), method.end());
    const test::CliResult r = World().Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out)["days"][0];
  };
  const json last = day("2027-12-31"), first = day("2028-01-01");
  const LocalTime maghrib = ParseLocal(last["maghrib_at"]), dawn = ParseLocal(first["fajr_at"]);
  const auto night = dawn.utc - maghrib.utc;
  EXPECT_EQ(ParseLocal(last["middle_of_night_at"]).utc,
            maghrib.utc + floor<minutes>(night / 2 + seconds{30}));
}

// A day of the month copy is marked "+" exactly where the same method without
// the polar rule lacks one of its times (an empty cell of its CSV), and the
// notes say where the times came from; a month with none has neither.
TEST(PolarMarkTest, TheMonthCopyMarksTheDaysARuleStoodIn) {
  struct Case {
    std::string town, month, rule, note;
  };
  const Case cases[] = {
      {"Tromso", "2027-06", "nearest-day", "+ : times the day lacks are the nearest day's that has them."},
      {"Tromso", "2027-12", "nearest-latitude=48.5",
       "+ : times the day lacks are those of 48.5 N on the same longitude."},
      {"Tromso", "2027-09", "nearest-day", "+ : times the day lacks are the nearest day's that has them."},
      {"London", "2027-06", "nearest-day", "+ : times the day lacks are the nearest day's that has them."},
      {"Cairo", "2027-06", "nearest-day", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.town + " " + c.month + " " + c.rule);
    const test::CliResult text = World().Run(
        {"month", c.town, "--month", c.month, "--method", "mwl", "--high-latitude", c.rule, "-q"});
    const test::CliResult bare = World().Run({"month", c.town, "--month", c.month, "--method", "mwl",
                                              "--high-latitude", "none", "-f", "csv", "-q"});
    ASSERT_EQ(text.status, 0) << text.err;
    ASSERT_EQ(bare.status, 0) << bare.err;
    // Day d lacks a time without the rule: one of the nine time cells empty.
    std::vector<bool> lacks;
    std::istringstream rows(bare.out);
    std::string row;
    std::getline(rows, row);
    while (std::getline(rows, row)) {
      std::vector<std::string> cells;
      std::istringstream fields(row);
      for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
      bool missing = false;
      for (std::size_t i = 3; i < 10; ++i) missing = missing || cells[i].empty();  // fajr .. isha
      lacks.push_back(missing);
    }
    std::vector<bool> marked;
    std::istringstream lines(text.out);
    for (std::string line; std::getline(lines, line);) {
      // "      1*+  Tue   1:23 ...": the margin, the day, the summer mark, the rule's.
      if (line.size() < 10 || !std::isdigit(static_cast<unsigned char>(line[6]))) continue;
      marked.push_back(line[8] == '+');
      EXPECT_TRUE(line[8] == '+' || line[8] == ' ') << line;
    }
    EXPECT_EQ(marked, lacks);
    const bool noted = text.out.find("     " + c.note + "\n") != std::string::npos;
    EXPECT_EQ(noted && !c.note.empty(), std::find(lacks.begin(), lacks.end(), true) != lacks.end());
    EXPECT_EQ(text.out.find("+ :") != std::string::npos, !c.note.empty()) << text.out;
  }
  // The day copy says it under the place.
  const test::CliResult day = World().Run(
      {"day", "Tromso", "--date", "2027-06-21", "--method", "mwl", "--high-latitude", "nearest-day", "-q"});
  EXPECT_NE(
      day.out.find("\nOne Hour Added for Summer Time\nTimes the day lacks are the nearest day's that has "
                   "them\n===="),
      std::string::npos)
      << day.out;
}

// Zuhr on a Friday is Jumu'ah by name; its class stays zuhr for styles.
TEST(NightTest, FridaysZuhrIsJumuah) {
  const test::CliResult r = World().Run({"next", "London", "--now", "2027-01-08T10:00", "-f", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json next = json::parse(r.out);
  EXPECT_EQ(next["prayer"], "Jumu'ah");
  EXPECT_EQ(next["class"], "zuhr");
  const test::CliResult thursday = World().Run({"next", "London", "--now", "2027-01-07T10:00"});
  EXPECT_EQ(thursday.out.rfind("Zuhr ", 0), 0u) << thursday.out;
}

// --method auto takes the method of the place's country, its Asr too
// unless one is asked, and says why.
TEST(AutoMethodTest, TheCountrysOwnMethod) {
  struct Case {
    std::vector<std::string> place;
    const char* method;
    const char* asr;
  } const kCases[] = {
      {{"Karachi"}, "karachi", "hanafi"},
      {{"Karachi", "--asr", "standard"}, "karachi", "standard"},
      {{"Mecca"}, "umm-al-qura", "standard"},
      {{"Istanbul"}, "turkey", "standard"},
      {{"--lat", "39.93", "--lon", "32.85"}, "turkey", "standard"},  // Ankara by position: the nearest town's
      {{"London"}, "mwl", "standard"},                               // no authority of its own here
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.place.front());
    std::vector<std::string> args = {"day"};
    args.insert(args.end(), c.place.begin(), c.place.end());
    args.insert(args.end(), {"-d", "2027-01-10", "--method", "auto", "-f", "json"});
    const test::CliResult r = World().Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const json settings = json::parse(r.out)["settings"];
    EXPECT_EQ(settings["method"], c.method);
    EXPECT_EQ(settings["asr"], c.asr);
    EXPECT_TRUE(settings["method_reason"].is_string());
  }
}

TEST(AutoMethodTest, TheFullScreenSessionKeepsOneMethod) {
  const test::CliResult r = test::RunCli({"--method", "auto"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--method auto is for the subcommands"), std::string::npos) << r.err;
  EXPECT_FALSE(r.fullScreen.has_value());
}

// A gazetteer town keeps its own spelling in the UTF-8 outputs.
TEST(SmallPathsTest, NamesAsTheGazetteerSpellsThem) {
  const test::CliResult j = World().Run({"day", "Izmir", "-d", "2027-01-10", "-f", "json"});
  ASSERT_EQ(j.status, 0) << j.err;
  EXPECT_EQ(json::parse(j.out)["place"]["name"], "\u0130zmir");
  const test::CliResult c = World().Run({"day", "lodz", "-d", "2027-01-10", "-f", "csv"});
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_NE(c.out.find(",\u0141\u00f3d\u017a,"), std::string::npos) << c.out.substr(0, 400);
  const test::CliResult ics = World().Run({"month", "Izmir", "--month", "2027-01", "-f", "ics"});
  ASSERT_EQ(ics.status, 0) << ics.err;
  EXPECT_NE(ics.out.find("LOCATION:\u0130zmir\r\n"), std::string::npos);
}

// The JSON names the rule as it was typed, the polar rules too.
TEST(SmallPathsTest, TheHighLatitudeRuleIsNamedAsTyped) {
  for (const char* rule : {"nearest-day", "nearest-latitude=48.5", "nearest-latitude", "seventh-of-night"}) {
    const test::CliResult r =
        World().Run({"day", "--lat", "69.65", "--lon", "18.96", "--tz", "Europe/Oslo", "--method", "mwl",
                     "--high-latitude", rule, "-d", "2027-06-21", "-f", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["settings"]["high_latitude"], rule);
  }
}

// A local --now in a repeated hour is its earlier occurrence, in a skipped
// hour it takes the offset before the change: the offsets python's zoneinfo
// gives with fold=0, the same rule east of Greenwich and west.
TEST(NowOnTheClockTest, RepeatedAndSkippedHoursOneRule) {
  struct Case {
    const char *zone, *lat, *lon, *local, *offset;
  };
  const Case kCases[] = {
      {"Europe/London", "51.5", "-0.12", "2026-10-25T01:30", "+01:00"},        // repeated
      {"Europe/London", "51.5", "-0.12", "2026-03-29T01:30", "+00:00"},        // skipped
      {"Asia/Beirut", "33.89", "35.5", "2026-10-24T23:30", "+03:00"},          // repeated
      {"Asia/Beirut", "33.89", "35.5", "2026-03-29T00:30", "+02:00"},          // skipped
      {"America/Santiago", "-33.45", "-70.67", "2026-04-04T23:30", "-03:00"},  // repeated
      {"America/Santiago", "-33.45", "-70.67", "2026-09-06T00:30", "-04:00"},  // skipped
      {"America/Havana", "23.13", "-82.38", "2026-11-01T00:30", "-04:00"},     // repeated
      {"America/Havana", "23.13", "-82.38", "2026-03-08T00:30", "-05:00"},     // skipped
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.local);
    auto next = [&](const std::string& now) {
      const test::CliResult r =
          World().Run({"next", "--lat", c.lat, "--lon", c.lon, "--tz", c.zone, "--now", now, "-f", "json"});
      EXPECT_EQ(r.status, 0) << r.err;
      return r.status == 0 ? json::parse(r.out) : json();
    };
    const json local = next(c.local);
    const json explicitly = next(std::string(c.local) + c.offset);
    EXPECT_EQ(local["instant"], explicitly["instant"]);
    EXPECT_EQ(local["minutes_left"], explicitly["minutes_left"]);
  }
}

}  // namespace
}  // namespace mwq
