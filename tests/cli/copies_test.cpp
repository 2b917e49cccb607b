// The subcommands' copies against the files the full-screen program saves,
// and the machine formats against those copies.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "records/settings_record.h"
#include "report/report_fixture.h"
#include "support/rig.h"
#include "timetable/menu_runs.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct PlaceCase {
  const char* label;
  const char* name;
  double latitude, longitude, refLongitude;
  std::int16_t height, summerTime;
  std::int16_t month, year;
  bool allColumns;  // every column of the timetable, through a settings file
};

// Northern and southern summer time, a polar day with no sunrise, the first
// and the last year the program takes.
const PlaceCase kPlaces[] = {
    {"london summer", "LONDON", 51.5, -0.1167, 0.0, 20, 1, 6, 2024, false},
    {"sydney summer", "SYDNEY", -33.8667, 151.2, 150.0, 40, 1, 1, 2025, true},
    {"tromso polar day", "TROMSO", 69.65, 18.95, 15.0, 10, 1, 6, 2024, true},
    {"greenwich 1900", "GREENWICH", 51.5333, 0.0, 0.0, 110, 0, 1, 1900, false},
    {"makkah 2300", "MAKKAH", 21.4167, 39.8167, 45.0, 277, 0, 12, 2300, true},
};

// Both columns of every prayer, and the southern summer rules: first Sunday
// of October to first Sunday of April.
Settings AllColumnsSettings() {
  Settings s;
  s.fajrChoice = 3;
  s.asrChoice = 3;
  s.ishaChoice = 3;
  s.fajrAngle = 15.0;
  s.ishaAngle = 17.5;
  s.summerStartMonth = 10;
  s.summerStartWhich = 1;
  s.summerEndMonth = 4;
  s.summerEndWhich = 1;
  return s;
}

void SetPlace(Program& p, const PlaceCase& c) {
  p.Place.name = c.name;
  p.Place.latitude = c.latitude;
  p.Place.longitude = c.longitude;
  p.Place.refLongitude = c.refLongitude;
  p.Place.height = c.height;
  p.Place.summerTime = c.summerTime;
}

std::string MonthArg(const PlaceCase& c) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", c.year, c.month);
  return text;
}

// The full-screen program's month saved to disk ('D', no custom line): the
// one file the run added beside the atlas and the settings.
std::string SavedMonth(test::Rig& rig, const PlaceCase& c) {
  SetPlace(rig.program, c);
  if (c.allColumns) {
    rig.program.Settings = AllColumnsSettings();
    const SettingsRecord r = EncodeSettingsRecord(rig.program.Settings, 1994);
    test::WriteFile(rig.program.FilePath("DEFAULT3.MWQ"), std::string(r.begin(), r.end()));
  }
  rig.keys.Type("DN");
  EXPECT_GT(test::ReportMonth(rig.program, c.month, c.year), 27);
  for (const auto& entry : fs::directory_iterator(rig.folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name != "DATA.MWQ" && name != "DEFAULT3.MWQ") return test::ReadFileOrEmpty(entry.path());
  }
  ADD_FAILURE() << "the full-screen program saved nothing";
  return {};
}

// The text copy's rows and heading, as "Fajr/7" -> the cell of each day.
std::vector<std::map<std::string, std::string>> TextCells(const std::string& copy) {
  const Lines lines = test::SplitLines(copy);
  Lines heading;
  std::vector<std::map<std::string, std::string>> days;
  for (const std::string& line : lines) {
    const Lines words = test::Words(line);
    if (!words.empty() && words[0] == "Date") heading.assign(words.begin() + 2, words.end());
    if (heading.empty() || words.size() != heading.size() + 2) continue;
    const std::string& day = words[0];
    if (day.find_first_not_of("0123456789*") != std::string::npos) continue;
    std::map<std::string, std::string> row;
    row["day"] = day;
    for (std::size_t i = 0; i < heading.size(); ++i) row[heading[i]] = words[i + 2];
    days.push_back(row);
  }
  return days;
}

