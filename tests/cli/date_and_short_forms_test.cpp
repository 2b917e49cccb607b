#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/argument_text.h"
#include "cli/cli_errors.h"
#include "cli/cli_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

Date MakeDate(int year, int month, int day) {
  Date d;
  d.year = static_cast<std::int16_t>(year);
  d.month = static_cast<std::int16_t>(month);
  d.day = static_cast<std::int16_t>(day);
  return d;
}

std::string Iso(const Date& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// Days counted from today across a leap day, a month and a year end.
TEST(DateForms, WordsAndOffsetsCountFromToday) {
  const Date today = MakeDate(2024, 2, 28);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"today", "2024-2-28"}, {"tomorrow", "2024-2-29"}, {"yesterday", "2024-2-27"},
      {"+2", "2024-3-1"},     {"-59", "2023-12-31"},     {"+0", "2024-2-28"},
      {"+366", "2025-2-28"},  {"-0", "2024-2-28"},       {"2026-03-20", "2026-3-20"},
  };
  for (const auto& [text, expected] : cases) {
    const Date d = cli::ParseDate("--date", text, today);
    EXPECT_EQ(Iso(d), expected) << text;
    EXPECT_EQ(d.leapYear, d.year % 4 == 0) << text;
  }
}

TEST(DateForms, OtherTextIsRefusedNamingTheForms) {
  const Date today = MakeDate(2024, 2, 28);
  for (const char* text : {"3", "+", "-", "+1x", "++1", "--1", "+ 1", "+1234567", "Today", "now", "+1.5"}) {
    try {
      cli::ParseDate("--date", text, today);
      ADD_FAILURE() << text << " was taken";
    } catch (const requests::BadParameter& e) {
      EXPECT_NE(std::string(e.what()).find("today, tomorrow, yesterday, +N or -N"), std::string::npos)
          << text;
    }
  }
  // An offset past the calendar's years is refused like such a date.
  EXPECT_THROW(cli::ParseDate("--date", "-99999", today), requests::BadParameter);
}

// The short forms are the long ones; --quiet drops the notices, not the errors.
TEST(CliShortForms, DateFormatAndOutputHaveShortForms) {
  test::TempFolder folder;
  const std::string f = folder.path().string();
  const test::CliResult longForm =
      test::RunCli({"day", "--date", "2026-03-20", "--format", "csv", "--folder", f, "--quiet"});
  const test::CliResult shortForm =
      test::RunCli({"day", "-d", "2026-03-20", "-f", "csv", "--folder", f, "-q"});
  ASSERT_EQ(longForm.status, 0) << longForm.err;
  EXPECT_EQ(shortForm.out, longForm.out);
  EXPECT_NE(shortForm.out.find("2026-03-20,Fri,"), std::string::npos) << shortForm.out;

  const test::CliResult picture = test::RunCli({"graph", "--year", "2026", "-o", "-", "--folder", f, "-q"});
  ASSERT_EQ(picture.status, 0) << picture.err;
  EXPECT_EQ(picture.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(CliQuiet, DropsTheNoticesAndKeepsTheErrors) {
  test::TempFolder folder;
  const std::string f = folder.path().string();
  for (const char* command : {"day", "month", "year", "qibla", "towns"}) {
    const test::CliResult noisy = test::RunCli({command, "--folder", f});
    ASSERT_EQ(noisy.status, 0) << command << noisy.err;
    EXPECT_NE(noisy.err.find("no DATA.MWQ"), std::string::npos) << command;
    const test::CliResult quiet = test::RunCli({command, "--folder", f, "--quiet"});
    EXPECT_EQ(quiet.status, 0) << command;
    EXPECT_EQ(quiet.err, "") << command;
    EXPECT_EQ(quiet.out, noisy.out) << command;
  }
  test::LinkGazetteer(folder.path(), test::TinyGazetteer());  // so the name is looked for everywhere
  const test::CliResult missing = test::RunCli({"day", "XQZZYQ", "--folder", f, "-q"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("\"XQZZYQ\" is not in the atlas"), std::string::npos) << missing.err;
  test::WriteFile(folder.path() / "DEFAULT3.MWQ", "short");
  const test::CliResult damaged = test::RunCli({"day", "--folder", f, "-q"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("is damaged"), std::string::npos) << damaged.err;
}

}  // namespace
}  // namespace mwq
