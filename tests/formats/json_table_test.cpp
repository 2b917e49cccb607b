/*
 * Holds the program's JSON and CSV writers to independent references, byte for byte. Make turns a
 * Case into a resolved query and its timetable, the pair that JsonTable and CsvTable take.
 * JsonTable is compared with the reference built on a JSON tree, and a second test parses its
 * output to prove that the chosen cases do produce the nulls and values they are named for.
 * JsonWriter is compared directly with nlohmann's dump(2), refusals included, and the CSV numbers
 * with snprintf. The tests read the project's own data folder, so the towns named in the cases
 * must exist in it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formats/json_writer.h"
#include "formats/machine_formats.h"
#include "places/read_only_files.h"
#include "places/resolve_place.h"
#include "requests/convention_text.h"
#include "requests/hijri_text.h"
#include "requests/language_choice.h"
#include "requests/place_text.h"
#include "runs/atlas_table.h"
#include "support/json_table_reference.h"

namespace mwq {
namespace {

using namespace std::chrono;
using requests::Spelling;

// The source tree's data, from which Make reads the settings and the places. The expected values
// do not depend on a machine's installed files.
const std::filesystem::path kFolder = std::filesystem::path(MAWQITAR_SOURCE_DIR) / "data";

// kNoDay makes a timetable of zero days, to cover an empty list of days.
enum class Span { kDay, kMonth, kYear, kNoDay };

// Members have defaults so that a case names just what it is about. The date in `first` is used
// whole for a single day, by year and month for a month, and by year alone for a year, yet the
// full date still goes into resolving the place.
struct Case {
  const char* what = "";
  requests::PlaceArguments place = {};
  requests::ConventionArguments conventions = {};
  Span span = Span::kDay;
  year_month_day first = {};
  std::string hijri =
      "";  // "": no Hijri dates; else the calendar ("default" for the default) and its adjustment
  std::string hijriAdjust = "";
  std::string spelled = "";  // set: the place's name in place of the gazetteer's
};

// The query a front-end makes of the case, resolved on the program's data.
struct Made {
  TimetableQuery query;
  Timetable table;
};

// The order matters: the place is resolved with the settings already read, an automatic method
// needs the resolved place's country, and the timetable is made last from the finished query. The
// atlas and the gazetteer belong to the caller and serve many calls.
Made Make(const Case& c, AtlasTable& atlas, GazetteerFile& gazetteer) {
  Made m;
  TimetableQuery& q = m.query;
  std::ostringstream notes;
  q.convention = requests::ParseConventionArguments(c.conventions, Spelling::kQuery);
  q.settings = ReadSettingsOnly(kFolder, notes);
  PlaceFiles files{kFolder, atlas, gazetteer};
  // Date is filled with 16-bit fields in braces, which refuse narrowing, and the chrono types
  // convert by explicit casts only, hence two casts for each part.
  const Date around{static_cast<std::int16_t>(static_cast<unsigned>(c.first.day())),
                    static_cast<std::int16_t>(static_cast<unsigned>(c.first.month())),
                    static_cast<std::int16_t>(static_cast<int>(c.first.year()))};
  const ResolvedPlace resolved = ResolvePlace(requests::PlaceQueryOf(c.place, true, Spelling::kQuery, "town"),
                                              files, q.settings, around, notes);
  q.place = resolved.place;
  q.zone = resolved.zone;
  // Replaces the printed name alone. Place and zone stay those of the town looked up, so the
  // Arabic case has Mecca's position under another spelling.
  q.spelled = c.spelled.empty() ? resolved.spelled : c.spelled;
  // Has to stand between resolving the place and making the table, because the times depend on the
  // method chosen here.
  if (q.convention.automatic) ChooseMethodOfCountry(q.convention, CountryOfPlace(resolved, gazetteer));
  if (!c.hijri.empty())
    q.hijri = requests::ReckoningOf(
        requests::ParseHijriChoice(c.hijri == "default" ? "" : c.hijri, c.hijriAdjust, Spelling::kQuery));
  const int year = static_cast<int>(c.first.year());
  // A day and no day share one call and differ in the count, 1 or 0; a month or a year takes its
  // length from the calendar.
  m.table = c.span == Span::kDay     ? MakeTimetable(q, c.first, 1)
            : c.span == Span::kNoDay ? MakeTimetable(q, c.first, 0)
            : c.span == Span::kMonth ? MonthTimetable(q, year, static_cast<unsigned>(c.first.month()))
                                     : YearTimetable(q, year);
  return m;
}

// Sets the name and leaves the other arguments at their defaults, so the place is found by name.
requests::PlaceArguments Town(const char* name) {
  requests::PlaceArguments a;
  a.place = name;
  return a;
}

requests::PlaceArguments Position(const char* lat, const char* lon, const char* tz, const char* ref = "",
                                  const char* height = "", const char* summer = "") {
  // The members' order is not that of the parameters: the empty name comes first and the zone,
  // third in the call, goes last. All are strings, so a swap would compile without complaint.
  return {"", lat, lon, ref, height, summer, tz};
}

// Arguments left out are passed as empty strings, in the members' own order.
requests::ConventionArguments Method(const char* method, const char* asr = "", const char* highLatitude = "",
                                     const char* adjust = "", const char* imsak = "") {
  return {method, asr, highLatitude, adjust, imsak};
}

year_month_day On(int y, unsigned m, unsigned d) { return year{y} / m / d; }

// Each case is there for a shape of the output: null times, an exponent, an absent zone, no days,
// or a name that needs escaping. The comparison is on the whole text, so spacing, key order and
// number format count as well as values.
TEST(JsonTableTest, TheSameBytesAsTheTreeDumped) {
  const std::vector<Case> cases = {
      {.what = "an atlas town, a day",
       .place = Town("Mecca"),
       .span = Span::kDay,
       .first = On(2027, 1, 10),
       .hijri = "default"},
      {.what = "an atlas town with summer time, a year",
       .place = Town("London"),
       .span = Span::kYear,
       .first = On(2026, 1, 1),
       .hijri = "default"},
      {.what = "a gazetteer town, the civil calendar a day on",
       .place = Town("Zürich"),
       .conventions = Method("mwl"),
       .span = Span::kMonth,
       .first = On(2027, 3, 1),
       .hijri = "civil",
       .hijriAdjust = "1"},
      {.what = "polar day: no Isha, no Fajr",
       .place = Town("Tromsø"),
       .conventions = Method("mwl", "", "none"),
       .span = Span::kMonth,
       .first = On(2027, 6, 1),
       .hijri = "default"},
      {.what = "polar night: no sunrise, no Maghrib",
       .place = Town("Tromsø"),
       .span = Span::kMonth,
       .first = On(2027, 12, 1),
       .hijri = "umm-al-qura",
       .hijriAdjust = "-2"},
      {.what = "the method of the country, with its reason",
       .place = Town("Ürümqi"),
       .conventions = Method("auto"),
       .span = Span::kDay,
       .first = On(2027, 4, 2),
       .hijri = "default"},
      {.what = "Isha by minutes, Hanafi, adjustments and Imsak",
       .place = Town("São Paulo"),
       .conventions = Method("umm-al-qura", "hanafi", "", "fajr=+2,isha=-1", "15"),
       .span = Span::kMonth,
       .first = On(2027, 2, 1),
       .hijri = "default"},
      {.what = "a seasonal method",
       .place = Town("İzmir"),
       .conventions = Method("moonsighting"),
       .span = Span::kYear,
       .first = On(2027, 1, 1),
       .hijri = "default"},
      {.what = "a position near 0,0: degrees in exponent form",
       .place = Position("0.0000004", "-0.000001", "UTC"),
       .span = Span::kDay,
       .first = On(2027, 1, 1),
       .hijri = "default"},
      {.what = "a position on its own meridian, no zone, no Hijri dates",
       .place = Position("-33.9249", "18.4241", "", "30", "12", "yes"),
       .span = Span::kMonth,
       .first = On(2027, 10, 1)},
      {.what = "a nearest-latitude rule",
       .place = Town("Reykjavík"),
       .conventions = Method("isna", "", "nearest-latitude=55"),
       .span = Span::kDay,
       .first = On(2027, 6, 21),
       .hijri = "civil"},
      {.what = "no days at all",
       .place = Town("Mecca"),
       .span = Span::kNoDay,
       .first = On(2027, 1, 10),
       .hijri = "default"},
      {.what = "Arabic",
       .place = Town("Mecca"),
       .span = Span::kDay,
       .first = On(2027, 1, 10),
       .hijri = "default",
       .spelled = "مكة المكرمة"},
      {.what = "Cyrillic, CJK, Devanagari and an emoji",
       .place = Town("Zürich"),
       .span = Span::kDay,
       .first = On(2027, 1, 10),
       .hijri = "default",
       .spelled = "Москва 東京 दिल्ली 🕌"},
      {.what = "quotes, backslashes and control characters",
       .place = Town("Zürich"),
       .span = Span::kDay,
       .first = On(2027, 1, 10),
       .hijri = "default",
       .spelled = "a \"b\" \\c\\ \t\n\r\b\f \x01\x1f\x7f /"},
  };
  // Shared by all the cases, so the place data need not be set up again for each one.
  AtlasTable atlas;
  GazetteerFile gazetteer(kFolder);
  for (const Case& c : cases) {
    const Made m = Make(c, atlas, gazetteer);
    EXPECT_EQ(JsonTable(m.query, m.table), reference::JsonTable(m.query, m.table)) << c.what;
  }
  // The names of every language the program speaks, right to left ones too.
  std::vector<std::string> notices;
  const requests::LanguageSet languages(MAWQITAR_LOCALE_DIR, notices);
  // The first case is reused for the languages, so the language is the only thing that changes
  // from one comparison to the next.
  const Made m = Make(cases[0], atlas, gazetteer);
  for (const char* code : {"ar", "ur", "fa", "tr", "ms", "id", "bn", "fr", "ru"}) {
    bool known = false;
    const Language& language = languages.Choose(code, "", known);
    // Choose returns a Language whether or not it knows the code, so without this check a missing
    // translation could be compared in some other language and still match.
    ASSERT_TRUE(known) << code;
    EXPECT_EQ(JsonTable(m.query, m.table, language), reference::JsonTable(m.query, m.table, language))
        << code;
  }
}

// The cases above must reach what they name, or they prove nothing.
TEST(JsonTableTest, TheCasesReachTheirFields) {
  AtlasTable atlas;
  GazetteerFile gazetteer(kFolder);
  // Parsing also proves that the text is valid JSON, since parse throws on anything else.
  const auto fields = [&](const Case& c) {
    const Made m = Make(c, atlas, gazetteer);
    return nlohmann::json::parse(JsonTable(m.query, m.table));
  };
  // Kept const on purpose of the null checks below: on a non-const object, operator[] adds a
  // missing key with a null value, and an absent field would pass for a null one. One day at the
  // solstice makes days[0] a polar day.
  const nlohmann::json polar = fields({.place = Town("Tromsø"),
                                       .conventions = Method("mwl", "", "none"),
                                       .span = Span::kDay,
                                       .first = On(2027, 6, 21)});
  // With the high-latitude rule "none" nothing stands in for the twilight that does not occur, so
  // the time is null.
  EXPECT_TRUE(polar["days"][0]["isha"].is_null());
  EXPECT_EQ(polar["place"]["name"], "Tromsø");
  const nlohmann::json night =
      fields({.place = Town("Tromsø"), .span = Span::kDay, .first = On(2027, 12, 20)});
  EXPECT_TRUE(night["days"][0]["sunrise"].is_null());
  const nlohmann::json minutes = fields({.place = Town("São Paulo"),
                                         .conventions = Method("umm-al-qura", "", "", "fajr=+2", "15"),
                                         .span = Span::kDay,
                                         .first = On(2027, 2, 1)});
  // This method counts Isha in minutes after Maghrib, so the angle is null and the minutes carry
  // the value.
  EXPECT_TRUE(minutes["settings"]["isha_angle"].is_null());
  EXPECT_EQ(minutes["settings"]["isha_minutes"], 90);
  EXPECT_EQ(minutes["settings"]["adjustments"]["fajr"], 2);
  EXPECT_FALSE(minutes["days"][0]["imsak"].is_null());
  const nlohmann::json exponent = fields(
      {.place = Position("0.0000004", "-0.000001", "UTC"), .span = Span::kDay, .first = On(2027, 1, 1)});
  // The longitude given as "-0.000001" must come back as the same number after being written with
  // an exponent and parsed.
  EXPECT_EQ(exponent["place"]["longitude"], -1e-06);
  EXPECT_TRUE(
      fields({.place = Town("Mecca"), .span = Span::kNoDay, .first = On(2027, 1, 1)})["days"].empty());
}

// For failure messages, where the raw bytes may not be printable. The bytes c0 af become "c0 af ",
// with a trailing blank.
std::string Hex(const std::string& bytes) {
  std::string text;
  // Room for two digits, the blank and the closing zero.
  char hex[4];
  // Unsigned on purpose: where char is signed, 0x80 would widen to a negative int and print as
  // ffffff80.
  for (unsigned char b : bytes) {
    std::snprintf(hex, sizeof hex, "%02x ", b);
    text += hex;
  }
  return text;
}

// Every string nlohmann escapes, byte for byte, and every one it refuses
// as no UTF-8, refused with its own message.
TEST(JsonWriterTest, StringsEscapedAsNlohmannDoes) {
  std::vector<std::string> texts = {"", "plain", "\"", "\\", "\x7f", "é", "\xe2\x82\xac", "\xf0\x9f\x95\x8c",
                                    // overlong, surrogate, past U+10FFFF, cut short, a lone continuation
                                    "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "ab\xe2\x82", "\x80",
                                    "\xf5\x80\x80\x80", "\xef\xbf\xbf"};
  // The 32 control characters, each between brackets to show that its neighbours are untouched.
  // The character is appended as a char, so the zero byte stays in the string instead of ending
  // it.
  for (int c = 0; c < 0x20; ++c) texts.push_back(std::string("<") + static_cast<char>(c) + ">");
  // A fixed seed gives the same texts in every run, so a failure can be repeated and the count of
  // refusals checked at the end is stable.
  std::mt19937 random(20270101);
  // Bytes drawn mostly from the edges of UTF-8's ranges, where a decoder errs.
  const unsigned char edges[] = {0x00, 0x1f, 0x20, 0x22, 0x5c, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf,
                                 0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff, 'a'};
  for (int i = 0; i < 20000; ++i) {
    // Zero to five bytes: enough for a complete four-byte sequence with one byte beside it, and
    // short enough that many are cut off.
    std::string text(random() % 6, '\0');
    // The array's elements are single bytes, so sizeof is also their number, 24.
    for (char& b : text) b = static_cast<char>(edges[random() % sizeof edges]);
    texts.push_back(text);
  }
  int refused = 0;
  for (const std::string& text : texts) {
    // Declared inside the loop so that each text starts with empty results; the writer appends to
    // `got`.
    std::string expected, error, got, gotError;
    try {
      // The tree accepts any bytes. It is dump that checks the UTF-8 and throws, so the call must
      // be inside the try.
      expected = nlohmann::json(text).dump(2);
    } catch (const nlohmann::json::exception& e) {
      error = e.what();
    }
    try {
      JsonWriter(got).String(text);
    } catch (const nlohmann::json::exception& e) {
      gotError = e.what();
    }
    if (!error.empty()) ++refused;
    // Compared for accepted texts too, where both messages are empty; a text refused by one side
    // alone fails here.
    EXPECT_EQ(gotError, error) << Hex(text);
    // After a refusal the output is not compared, since `got` may already hold the part written
    // before the bad byte.
    if (error.empty()) {
      EXPECT_EQ(got, expected) << Hex(text);
    }
  }
  // Makes sure the random texts really exercise the refusals; with none refused, the error
  // comparison would prove nothing.
  EXPECT_GT(refused, 1000);
}

// Containers and numbers laid out as dump(2) lays them out.
TEST(JsonWriterTest, LayoutAsDumpGivesIt) {
  // The ordered kind keeps keys as inserted, like the writer, which emits them as called. Plain
  // json sorts them and would put "empty_array" before "empty_object".
  nlohmann::ordered_json tree;
  tree["empty_object"] = nlohmann::ordered_json::object();
  tree["empty_array"] = nlohmann::ordered_json::array();
  // Includes whole numbers, which keep a ".0", the negative zero, which keeps its sign, and values
  // on either side of the switch to an exponent.
  tree["numbers"] = {0.0, -0.0, 18.0, 21.42664, 1e-06, -1.5e-07, 1e16, 123456789.125, 0.1};
  // The smallest long is written as a subtraction because its digits without the sign do not fit a
  // long.
  tree["integers"] = {0, -1, 2147483647L, -9223372036854775807L - 1};
  // A braced list whose elements are all pairs led by a string becomes an object, so the inner one
  // is an object with three keys and the outer one an array of two. The explicit array call keeps
  // the single "x" a list.
  tree["nested"] = {{{"a", nullptr}, {"b", true}, {"c", false}}, nlohmann::ordered_json::array({"x"})};
  std::string got;
  JsonWriter w(got);
  // The calls below follow the tree built above member for member. Each Begin needs its matching
  // End, and inside an object a value comes after its Key or through a Field call.
  w.BeginObject();
  w.Key("empty_object").BeginObject();
  w.EndObject();
  w.Key("empty_array").BeginArray();
  w.EndArray();
  w.Key("numbers").BeginArray();
  // The same numbers in the same order as in the tree; the two lists must be changed together.
  for (double d : {0.0, -0.0, 18.0, 21.42664, 1e-06, -1.5e-07, 1e16, 123456789.125, 0.1}) w.Double(d);
  w.EndArray();
  w.Key("integers").BeginArray();
  for (long n : {0L, -1L, 2147483647L, -9223372036854775807L - 1}) w.Integer(n);
  w.EndArray();
  w.Key("nested").BeginArray();
  w.BeginObject();
  // NullField and Field write key and value in one call, the counterpart of Key followed by a
  // value.
  w.NullField("a");
  w.Field("b", true);
  w.Field("c", false);
  w.EndObject();
  w.BeginArray();
  w.String("x");
  w.EndArray();
  w.EndArray();
  w.EndObject();
  EXPECT_EQ(got, tree.dump(2));
}

// CSV's degrees and angles are printf's "%.6f" and "%.2f" to the byte:
// halves, the smallest values either side of zero, signs and the extremes.
TEST(CsvTableTest, DegreesAndAnglesAsPrintfWritesThem) {
  std::mt19937_64 random(20270101);
  std::uniform_real_distribution<double> latitude(-90.0, 90.0), longitude(-180.0, 180.0);
  // 0.0000005 lies at half of the sixth decimal, so its exact binary value decides the rounding.
  // -1e-7 rounds to zero but printf keeps the sign and gives "-0.000000", as it does for -0.0.
  std::vector<std::pair<double, double>> positions = {
      {0.0000005, -0.0000005},    {12.3456785, -12.3456785}, {1e-7, -1e-7},          {-0.0, 0.0},
      {89.9999995, -179.9999995}, {45.125, -0.015},          {-33.0000015, 151.2093}};
  // 2000 random positions, appended after the chosen ones, cover ordinary values over the full
  // range of both coordinates.
  for (int i = 0; i < 2000; ++i) positions.emplace_back(latitude(random), longitude(random));
  AtlasTable atlas;
  GazetteerFile gazetteer(kFolder);
  // The reference: snprintf itself. The 64 characters are ample for coordinates and angles, also
  // at the 17 digits used in the failure messages.
  const auto printed = [](const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return std::string(text);
  };
  for (const auto& [lat, lon] : positions) {
    // The case asks for one day, the default span, and no Hijri dates.
    Case c{.place = Position("0", "0", "UTC"), .first = On(2027, 1, 10)};
    Made m = Make(c, atlas, gazetteer);
    // Set after the table was made, so the times remain those of 0,0. That does no harm here, as
    // the test looks at the written digits of the query's values and not at the times.
    m.query.place.latitude = lat;
    m.query.place.longitude = lon;
    // A latitude of 45.125 gives 10 + 135.125 / 18 = 17.5069..., which must be written as 17.51.
    m.query.settings.fajrAngle = 10.0 + (lat + 90.0) / 18.0;  // 10 to 20, with halves among them
    const std::string csv = CsvTable(m.query, m.table);
    // Skips the header line and its two-character line end, so a match can come from the data
    // alone.
    const std::string row = csv.substr(csv.find("\r\n") + 2);
    // Latitude and longitude are searched as neighbours with commas around them. Without the
    // leading comma "5.125000" would also be found inside "45.125000".
    const std::string cells = printed("%.6f", lat) + "," + printed("%.6f", lon) + ",";
    EXPECT_NE(row.find("," + cells), std::string::npos)
        << printed("%.17g", lat) << " " << printed("%.17g", lon);
    EXPECT_NE(row.find("," + printed("%.2f", m.query.settings.fajrAngle) + ","), std::string::npos)
        << printed("%.17g", m.query.settings.fajrAngle);
  }
}

}  // namespace
}  // namespace mwq