// The copy's column names for the machine formats' time names.
const std::map<std::string, std::string> kColumnOf = {
    {"fajr", "Fajr"},   {"sunrise", "Sunrise"}, {"zawal", "Zawal"},
    {"asr1", "Asr[1]"}, {"asr2", "Asr[2]"},     {"maghrib", "Maghrib"},
    {"isha", "Isha"},   {"fajr_1_7", "Fajr/7"}, {"isha_1_7", "Isha/7"}};

// "6:02" in the copy is "06:02" in CSV and JSON; "??" is no time.
std::string AsMachineTime(const std::string& cell) {
  if (cell == "??") return "";
  return cell.size() == 4 ? "0" + cell : cell;
}

TEST(CliCopiesTest, MonthTextIsTheSavedFileByteForByte) {
  for (const PlaceCase& c : kPlaces) {
    SCOPED_TRACE(c.label);
    test::Rig rig;
    const std::string saved = SavedMonth(rig, c);
    ASSERT_FALSE(saved.empty());
    const auto before = test::FolderSnapshot(rig.folder.path());
    const std::string folder = rig.folder.path().string();
    const test::CliResult crlf =
        test::RunCli({"month", c.name, "--month", MonthArg(c), "--folder", folder, "--crlf"});
    ASSERT_EQ(crlf.status, 0) << crlf.err;
    EXPECT_EQ(crlf.out, saved);
    const test::CliResult lf = test::RunCli({"month", c.name, "--month", MonthArg(c), "--folder", folder});
    EXPECT_EQ(lf.out, test::WithoutCr(saved));
    EXPECT_EQ(lf.out.find('\r'), std::string::npos);
    EXPECT_EQ(test::FolderSnapshot(rig.folder.path()), before);
  }
}

