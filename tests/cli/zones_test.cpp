// Places by name from the world gazetteer, and the times on the clock of
// their IANA zone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "support/rig.h"
#include "support/scoped_env.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The cell of a CSV row under the header's column of that name.
std::string CellNamed(const std::string& csv, const std::string& column, std::size_t row = 1) {
  // Row 0 is the header, so the default of 1 is the first day. A row that is not there makes at()
  // throw, which fails the test instead of reading past the end.
  const auto rows = test::SplitLines(csv);
  const auto header = test::CsvCells(rows.at(0));
  const auto cells = test::CsvCells(rows.at(row));
  // The loop stops at the shorter of the two rows, so a row cut short ends at the text below.
  // Where a column's name stands twice, the first one counts.
  for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i)
    if (header[i] == column) return cells[i];
  // Text that no cell should hold: the caller's EXPECT_EQ then fails and prints which column was
  // missing.
  return "(no column " + column + ")";
}

// Each name is a key of a day's JSON, holding the clock time as "HH:MM". The same name with "_at"
// holds that time with its date and offset.
const char* const kTimes[] = {"fajr",    "sunrise", "zawal",    "asr1",    "asr2",
                              "maghrib", "isha",    "fajr_1_7", "isha_1_7"};

// A working folder without an atlas or settings (the built-in ones), with a
// gazetteer linked in.
struct ZoneFolder {
  test::TempFolder folder;
  // The folder is a member, so it is made before this body runs and there is a path to link into.
  explicit ZoneFolder(const fs::path& gazetteer) { test::LinkGazetteer(folder.path(), gazetteer); }
  test::CliResult Run(std::vector<std::string> args) const {
    // The arguments come by value, so what is added here does not show in the caller's vector.
    // Tests count on that when they run one list twice.
    args.insert(args.end(), {"--folder", folder.path().string()});
    return test::RunCli(args);
  }
  // For a run that should succeed. A gtest ASSERT needs a function returning void, so a failure
  // here is noted with EXPECT and a null value is returned. Callers then stop on
  // ASSERT_TRUE(doc.is_object()) before they reach into it.
  json Json(std::vector<std::string> args) const {
    args.insert(args.end(), {"--format", "json"});
    const test::CliResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.status == 0 ? json::parse(r.out) : json();
  }
};

// Made at the first call and shared by the tests after it in the same process, so a test must
// leave nothing behind in this folder. ZoneRefusals compares the folder before and after its own
// runs.
const ZoneFolder& RealWorld() {
  static const ZoneFolder f(test::RealGazetteer());
  return f;
}

// "+05:45" as the meridian --ref takes: 86:15E.
std::string MeridianOf(const std::string& offset) {
  // The sign is put on the whole sum, so the minutes carry it as well as the hours: "-05:00" gives
  // -(5 * 60 + 0) = -300, and "+05:45" gives 345.
  const int minutes =
      (offset[0] == '-' ? -1 : 1) * (std::stoi(offset.substr(1, 2)) * 60 + std::stoi(offset.substr(4, 2)));
  // 345 minutes make 5175 arc minutes, which is 86 degrees and 15 over; -300 make 4500, which is
  // 75:00W. The sign is dropped here because the letter at the end tells east from west.
  const int arcMinutes = std::abs(minutes) * 15;  // 15 arc minutes of meridian to a minute of clock
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d%c", arcMinutes / 60, arcMinutes % 60, minutes < 0 ? 'W' : 'E');
  return text;
}

// Writes a JSON position back as an argument for --lat or --lon, with six decimals and without an
// exponent. A null value makes get<double>() throw.
std::string Degrees(const json& value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value.get<double>());
  return text;
}

// One place on one date. The place is held as arguments, so a typed name and a --lat/--lon pair go
// through the same test.
struct ZoneCase {
  const char* label;
  std::vector<std::string> place;
  const char* date;
  const char* zone;
  const char* offset;  // of every time of the day
};

