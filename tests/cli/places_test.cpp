// --places: many places in one run, each row as the place's own run gives
// it, each refused line named by its number, the others computed.
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/places_runs.h"
#include "support/rig.h"
#include "support/scoped_env.h"

namespace mwq {
namespace {

using Lines = std::vector<std::string>;

// Checks the many-places run by comparing it with separate runs for the same places, so few
// expected prayer times are written down here. A temporary folder is linked to a small gazetteer
// when it is built; tests write their place files into it, and its run method adds that folder to
// the arguments before calling the command line. Exit status tells the outcomes apart: 0 when
// every line is computed, 1 when a line or the whole file fails, 2 when the options themselves are
// refused. The last test needs no folder and calls the JSON squeezer directly.
struct PlacesFolder {
  test::TempFolder folder;
  PlacesFolder() { test::LinkGazetteer(folder.path(), test::TinyGazetteer()); }
  std::string Path() const { return folder.path().string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    test::WriteFile(folder.path() / name, bytes);
    return (folder.path() / name).string();
  }
  // The arguments are taken by value, so the folder option is added to a copy and a list the
  // caller reuses stays as it was.
  test::CliResult Run(Lines args) const {
    args.insert(args.end(), {"--folder", Path()});
    return test::RunCli(args);
  }
};

// The rows a place's own run gives, without their header.
Lines OwnRows(const PlacesFolder& f, const Lines& place, const Lines& more) {
  Lines args = {"day"};
  args.insert(args.end(), place.begin(), place.end());
  args.insert(args.end(), more.begin(), more.end());
  const test::CliResult r = f.Run(args);
  // A non-fatal check, because the fatal kind returns without a value and cannot stand in a
  // function that returns rows.
  EXPECT_EQ(r.status, 0) << r.err;
  Lines rows = test::SplitLines(r.out);
  rows.erase(rows.begin());
  return rows;
}

// The lines of a file and what each gives: the place's own run, or the error.
TEST(Places, EachLineAsItsOwnRunAndEachRefusalByItsNumber) {
  PlacesFolder f;
  const std::string file = f.Write("places.txt",
                                   "Paris, TX, US\r\n"
                                   "# a comment, then a blank line\n"
                                   "   \n"
                                   "Nowhere Town\n"
                                   "  48.85,2.35,Europe/Paris  \n"
                                   "1,2,3,4\n"
                                   "91,0\n"
                                   "10,20,Mars/Olympus\n"
                                   "Z\xC3\xBCrich\n");
  // The single runs ask for CSV by name while the many-places run names no format, so the
  // comparison also pins CSV as the default there.
  const Lines date = {"--date", "2026-06-21", "--format", "csv"};
  const test::CliResult r = f.Run({"day", "--places", file, "--date", "2026-06-21"});
  EXPECT_EQ(r.status, 1);
  const Lines out = test::SplitLines(r.out);
  // One header and the three computed lines; the four refusals leave no row behind.
  ASSERT_EQ(out.size(), 4u) << r.out << r.err;
  EXPECT_EQ(out[0].rfind("line,date,weekday,", 0), 0u) << out[0];
  EXPECT_EQ(out[1], "1," + OwnRows(f, {"Paris, TX, US"}, date).at(0));
  // A position line must equal the same numbers given as separate options, its third field being
  // the zone.
  EXPECT_EQ(out[2],
            "5," + OwnRows(f, {"--lat", "48.85", "--lon", "2.35", "--tz", "Europe/Paris"}, date).at(0));
  EXPECT_EQ(out[3], "9," + OwnRows(f, {"Z\xC3\xBCrich"}, date).at(0));
  EXPECT_NE(r.out.find("\r\n"), std::string::npos);  // CSV's own line ends
  const std::string where = file + ":";
  for (const char* refused :
       {"4: \"Nowhere Town\" is not in the atlas", "6: a position is LAT,LON", "7: lat: ", "8: "}) {
    EXPECT_NE(r.err.find(where + refused), std::string::npos) << refused << "\n" << r.err;
  }
  EXPECT_NE(r.err.find("Mars/Olympus"), std::string::npos) << r.err;
  // The file name stands before the number, so "2:" cannot match by chance inside another message.
  // Skipped lines and a computed one must both go unmentioned.
  for (const char* passed : {"2:", "3:", "5:"}) EXPECT_EQ(r.err.find(where + passed), std::string::npos);
}

TEST(Places, JsonLinesOneObjectAPlaceLedByItsLine) {
  PlacesFolder f;
  const std::string file = f.Write("p.txt", "Paris, TX, US\nKyiv\n");
  const test::CliResult r =
      f.Run({"month", "--places", file, "--month", "2026-03", "--format", "json", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const Lines lines = test::SplitLines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  const std::pair<int, std::string> places[] = {{1, "Paris, TX, US"}, {2, "Kyiv"}};
  for (std::size_t i = 0; i < 2; ++i) {
    nlohmann::json object = nlohmann::json::parse(lines[i]);
    // The order of keys is checked on the raw text, since the parsed object sorts its keys and
    // would hide it.
    EXPECT_EQ(lines[i].rfind("{\"line\":" + std::to_string(places[i].first) + ",\"place\":", 0), 0u);
    // With the line number taken out, what remains must equal the place's own JSON in full.
    object.erase("line");
    const test::CliResult own = f.Run({"month", places[i].second, "--month", "2026-03", "--format", "json"});
    EXPECT_EQ(object, nlohmann::json::parse(own.out)) << places[i].second;
    EXPECT_EQ(object["days"].size(), 31u);
  }
}

// Files that hold no place, or lines no place could be: each line's fault
// by its number, never its bytes, and the other lines computed.
TEST(Places, FilesAndLinesThatAreNoPlaces) {
  PlacesFolder f;
  // The literal is split after \x7F because the E that follows would be read as another hex digit.
  // The array keeps its embedded zero bytes; its size less one drops only the closing zero, where
  // a plain C string would stop at the first.
  constexpr char kBinary[] =
      "\x7F"
      "ELF\x02\x01\x01\0\0\0\nKyiv\n\xFF\xFE\x80\n";
  struct Case {
    std::string name, bytes;
    std::size_t rows;     // computed
    std::string message;  // of standard error
  };
  const Case cases[] = {
      {"empty", "", 0, "empty: no places in it"},
      {"comments", "# none yet\n\n", 0, "comments: no places in it"},
      {"long", "Kyiv\n" + std::string(1 << 20, 'a') + "\nKyiv", 2,
       "long:2: longer than 1024 bytes (1048576): no place's line"},
      {"binary", std::string(kBinary, sizeof kBinary - 1), 1, "binary:1: a control byte (127) in it"},
      {"latin1", "Z\xFCrich\nKyiv\n", 1, "latin1:1: not UTF-8 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = f.Write(c.name, c.bytes);
    const test::CliResult r = f.Run({"day", "--places", file, "--date", "2026-06-21", "-q"});
    EXPECT_EQ(r.status, 1);
    const Lines out = test::SplitLines(r.out);
    // One row more than the computed places, for the header; with no place computed not even the
    // header is printed.
    EXPECT_EQ(out.size(), c.rows == 0 ? 0 : c.rows + 1) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 1000u) << "a line's bytes are never repeated";
  }
  const test::CliResult binary = f.Run({"day", "--places", (f.folder.path() / "binary").string(), "-q"});
  EXPECT_NE(binary.err.find("binary:3: not UTF-8 text"), std::string::npos) << binary.err;
}

// The output file is replaced whole once the run is done, and kept as it
// was when nothing could be computed.
TEST(Places, OutputFileReplacedWholeOrKept) {
  PlacesFolder f;
  const std::string output = f.Write("out.csv", "old\n");
  const std::string good = f.Write("good.txt", "Kyiv\nNowhere Town\n");
  const std::string bad = f.Write("bad.txt", "Nowhere Town\n");
  const std::string missing = (f.folder.path() / "missing.txt").string();
  // Two ways to compute nothing: a file whose only line is refused, and a file that does not
  // exist.
  for (const std::string& places : {bad, missing}) {
    const test::CliResult r = f.Run({"year", "--places", places, "--year", "2026", "--output", output, "-q"});
    EXPECT_EQ(r.status, 1) << places;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::ReadFileOrEmpty(output), "old\n") << places;
  }
  const test::CliResult r = f.Run({"year", "--places", good, "--year", "2026", "--output", output, "-q"});
  // A partly refused file still replaces the output, yet the status stays 1 to tell of the refused
  // line.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // A header and the 365 days of 2026 for the one place that was computed.
  EXPECT_EQ(test::SplitLines(test::ReadFileOrEmpty(output)).size(), 366u);
  EXPECT_NE(r.err.find("good.txt:2: "), std::string::npos) << r.err;
  const test::CliResult day = f.Run({"day", "--places", good, "--output", output, "-q"});
  // A header and one day. Had the shorter run appended to the 366 lines or overwritten only their
  // start, more would be left.
  EXPECT_EQ(test::SplitLines(test::ReadFileOrEmpty(output)).size(), 2u) << day.err;
}

TEST(Places, StandardInputForADash) {
  PlacesFolder f;
  std::istringstream typed("Kyiv\n50.45,30.52\n");
  std::streambuf* kept = std::cin.rdbuf(typed.rdbuf());
  const test::CliResult r = f.Run({"day", "--places", "-", "--date", "2026-06-21", "-q"});
  // Put back before the checks, as a fatal one leaves the test at once and std::cin would keep
  // pointing at the buffer of a destroyed stream.
  std::cin.rdbuf(kept);
  EXPECT_EQ(r.status, 0) << r.err;
  const Lines out = test::SplitLines(r.out);
  ASSERT_EQ(out.size(), 3u) << r.out;
  EXPECT_EQ(out[2].rfind("2,2026-06-21,", 0), 0u) << out[2];
}

TEST(Places, RefusedBesideAPlaceOrInAFormatOfOnePlace) {
  PlacesFolder f;
  const std::string file = f.Write("p.txt", "Kyiv\n");
  // The place file is good in all of these, so status 2 comes from the options alone: a second
  // source of places, a format or alarm that does not fit, an output file without a place file, an
  // unknown calendar.
  const Lines refused[] = {
      {"day", "Kyiv", "--places", file},
      {"day", "--lat", "1", "--lon", "2", "--places", file},
      {"day", "--places", file, "--format", "text"},
      {"month", "--places", file, "--format", "ics"},
      {"year", "--places", file, "--alarm", "5"},
      {"day", "Kyiv", "--output", "day.csv"},
      {"day", "--places", file, "--hijri", "nonesuch"},
  };
  for (const Lines& args : refused) {
    const test::CliResult r = f.Run(args);
    EXPECT_EQ(r.status, 2) << args.back() << r.err;
    EXPECT_EQ(r.out, "");
    // Said once for the run, not once a line.
    EXPECT_EQ(r.err.find(file + ":1:"), std::string::npos) << r.err;
  }
}

// A line's error is said in the run's language, as the place's own run says it.
TEST(Places, ALinesErrorInTheRunsLanguage) {
  // Set before the first run and held for the whole test, so that the French run can find its
  // translations.
  const test::ScopedEnv locales("MAWQITAR_LOCALEDIR", MAWQITAR_LOCALE_DIR);
  PlacesFolder f;
  const std::string file = f.Write("p.txt", "Nowhere Town\n91,0\n");
  const test::CliResult english = f.Run({"day", "--places", file, "-q"});
  const test::CliResult r = f.Run({"day", "--places", file, "--lang", "fr", "-q"});
  EXPECT_EQ(r.status, 1);
  const Lines err = test::SplitLines(r.err), was = test::SplitLines(english.err);
  ASSERT_EQ(err.size(), 2u) << r.err;
  ASSERT_EQ(was.size(), 2u) << english.err;
  // The same unknown town gives status 2 when asked for alone, but 1 as a line of a file; only the
  // wording has to agree.
  const test::CliResult alone = f.Run({"day", "Nowhere Town", "--lang", "fr", "-q"});
  EXPECT_EQ(alone.status, 2);
  // Cuts the program's name off at the first ": ", leaving the bare message with its line end,
  // which is why the next check adds "\n" to the split line.
  const std::string said = alone.err.substr(alone.err.find(": ") + 2);
  EXPECT_EQ(err[0] + "\n", "mawqitar: " + file + ":1: " + said);
  // Without this, a run that fell back to English in both places would pass the comparison above.
  EXPECT_NE(err[0], was[0]);
  EXPECT_EQ(err[1].rfind("mawqitar: " + file + ":2: ", 0), 0u) << err[1];
}

// Blanks and line ends go only outside strings. The escaped quote in "x \" y" must not be taken
// for the string's end, or the space after it would be lost.
TEST(Places, OneLineJsonKeepsStringsAsTheyAre) {
  EXPECT_EQ(cli::OneLineJson("{\n  \"a b\": \"x \\\" y\",\n  \"c\": [1, 2]\n}\n"),
            "{\"a b\":\"x \\\" y\",\"c\":[1,2]}");
}

}  // namespace
}  // namespace mwq