TEST(CliCopiesTest, CsvAndJsonHoldTheTimesOfTheTextCopy) {
  for (const PlaceCase& c : kPlaces) {
    SCOPED_TRACE(c.label);
    test::Rig rig;
    const std::string saved = SavedMonth(rig, c);
    const auto text = TextCells(saved);
    ASSERT_GE(text.size(), 28u);
    const std::string folder = rig.folder.path().string();
    const test::CliResult csv =
        test::RunCli({"month", c.name, "--month", MonthArg(c), "--folder", folder, "--format", "csv"});
    const test::CliResult json =
        test::RunCli({"month", c.name, "--month", MonthArg(c), "--folder", folder, "--format", "json"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(json.status, 0) << json.err;
    const Lines rows = test::SplitLines(csv.out);
    ASSERT_EQ(rows.size(), text.size() + 1);
    const Lines header = test::CsvCells(rows[0]);
    const nlohmann::json doc = nlohmann::json::parse(json.out);
    ASSERT_EQ(doc["days"].size(), text.size());
    EXPECT_EQ(doc["place"]["name"], c.name);
    int summerDays = 0;
    for (std::size_t d = 0; d < text.size(); ++d) {
      const Lines cells = test::CsvCells(rows[d + 1]);
      ASSERT_EQ(cells.size(), header.size());
      std::map<std::string, std::string> csvRow;
      for (std::size_t i = 0; i < header.size(); ++i) csvRow[header[i]] = cells[i];
      const nlohmann::json& day = doc["days"][d];
      const bool starred = text[d].at("day").back() == '*';
      EXPECT_EQ(csvRow["summer_hour"], starred ? "1" : "0") << "day " << d + 1;
      EXPECT_EQ(day["summer_hour"], starred);
      summerDays += starred;
      for (const auto& [name, column] : kColumnOf) {
        const auto shown = text[d].find(column);
        if (shown == text[d].end()) continue;  // a column the settings leave out
        const std::string expected = AsMachineTime(shown->second);
        EXPECT_EQ(csvRow[name], expected) << name << " day " << d + 1;
        if (expected.empty()) {
          EXPECT_TRUE(day[name].is_null()) << name << " day " << d + 1;
        } else {
          EXPECT_EQ(day[name], expected) << name << " day " << d + 1;
        }
      }
    }
    // Summer time shows where the cases have it: June in London, January in Sydney.
    if (c.summerTime == 1 && c.latitude < 60) {
      EXPECT_EQ(summerDays, static_cast<int>(text.size()));
    }
  }
}

TEST(CliCopiesTest, DayTextIsTheSavedDayReport) {
  test::Rig rig;
  SetPlace(rig.program, kPlaces[0]);
  rig.keys.Type("D");
  test::ReportOneDay(rig.program, 21, 6, 2024);
  std::string saved;
  for (const auto& entry : fs::directory_iterator(rig.folder.path())) {
    if (entry.path().filename() != "DATA.MWQ") saved = test::ReadFileOrEmpty(entry.path());
  }
  ASSERT_NE(saved.find("One Hour Added for Summer Time"), std::string::npos);
  const test::CliResult r = test::RunCli(
      {"day", "london", "--date", "2024-06-21", "--folder", rig.folder.path().string(), "--crlf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, saved);
}

TEST(CliCopiesTest, YearHasEveryDayAndItsNullsAreTheCopiesQuestionMarks) {
  const struct {
    const char* year;
    std::size_t days;
  } kYears[] = {{"1900", 365}, {"2024", 366}, {"2300", 365}};
  test::Rig rig;
  SetPlace(rig.program, kPlaces[2]);  // Tromso: polar days and nights
  rig.program.Settings = AllColumnsSettings();
  const SettingsRecord record = EncodeSettingsRecord(rig.program.Settings, 1994);
  test::WriteFile(rig.program.FilePath("DEFAULT3.MWQ"), std::string(record.begin(), record.end()));
  test::StoreCurrentPlaceInAtlas(rig.program);
  const std::string folder = rig.folder.path().string();
  for (const auto& y : kYears) {
    SCOPED_TRACE(y.year);
    const test::CliResult csv = test::RunCli({"year", "TROMSO", "--year", y.year, "--folder", folder});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const Lines rows = test::SplitLines(csv.out);
    ASSERT_EQ(rows.size(), y.days + 1);
    EXPECT_EQ(rows[1].substr(0, 10), std::string(y.year) + "-01-01");
    EXPECT_EQ(rows.back().substr(0, 10), std::string(y.year) + "-12-31");
  }
  const test::CliResult json =
      test::RunCli({"year", "tromso", "--year", "2024", "--folder", folder, "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  ASSERT_EQ(doc["days"].size(), 366u);
  std::size_t index = 0, nulls = 0;
  for (int month = 1; month <= 12; ++month) {
    char arg[16];
    std::snprintf(arg, sizeof arg, "2024-%02d", month);
    const test::CliResult text = test::RunCli({"month", "TROMSO", "--month", arg, "--folder", folder});
    for (const auto& row : TextCells(text.out)) {
      const nlohmann::json& day = doc["days"][index++];
      for (const auto& [name, column] : kColumnOf) {
        const bool missing = row.at(column) == "??";
        EXPECT_EQ(day[name].is_null(), missing) << name << " " << day["date"];
        nulls += missing;
      }
    }
  }
  EXPECT_EQ(index, 366u);
  EXPECT_GT(nulls, 100u) << "the polar case must have times without a solution";
}

TEST(CliCopiesTest, CoordinatesOfGreenwichGiveGreenwichsTimes) {
  test::Rig rig;  // no atlas: the built-in one holds GREENWICH
  const std::string folder = rig.folder.path().string();
  const test::CliResult town =
      test::RunCli({"month", "GREENWICH", "--month", "2026-07", "--folder", folder, "--format", "csv"});
  const test::CliResult typed =
      test::RunCli({"month", "--lat", "51:32N", "--lon", "0", "--height", "110", "--summer", "yes", "--month",
                    "2026-07", "--folder", folder, "--format", "csv"});
  ASSERT_EQ(town.status, 0) << town.err;
  ASSERT_EQ(typed.status, 0) << typed.err;
  const Lines a = test::SplitLines(town.out), b = test::SplitLines(typed.out);
  ASSERT_EQ(a.size(), 32u);
  ASSERT_EQ(b.size(), a.size());
  for (std::size_t i = 1; i < a.size(); ++i) {
    Lines ca = test::CsvCells(a[i]), cb = test::CsvCells(b[i]);
    ASSERT_EQ(ca.size(), cb.size());
    EXPECT_EQ(ca[12], "GREENWICH");
    EXPECT_EQ(cb[12], "POSITION");
    ca.erase(ca.begin() + 12);
    cb.erase(cb.begin() + 12);
    EXPECT_EQ(ca, cb) << "day " << i;
  }
  // Decimal degrees and the hemisphere letters name the same place.
  const test::CliResult decimal =
      test::RunCli({"month", "--lat", "51.53333333333333", "--lon", "0:00W", "--height", "110", "--summer",
                    "Y", "--month", "2026-07", "--folder", folder, "--format", "csv"});
  EXPECT_EQ(decimal.out, typed.out);
}

TEST(CliCopiesTest, ATownTypedInLowerCaseIsFound) {
  test::Rig rig;
  SetPlace(rig.program, kPlaces[0]);
  test::StoreCurrentPlaceInAtlas(rig.program);
  const std::string folder = rig.folder.path().string();
  const test::CliResult upper = test::RunCli({"month", "LONDON", "--month", "2025-03", "--folder", folder});
  const test::CliResult lower = test::RunCli({"month", "london", "--month", "2025-03", "--folder", folder});
  ASSERT_EQ(lower.status, 0) << lower.err;
  EXPECT_EQ(lower.out, upper.out);
  EXPECT_NE(lower.out.find("LONDON  51:30N  0:07W"), std::string::npos) << lower.out;
}

TEST(CliCopiesTest, MissingFilesMeanTheBuiltInDefaultsAndNothingIsCreated) {
  test::TempFolder folder;
  const test::CliResult r = test::RunCli({"month", "--month", "1994-01", "--folder", folder.path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("no DEFAULT3.MWQ"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no DATA.MWQ"), std::string::npos) << r.err;
  // The worked example of the program's first day.
  EXPECT_NE(r.out.find("      1    Sat   6:02   8:03   12:03   13:44   14:14   16:04   18:04\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(test::FolderSnapshot(folder.path()).empty());
}

TEST(CliCopiesTest, AnglesGivenForOneRunReplaceTheSettings) {
  test::TempFolder folder;
  const std::string f = folder.path().string();
  const test::CliResult plain =
      test::RunCli({"day", "--date", "2026-03-01", "--folder", f, "--format", "json"});
  const test::CliResult changed = test::RunCli({"day", "--date", "2026-03-01", "--folder", f, "--format",
                                                "json", "--fajr-angle", "12", "--isha-angle", "15"});
  ASSERT_EQ(changed.status, 0) << changed.err;
  const nlohmann::json a = nlohmann::json::parse(plain.out), b = nlohmann::json::parse(changed.out);
  EXPECT_EQ(b["settings"]["fajr_angle"], 12.0);
  EXPECT_EQ(b["settings"]["isha_angle"], 15.0);
  // A shallower angle: a later Fajr, an earlier Isha; the sun's own times stay.
  EXPECT_GT(b["days"][0]["fajr"].get<std::string>(), a["days"][0]["fajr"].get<std::string>());
  EXPECT_LT(b["days"][0]["isha"].get<std::string>(), a["days"][0]["isha"].get<std::string>());
  EXPECT_EQ(b["days"][0]["sunrise"], a["days"][0]["sunrise"]);
}

}  // namespace
}  // namespace mwq