// Each case needs its nine times to exist, to fall on the date itself and to share one offset,
// since the test builds every "_at" from that date and offset. Days that break this have tests of
// their own below. The New York and Santiago pairs stand on either side of a clock change, so an
// offset taken from the wrong day shows.
const ZoneCase kZoneCases[] = {
    {"sydney in june", {"Sydney"}, "2026-06-21", "Australia/Sydney", "+10:00"},
    {"sydney in december", {"sydney"}, "2026-12-21", "Australia/Sydney", "+11:00"},
    {"delhi from its position alone",
     {"--lat", "28.61", "--lon", "77.21"},
     "2026-04-29",
     "Asia/Kolkata",
     "+05:30"},
    {"kathmandu", {"Kathmandu"}, "2026-04-29", "Asia/Kathmandu", "+05:45"},
    {"new york the day before the clocks go forward",
     {"New York"},
     "2026-03-07",
     "America/New_York",
     "-05:00"},
    {"new york the day they go forward", {"New York"}, "2026-03-08", "America/New_York", "-04:00"},
    {"santiago the day before its clocks go back",
     {"Santiago, CL"},
     "2026-04-04",
     "America/Santiago",
     "-03:00"},
    {"santiago the day they go back", {"Santiago, CL"}, "2026-04-05", "America/Santiago", "-04:00"},
};

// Checks each case three ways: the JSON against the expected zone and offset, the same position on
// a fixed meridian, and the CSV row.
TEST(CliZonesTest, EachTimeInTheOffsetInForceAndAsTheCalculationGivesIt) {
  for (const ZoneCase& c : kZoneCases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> args = {"day", "--date", c.date};
    args.insert(args.end(), c.place.begin(), c.place.end());
    const json doc = RealWorld().Json(args);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["place"]["zone"], c.zone);
    const json& day = doc["days"][0];
    for (const char* name : kTimes) {
      ASSERT_TRUE(day[name].is_string()) << name;
      // The "_at" value must be the date, a T, the clock time of the plain key and the offset, so
      // the two keys cannot tell different times.
      EXPECT_EQ(day[std::string(name) + "_at"],
                std::string(c.date) + "T" + day[name].get<std::string>() + c.offset)
          << name;
    }
    // The same position computed on a fixed meridian of that offset.
    const json fixed =
        RealWorld().Json({"day", "--date", c.date, "--lat", Degrees(doc["place"]["latitude"]), "--lon",
                          Degrees(doc["place"]["longitude"]), "--ref", MeridianOf(c.offset)});
    ASSERT_TRUE(fixed.is_object());
    // No zone here means the run went by --ref, so the comparison below sets the zone's clock
    // against a separate way of reaching the same offset.
    EXPECT_TRUE(fixed["place"]["zone"].is_null());
    // The times must agree to the minute as text. For Kathmandu, +05:45 is asked for again as
    // 86:15E.
    for (const char* name : kTimes) EXPECT_EQ(day[name], fixed["days"][0][name]) << name;

    // Json() worked on its own copy, so args holds no --format yet and this is the only one the
    // run sees.
    args.insert(args.end(), {"--format", "csv"});
    const test::CliResult csv = RealWorld().Run(args);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = test::SplitLines(csv.out);
    ASSERT_EQ(rows.size(), 2u);
    const auto header = test::CsvCells(rows[0]);
    const auto cells = test::CsvCells(rows[1]);
    // CellNamed stops quietly at the shorter row, so the widths are compared here first.
    ASSERT_EQ(header.size(), cells.size());
    EXPECT_EQ(CellNamed(csv.out, "zone"), c.zone);
    // One offset alone, because the whole day shares it. A day with two shows both, as in
    // ADayAcrossTheClockChangeKeepsEachTimesOffset.
    EXPECT_EQ(CellNamed(csv.out, "utc_offset"), c.offset);
  }
}

