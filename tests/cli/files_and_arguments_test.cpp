#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <streambuf>
#include <thread>

#include "cli/cli_fixture.h"
#include "cli/shown_text.h"
#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using test::RunCli;

std::vector<std::string> Graph(const fs::path& folder, const std::string& png) {
  return {"graph",  "--lat", "10",       "--lon",         "20",    "--ref", "0",
          "--year", "2024",  "--folder", folder.string(), "--png", png};
}

TEST(OutputNamesTest, AFifoIsWrittenIntoAndStaysAFifo) {
  test::TempFolder folder;
  const fs::path fifo = folder.path() / "picture";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  const test::CliResult r = RunCli(Graph(folder.path(), fifo.string()));
  reader.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(received.substr(1, 3), "PNG");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(OutputNamesTest, AFullDeviceIsAFailureAndStaysADevice) {
  test::TempFolder folder;
  const test::CliResult r = RunCli(Graph(folder.path(), "/dev/full"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("mawqitar: --png: /dev/full could not be written: No space left on device\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(OutputNamesTest, TheProgramsDataFilesAreNeverAnOutput) {
  test::TempFolder folder, elsewhere;
  test::WriteFile(folder.path() / "DATA.MWQ", "the user's towns");
  fs::create_symlink(folder.path() / "DATA.MWQ", elsewhere.path() / "towns.png");
  const std::string names[] = {
      (folder.path() / "DATA.MWQ").string(), (folder.path() / "DEFAULT3.MWQ").string(),
      (folder.path() / "magmodel.dat").string(), (folder.path() / "gazetteer.mwg").string(),
      (elsewhere.path() / "towns.png").string(),
      // Not there yet, and named from the current folder.
      fs::relative(folder.path() / "DEFAULT3.MWQ").string()};
  for (const std::string& name : names) {
    const test::CliResult r = RunCli(Graph(folder.path(), name));
    EXPECT_EQ(r.status, 2) << name;
    EXPECT_NE(r.err.find("is one of the program's data files"), std::string::npos) << r.err;
  }
  // The calendar file's --output likewise.
  const test::CliResult ics =
      RunCli({"month", "--lat", "10", "--lon", "20", "--ref", "0", "--month", "2026-01", "--format", "ics",
              "--folder", folder.path().string(), "--output", (folder.path() / "DATA.MWQ").string()});
  EXPECT_EQ(ics.status, 2);
  EXPECT_NE(ics.err.find("is one of the program's data files"), std::string::npos) << ics.err;
  EXPECT_EQ(test::ReadFileOrEmpty(folder.path() / "DATA.MWQ"), "the user's towns");
  EXPECT_FALSE(fs::exists(folder.path() / "DEFAULT3.MWQ"));
}

// A calendar file into a FIFO goes into it; the FIFO stays.
TEST(OutputNamesTest, ACalendarFileGoesIntoAFifo) {
  test::TempFolder folder;
  const fs::path fifo = folder.path() / "calendar";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  const test::CliResult r =
      RunCli({"month", "--lat", "10", "--lon", "20", "--ref", "0", "--month", "2026-01", "--format", "ics",
              "--folder", folder.path().string(), "--output", fifo.string()});
  reader.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(received.substr(0, 15), "BEGIN:VCALENDAR");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(EmptyValuesTest, AnEmptyValueIsAUsageError) {
  const std::vector<std::vector<std::string>> lines = {{"day", "--lat", "", "--lon", "45"},
                                                       {"day", "--date", ""},
                                                       {"month", "--month", ""},
                                                       {"year", "--year", ""},
                                                       {"day", "--lat", "1", "--lon", "2", "--summer", ""},
                                                       {"day", ""},
                                                       {"towns", "--folder", ""}};
  for (const auto& line : lines) {
    const test::CliResult r = RunCli(line);
    EXPECT_EQ(r.status, 2) << line[1];
    EXPECT_TRUE(r.out.empty()) << line[1];
    EXPECT_NE(r.err.find(": the value is empty"), std::string::npos) << r.err;
  }
}

// A stream that takes nothing, as standard output on /dev/full.
class FullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(HelpAndVersionTest, AFailedWriteIsReported) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--help"}, {"--version"}, {"day", "--help"}}) {
    args.insert(args.begin(), "mawqitar");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    const CommandLineResult r = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    EXPECT_EQ(r.status, 1) << args[1];
    EXPECT_EQ(err.str(), "mawqitar: the output could not be written\n");
  }
  EXPECT_EQ(RunCli({"--version"}).status, 0);
}

TEST(MessagesTest, ArgumentsAreCutAndTheirControlBytesShownAsQuestionMarks) {
  const std::string hostile = "\x1b]0;owned\x07" + std::string(131 * 1024, 'x');
  for (const auto& line :
       {std::vector<std::string>{"day", "--lat", hostile, "--lon", "2"}, std::vector<std::string>{hostile},
        std::vector<std::string>{"day", "--format", hostile}}) {
    const test::CliResult r = RunCli(line);
    EXPECT_EQ(r.status, 2);
    EXPECT_LT(r.err.size(), 400u) << r.err.size();
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.err.find('\x07'), std::string::npos);
    EXPECT_NE(r.err.find("?]0;owned?xxx"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("..."), std::string::npos) << r.err;
  }
}

TEST(MessagesTest, ShownArgumentKeepsShortTextAndCutsAtACharacter) {
  EXPECT_EQ(cli::ShownArgument("51:32N"), "51:32N");
  EXPECT_EQ(cli::ShownArgument("a\tb\x7f"), "a?b?");
  const std::string accents(200, 'x');
  const std::string cut =
      cli::ShownArgument(std::string(cli::kShownArgumentBytes - 1, 'x') + "\xc3\xa9" + accents);
  EXPECT_EQ(cut, std::string(cli::kShownArgumentBytes - 1, 'x') + "...");
}

TEST(NamesTest, ATypedUtf8NameComesOutAsUtf8InJsonAndCsv) {
  test::TempFolder folder;
  const std::vector<std::string> day = {"day",      "Caf\xc3\xa9 \xe2\x82\xac\x1b",
                                        "--lat",    "10",
                                        "--lon",    "20",
                                        "--ref",    "15",
                                        "--date",   "2026-01-01",
                                        "--folder", folder.path().string()};
  std::vector<std::string> json = day, csv = day;
  json.insert(json.end(), {"--format", "json"});
  csv.insert(csv.end(), {"--format", "csv"});
  const test::CliResult j = RunCli(json), c = RunCli(csv);
  ASSERT_EQ(j.status, 0) << j.err;
  // Lower-case letters beyond ASCII keep their case, as the screen's names do;
  // a character code page 437 lacks and a control byte become ?.
  EXPECT_NE(j.out.find("\"name\": \"CAF\xc3\xa9 ??\""), std::string::npos) << j.out;
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_NE(c.out.find(",CAF\xc3\xa9 ??,"), std::string::npos) << c.out;
}

TEST(NamesTest, TheNameLimitCountsCharactersNotBytes) {
  test::TempFolder folder;
  // 15 characters, 30 bytes in UTF-8: as long as a name may be.
  std::string name;
  for (int i = 0; i < 15; ++i) name += "\xc3\xa9";
  const test::CliResult r =
      RunCli({"day", name, "--lat", "10", "--lon", "20", "--ref", "15", "--folder", folder.path().string()});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace mwq
