// The Hijri date of each day in the machine formats and at the end of the
// month text's rows.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

using Lines = std::vector<std::string>;

const Lines kMakkah = {"--lat", "21:25N", "--lon", "39:49E", "--ref", "45", "MAKKAH"};

Lines With(Lines args, const Lines& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Each CSV row as header name -> cell.
std::vector<std::map<std::string, std::string>> CsvRows(const std::string& csv) {
  const Lines lines = test::SplitLines(csv);
  std::vector<std::map<std::string, std::string>> rows;
  if (lines.empty()) return rows;
  const Lines header = test::CsvCells(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Lines cells = test::CsvCells(lines[i]);
    std::map<std::string, std::string> row;
    for (std::size_t c = 0; c < header.size() && c < cells.size(); ++c) row[header[c]] = cells[c];
    rows.push_back(row);
  }
  return rows;
}

TEST(CliHijriTest, TheDateOfEachCalendarAndAdjustment) {
  struct Case {
    const char* date;
    Lines options;
    int day, month;
    const char* name;
    int year;
  };
  const Case kCases[] = {
      {"2026-02-18", {}, 1, 9, "Ramadan", 1447},  // Umm al-Qura by default
      {"2026-02-18", {"--hijri", "umm-al-qura"}, 1, 9, "Ramadan", 1447},
      {"2026-02-17", {}, 29, 8, "Shaban", 1447},
      {"2026-02-17", {"--hijri-adjust", "1"}, 1, 9, "Ramadan", 1447},  // across the month's end
      {"2026-02-18", {"--hijri-adjust", "-1"}, 29, 8, "Shaban", 1447},
      {"2026-07-01", {}, 16, 1, "Muharram", 1448},
      {"2026-07-01", {"--hijri", "civil"}, 15, 1, "Muharram", 1448},
      {"2026-07-01", {"--hijri", "civil", "--hijri-adjust", "+2"}, 17, 1, "Muharram", 1448},
      {"2025-06-26", {}, 1, 1, "Muharram", 1447},
      {"2025-06-26", {"--hijri-adjust", "-2"}, 28, 12, "Dhu al-Hijjah", 1446},  // a month of 29 days
  };
  test::TempFolder folder;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.date) + " " + (c.options.empty() ? "" : c.options[0]));
    const Lines args = With(With(kMakkah, c.options), {"--date", c.date, "--folder", folder.path().string()});
    const test::CliResult csv = test::RunCli(With({"day"}, With(args, {"--format", "csv"})));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = CsvRows(csv.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("hijri_day"), std::to_string(c.day));
    EXPECT_EQ(rows[0].at("hijri_month"), std::to_string(c.month));
    EXPECT_EQ(rows[0].at("hijri_month_name"), c.name);
    EXPECT_EQ(rows[0].at("hijri_year"), std::to_string(c.year));

    const test::CliResult json = test::RunCli(With({"day"}, With(args, {"--format", "json"})));
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json day = nlohmann::json::parse(json.out)["days"][0];
    EXPECT_EQ(day["hijri_day"], c.day);
    EXPECT_EQ(day["hijri_month"], c.month);
    EXPECT_EQ(day["hijri_month_name"], c.name);
    EXPECT_EQ(day["hijri_year"], c.year);
  }
}

// A whole year's rows follow on day after day: each Hijri day the next, or
// the first of the next month after a month of 29 or 30 days.
TEST(CliHijriTest, AYearsRowsRunOnDayByDay) {
  test::TempFolder folder;
  for (const char* calendar : {"umm-al-qura", "civil"}) {
    SCOPED_TRACE(calendar);
    const test::CliResult r =
        test::RunCli(With({"year"}, With(kMakkah, {"--year", "2026", "--hijri", calendar, "--hijri-adjust",
                                                   "1", "--folder", folder.path().string()})));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = CsvRows(r.out);
    ASSERT_EQ(rows.size(), 365u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const int day = std::stoi(rows[i].at("hijri_day")), before = std::stoi(rows[i - 1].at("hijri_day"));
      const int month = std::stoi(rows[i].at("hijri_month")),
                previous = std::stoi(rows[i - 1].at("hijri_month"));
      SCOPED_TRACE(rows[i].at("date"));
      if (day == 1) {
        EXPECT_TRUE(before == 29 || before == 30) << before;
        EXPECT_EQ(month, previous % 12 + 1);
      } else {
        EXPECT_EQ(day, before + 1);
        EXPECT_EQ(month, previous);
      }
    }
  }
}

// With --hijri the month text is the copy with the date after each day's
// row and nothing else changed; without it, and on the day report, nothing is added.
TEST(CliHijriTest, TheMonthTextGainsTheDateAtEachRowsEnd) {
  test::TempFolder folder;
  const Lines args = With(kMakkah, {"--month", "2026-02", "--folder", folder.path().string(), "--crlf"});
  const test::CliResult plain = test::RunCli(With({"month"}, args));
  const test::CliResult hijri = test::RunCli(With({"month"}, With(args, {"--hijri", "umm-al-qura"})));
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(hijri.status, 0) << hijri.err;
  const Lines a = test::SplitLines(plain.out), b = test::SplitLines(hijri.out);
  ASSERT_EQ(a.size(), b.size());
  int changed = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    ++changed;
    ASSERT_EQ(b[i].substr(0, a[i].size()), a[i]);
    const std::string added = b[i].substr(a[i].size());
    const int day = std::stoi(test::Words(a[i])[0]);
    SCOPED_TRACE(a[i]);
    if (day == 18) {
      EXPECT_EQ(added, "   1 Ramadan 1447");
    } else if (day == 17) {
      EXPECT_EQ(added, "  29 Shaban 1447");
    }
  }
  EXPECT_EQ(changed, 28);
  EXPECT_NE(hijri.out.find("1 Ramadan 1447\r\n"), std::string::npos) << "the CR LF still ends the row";

  const Lines day = With(kMakkah, {"--date", "2026-02-18", "--folder", folder.path().string()});
  // The day copy gains one line under its heading, the rest as it was.
  Lines withDate = test::SplitLines(test::RunCli(With({"day"}, With(day, {"--hijri", "civil"}))).out);
  ASSERT_GT(withDate.size(), 2u);
  EXPECT_EQ(withDate[2], "Hijri date: 1 Ramadan 1447");
  withDate.erase(withDate.begin() + 2);
  EXPECT_EQ(withDate, test::SplitLines(test::RunCli(With({"day"}, day)).out));
}

}  // namespace
}  // namespace mwq