TEST(CliZonesTest, TheTextCopyNamesTheZoneAndShowsItsClock) {
  const test::CliResult day = RealWorld().Run({"day", "Sydney", "--date", "2026-12-21"});
  ASSERT_EQ(day.status, 0) << day.err;
  const json doc = RealWorld().Json({"day", "Sydney", "--date", "2026-12-21"});
  const std::string sunrise = doc["days"][0]["sunrise"];  // "05:41"
  EXPECT_NE(day.out.find("Start of prayer times at Sydney (Australia/Sydney) on Mon 21 December 2026 :-"),
            std::string::npos)
      << day.out;
  // The text copy writes the hour without its leading zero, so the first character is dropped:
  // "05:41" is looked for as "5:41". This holds while sunrise is before ten.
  EXPECT_NE(day.out.find("Sunrise................ " + sunrise.substr(1)), std::string::npos) << day.out;
  // Sydney is at +11:00 in December, an hour over its June +10:00, and the copy has to say so.
  EXPECT_NE(day.out.find("One Hour Added for Summer Time"), std::string::npos);

  const test::CliResult june = RealWorld().Run({"month", "Sydney", "--month", "2026-06"});
  ASSERT_EQ(june.status, 0) << june.err;
  EXPECT_NE(june.out.find("Time zone: Australia/Sydney  Height ASL: 0m"), std::string::npos) << june.out;
  EXPECT_EQ(june.out.find("Summer"), std::string::npos) << "no summer hour in the southern winter";
}

// A place on its own meridian (35.2 E: 2:20:48 from UTC) names its offset in
// a translated copy as every time's own offset writes it, to the nearest minute.
TEST(CliZonesTest, AnOwnMeridiansOffsetIsNamedAsItsTimesHaveIt) {
  // The French copy asked for below takes its words from this folder, so the variable must stay
  // set until that run is over.
  const test::ScopedEnv locales("MAWQITAR_LOCALEDIR", MAWQITAR_LOCALE_DIR);
  // A degree is four minutes of clock: 35.2 * 4 = 140.8 minutes, which rounds to 141, or 2:21.
  // Cutting off the seconds would give 02:20 and fail both checks.
  const std::vector<std::string> args = {"day",   "--lat", "31.78",  "--lon",      "35.2",
                                         "--ref", "35.2",  "--date", "2027-01-10", "-q"};
  const json doc = RealWorld().Json(args);
  ASSERT_TRUE(doc.is_object());
  const std::string zawal = doc["days"][0]["zawal_at"];
  // The offset is the last six characters of the value, a sign and HH:MM.
  EXPECT_EQ(zawal.substr(zawal.size() - 6), "+02:21") << zawal;
  std::vector<std::string> french = args;
  french.insert(french.end(), {"--lang", "fr"});
  const test::CliResult text = RealWorld().Run(french);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("UTC+02:21"), std::string::npos) << text.out;
}

// Fajr at London's position falls before New York's change, Zawal after it:
// the row holds both offsets, and Fajr lands on the evening before.
TEST(CliZonesTest, ADayAcrossTheClockChangeKeepsEachTimesOffset) {
  // New York's clocks change at 07:00 UTC on this day. Fajr in London comes before that, when New
  // York is still at -05:00 and it is late on 7 March there; Zawal comes soon after 12:00 UTC,
  // when it is at -04:00.
  const std::vector<std::string> args = {
      "day", "--lat", "51.5", "--lon", "-0.12", "--tz", "America/New_York", "--date", "2026-03-08"};
  const json doc = RealWorld().Json(args);
  ASSERT_TRUE(doc.is_object());
  const json& day = doc["days"][0];
  // The date expected is the day before the one asked for: "_at" carries the date on the zone's
  // clock, not that of the row.
  EXPECT_EQ(day["fajr_at"], "2026-03-07T" + day["fajr"].get<std::string>() + "-05:00");
  EXPECT_EQ(day["zawal_at"], "2026-03-08T" + day["zawal"].get<std::string>() + "-04:00");
  std::vector<std::string> csvArgs = args;
  csvArgs.insert(csvArgs.end(), {"--format", "csv"});
  const test::CliResult csv = RealWorld().Run(csvArgs);
  ASSERT_EQ(csv.status, 0) << csv.err;
  // The cell holds the two offsets with a stroke between, the earlier one first.
  EXPECT_EQ(CellNamed(csv.out, "utc_offset"), "-05:00/-04:00");
}

TEST(CliZonesTest, ATimeAfterMidnightCarriesTheNextDaysDate) {
  const json doc = RealWorld().Json({"day", "--lat", "57.15", "--lon", "-2.1", "--date", "2026-04-28"});
  ASSERT_TRUE(doc.is_object());
  const json& day = doc["days"][0];
  EXPECT_EQ(doc["place"]["zone"], "Europe/London");
  ASSERT_TRUE(day["isha"].is_string());
  // Hours have two digits, so comparing the text compares the clock: "00:20" is below "03:00" and
  // "23:10" is not. It is an ASSERT because the next day's date below is right only for an Isha
  // past midnight.
  ASSERT_LT(day["isha"].get<std::string>(), "03:00") << "Isha after midnight at 57 N in late April";
  EXPECT_EQ(day["isha_at"], "2026-04-29T" + day["isha"].get<std::string>() + "+01:00");
  // Maghrib of the same row keeps the date asked for, so the date moves time by time and not for
  // the whole day.
  EXPECT_EQ(day["maghrib_at"], "2026-04-28T" + day["maghrib"].get<std::string>() + "+01:00");
}

TEST(CliZonesTest, PolarNightHasItsNulls) {
  const json doc = RealWorld().Json({"day", "tromso", "--date", "2026-12-21"});
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc["place"]["zone"], "Europe/Oslo");
  const json& day = doc["days"][0];
  // The sun does not rise at Tromsø on this date, so there is no sunrise or sunset, and the two
  // 1_7 times are missing with them.
  for (const char* name : {"sunrise", "maghrib", "fajr_1_7", "isha_1_7"}) {
    EXPECT_TRUE(day[name].is_null()) << name;
    // The dated key must be null too, not a date with no time after it.
    EXPECT_TRUE(day[std::string(name) + "_at"].is_null()) << name;
  }
  // Zawal still exists without a sunrise, and it gives the CSV row below its one offset.
  EXPECT_EQ(day["zawal_at"], "2026-12-21T" + day["zawal"].get<std::string>() + "+01:00");
  const test::CliResult csv = RealWorld().Run({"day", "tromso", "--date", "2026-12-21", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto cells = test::CsvCells(test::SplitLines(csv.out)[1]);
  // A time that does not occur is an empty cell. It is read by position, so this line depends on
  // sunrise staying the fifth column.
  EXPECT_EQ(cells[4], "") << "sunrise";
  EXPECT_EQ(CellNamed(csv.out, "utc_offset"), "+01:00");
}

// A name found in the atlas is taken from there: the zone is null, the name is in the atlas's
// capitals, and the hour over Greenwich's own meridian in July is its summer hour.
TEST(CliZonesTest, AnAtlasTownKeepsItsMeridianAndSummerHour) {
  const json doc = RealWorld().Json({"day", "greenwich", "--date", "2026-07-01"});
  ASSERT_TRUE(doc.is_object());
  EXPECT_TRUE(doc["place"]["zone"].is_null());
  EXPECT_EQ(doc["place"]["name"], "GREENWICH");
  EXPECT_EQ(doc["days"][0]["zawal_at"],
            "2026-07-01T" + doc["days"][0]["zawal"].get<std::string>() + "+01:00");
}

// A position without --tz or --ref takes the zone of the nearest town. Far out in the South
// Pacific that still succeeds, with a notice on the error stream; near Delhi there must be no
// notice.
TEST(CliZonesTest, AFarNearestTownIsSaid) {
  const test::CliResult far =
      RealWorld().Run({"day", "--lat", "-40", "--lon", "-120", "--date", "2026-01-01"});
  ASSERT_EQ(far.status, 0) << far.err;
  EXPECT_NE(far.err.find("km away: its zone"), std::string::npos) << far.err;
  const test::CliResult near =
      RealWorld().Run({"day", "--lat", "28.61", "--lon", "77.21", "--date", "2026-01-01"});
  ASSERT_EQ(near.status, 0) << near.err;
  EXPECT_EQ(near.err.find("km away"), std::string::npos) << near.err;
}

TEST(CliZonesTest, ZoneRefusals) {
  struct Refusal {
    std::vector<std::string> args;
    std::string message;
  };
  // An unknown zone is refused by name. A known one is refused beside --ref or --summer, which
  // would set the clock a second time.
  const Refusal kCases[] = {
      {{"day", "Sydney", "--tz", "Mars/Olympus_Mons"}, "Mars/Olympus_Mons"},
      {{"month", "--lat", "1", "--lon", "2", "--tz", "Asia/Tokyo", "--ref", "135"}, "--ref"},
      {{"year", "--lat", "1", "--lon", "2", "--tz", "Asia/Tokyo", "--summer", "no"}, "--summer"},
  };
  for (const Refusal& c : kCases) {
    SCOPED_TRACE(c.message);
    // Taken anew for each case, so a file left by a refused run is laid to the case that wrote it.
    const auto before = test::FolderSnapshot(RealWorld().folder.path());
    const test::CliResult r = RealWorld().Run(c.args);
    // Status 2 is for what was typed wrong; a gazetteer that cannot be used gives status 1, in
    // AMissingOrDamagedGazetteerIsStatusOne.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::FolderSnapshot(RealWorld().folder.path()), before);
  }
}

// The gazetteer's lookups, on its eight test towns.
struct LookupCase {
  std::string typed;
  std::string name;  // as the gazetteer spells it: JSON is UTF-8
  double latitude;
};

TEST(CliGazetteerTest, NamesCaseAccentsAndQualifiers) {
  const ZoneFolder tiny(test::TinyGazetteer());
  // The three towns called Paris share a name, so the latitude is what shows which was picked.
  // "paris, us" reaches the one at 33.66; the one at 36.302 needs its state, which may stand
  // before or after the country.
  const LookupCase kCases[] = {
      {"sao paulo", "São Paulo", -23.5475},  // ã, which the copies' code page lacks
      {"TROMSO", "Tromsø", 69.6489},         // nor ø
      {"zurich", "Zürich", 47.36667},        // ü it has
      {"Paris", "Paris", 48.85341},          // the most populous of three
      {"paris, us", "Paris", 33.66094},      // the other country's most populous
      {"Paris, TN, US", "Paris", 36.302},
      {"Paris, United States, TN", "Paris", 36.302},
      {"Springfield, il", "Springfield", 39.80172},
  };
  for (const LookupCase& c : kCases) {
    SCOPED_TRACE(c.typed);
    const json doc = tiny.Json({"day", c.typed, "--date", "2026-05-01"});
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["place"]["name"], c.name);
    EXPECT_NEAR(doc["place"]["latitude"].get<double>(), c.latitude, 1e-9);
    EXPECT_EQ(doc["place"]["height_m"], 0);
    // The Qibla's JSON names it alike.
    const json qibla = tiny.Json({"qibla", c.typed, "--date", "2026-05-01"});
    ASSERT_TRUE(qibla.is_object());
    EXPECT_EQ(qibla["place"]["name"], c.name);
  }
}

TEST(CliGazetteerTest, TheOthersOfTheNameAreNamedWithWhatPicksThem) {
  const ZoneFolder tiny(test::TinyGazetteer());
  const test::CliResult r = tiny.Run({"day", "paris", "--date", "2026-05-01"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("at Paris (Europe/Paris)"), std::string::npos) << r.out;
  // The hint gives the least that picks each town: "Paris, US" is enough for the more populous of
  // the two, while the other needs TN as well.
  const std::size_t tx = r.err.find("mawqitar:   Paris, US  (33:40N 95:33W, America/Chicago");
  const std::size_t tn = r.err.find("mawqitar:   Paris, TN, US  (36:18N 88:20W");
  EXPECT_NE(tx, std::string::npos) << r.err;
  EXPECT_NE(tn, std::string::npos) << r.err;
  // A hint that is missing has position npos, the largest value, so this line alone would pass
  // without the second. The two checks above rule that out.
  EXPECT_LT(tx, tn) << "the more populous first";
  const test::CliResult alone = tiny.Run({"day", "zurich", "--date", "2026-05-01"});
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(alone.err.find("other towns"), std::string::npos) << alone.err;
}

TEST(CliGazetteerTest, WithoutATownOfThatNameTheMostPopulousSoBegunIsTaken) {
  const ZoneFolder tiny(test::TinyGazetteer());
  const json doc = tiny.Json({"day", "Spring", "--date", "2026-05-01"});
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc["place"]["name"], "Springfield");
  // This latitude belongs to the Springfield in Missouri; the one in Illinois is at 39.80172. The
  // name alone would not tell them apart.
  EXPECT_NEAR(doc["place"]["latitude"].get<double>(), 37.21533, 1e-9);
  const test::CliResult r = tiny.Run({"day", "Spring", "--date", "2026-05-01"});
  EXPECT_NE(r.err.find("no town of the gazetteer is named \"Spring\": Springfield, US (America/Chicago, "
                       "166810 people) is the "
                       "most populous"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("mawqitar:   Springfield, IL, US"), std::string::npos) << r.err;
}

TEST(CliGazetteerTest, ANameFoundNowhereIsStatusTwo) {
  const ZoneFolder tiny(test::TinyGazetteer());
  // "Atlantis" is no town at all. "Paris, DE" has a known name but no such town in that country,
  // and must not fall back to another Paris.
  for (const std::string typed : {"Atlantis", "Paris, DE"}) {
    const test::CliResult r = tiny.Run({"day", typed});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("\"" + typed + "\" is not in the atlas"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nor in the world gazetteer"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(CliGazetteerTest, AMissingOrDamagedGazetteerIsStatusOne) {
  // Opened as binary so that the bytes arrive unchanged; the damaged copies below are made from
  // them.
  std::ifstream in(test::TinyGazetteer(), std::ios::binary);
  // With parentheses in place of the braces, this line could be read as the declaration of a
  // function.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string flipped = bytes;
  flipped[0] = 'X';  // the magic
  struct Case {
    const char* label;
    std::optional<std::string> file;  // none: no gazetteer
    std::string message;
  };
  // The cut copy keeps its first bytes, so the damage has to be noticed further on. The other
  // keeps its full length and differs at the first byte alone.
  const Case kCases[] = {
      {"missing", std::nullopt, "cannot be read"},
      {"cut short", bytes.substr(0, bytes.size() / 2), "damaged"},
      {"not a gazetteer", flipped, "damaged"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    // A plain folder and not a ZoneFolder, which would link a whole gazetteer in.
    test::TempFolder folder;
    if (c.file) test::WriteFile(folder.path() / "gazetteer.mwg", *c.file);
    // Three ways to need the gazetteer: a town by name, a position that lacks a meridian, and a
    // search.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"day", "Paris"}, {"month", "--lat", "48.85", "--lon", "2.35"}, {"towns", "--search", "par"}}) {
      SCOPED_TRACE(args[0]);
      const auto before = test::FolderSnapshot(folder.path());
      std::vector<std::string> all = args;
      all.insert(all.end(), {"--folder", folder.path().string()});
      const test::CliResult r = test::RunCli(all);
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_NE(r.err.find("gazetteer"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(test::FolderSnapshot(folder.path()), before);
    }
    // A position with its meridian needs no gazetteer, nor the Qibla.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"day", "--lat", "48.85", "--lon", "2.35", "--ref", "15"},
                                               {"qibla", "--lat", "48.85", "--lon", "2.35"}}) {
      std::vector<std::string> all = args;
      all.insert(all.end(), {"--folder", folder.path().string()});
      // Run in the same folder as the failures above, so it shows that the file is not demanded
      // before it is needed.
      EXPECT_EQ(test::RunCli(all).status, 0) << args[0];
    }
  }
}

// The command line takes the town an alternate name means, and refuses a
// name of no town with the closest names.
TEST(CliGazetteerTest, AlternateNamesAndTheClosestNames) {
  const ZoneFolder tiny(test::TinyGazetteer());
  // The town is spelled Kyiv in the gazetteer; the zone shows that the older name reached it.
  const json kiev = tiny.Json({"day", "Kiev", "--date", "2027-03-01"});
  EXPECT_EQ(kiev["place"]["zone"], "Europe/Kyiv") << kiev.dump();
  const test::CliResult typo = tiny.Run({"day", "Kiyv"});
  EXPECT_EQ(typo.status, 2);
  // Each suggestion carries its country, so it can be typed back as it stands to pick that town.
  EXPECT_NE(typo.err.find("did you mean \"Kyiv, UA\" or \"Kiev, MD\"?"), std::string::npos) << typo.err;
  EXPECT_EQ(typo.out, "");
  const test::CliResult search = tiny.Run({"towns", "--search", "Colgne"});
  // A search that finds nothing is still an answer, so it ends with status 0 where `day` gives 2
  // for a misspelt name. The suggestions go to the error stream in both.
  EXPECT_EQ(search.status, 0) << search.err;
  EXPECT_NE(search.err.find("did you mean \"Köln, DE\" or \"Cologne, IT\"?"), std::string::npos)
      << search.err;
}

TEST(CliGazetteerTest, TownsSearchListsTheGazetteersBesideTheAtlas) {
  const ZoneFolder tiny(test::TinyGazetteer());
  const test::CliResult paris = tiny.Run({"towns", "--search", "PAR"});
  ASSERT_EQ(paris.status, 0) << paris.err;
  const auto lines = test::SplitLines(paris.out);
  ASSERT_EQ(lines.size(), 3u) << paris.out;
  // Words splits at spaces, so the places in this list, and the [2] for the region below, hold
  // only for towns with a one-word name.
  EXPECT_EQ(test::Words(lines[0]), (std::vector<std::string>{"gazetteer", "Paris", "11", "FR", "48:51N",
                                                             "2:21E", "Europe/Paris", "2138551"}));
  EXPECT_EQ(test::Words(lines[1])[2], "TX");
  EXPECT_EQ(test::Words(lines[2])[2], "TN");

  // The part before the comma need only begin the name, and the part after it narrows by country,
  // as it does for `day`.
  const test::CliResult qualified = tiny.Run({"towns", "--search", "spring, us"});
  ASSERT_EQ(qualified.status, 0) << qualified.err;
  const auto springs = test::SplitLines(qualified.out);
  ASSERT_EQ(springs.size(), 2u) << qualified.out;
  EXPECT_EQ(test::Words(springs[0])[2], "MO") << "the more populous first";

  const test::CliResult atlas = tiny.Run({"towns", "--search", "green"});
  ASSERT_EQ(atlas.status, 0) << atlas.err;
  // The list has both sources, and the first word of a row tells which one it came from.
  EXPECT_EQ(test::Words(atlas.out).at(0), "atlas");
  EXPECT_EQ(test::Words(atlas.out).at(1), "GREENWICH");

  const test::CliResult none = tiny.Run({"towns", "--search", "Atlantis"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
}

}  // namespace
}  // namespace mwq

namespace mwq {
namespace {

// A town's zone reaches the calendar file (its VTIMEZONE and each event on
// its clock) and the next prayer, at the times the timetable gives.
TEST(CliZonesTest, TheZoneReachesTheCalendarFileAndTheNextPrayer) {
  const json month = RealWorld().Json({"month", "Sydney", "--month", "2026-12"});
  ASSERT_TRUE(month.is_object());
  // Both come from the first day of the month, 1 December, the date used in the event and in --now
  // below.
  const std::string fajr = month["days"][0]["fajr"], isha = month["days"][0]["isha"];
  const test::CliResult ics = RealWorld().Run({"month", "Sydney", "--month", "2026-12", "--format", "ics"});
  ASSERT_EQ(ics.status, 0) << ics.err;
  EXPECT_NE(ics.out.find("TZID:Australia/Sydney"), std::string::npos);
  // The start is written on the town's own clock, with the colon dropped and seconds added:
  // "HH:MM" becomes HHMM00. In UTC, Fajr at Sydney would fall on the day before.
  const std::string fajrStart =
      "DTSTART;TZID=Australia/Sydney:20261201T" + fajr.substr(0, 2) + fajr.substr(3, 2) + "00";
  EXPECT_NE(ics.out.find(fajrStart), std::string::npos) << fajrStart;

  // The moment is given with its offset, so the result does not hang on the machine's clock or
  // zone. At 20:00 the sun has set at Sydney and Isha is still to come, and its time must be the
  // one in the month's table.
  const test::CliResult next =
      RealWorld().Run({"next", "Sydney", "--now", "2026-12-01T20:00+11:00", "--format", "json"});
  ASSERT_EQ(next.status, 0) << next.err;
  const json n = json::parse(next.out);
  EXPECT_EQ(n["prayer"], "Isha");
  EXPECT_EQ(n["time"], isha);
}

}  // namespace
}  // namespace mwq
