/*
 * Writes timetables and lists of towns as CSV and as JSON. CsvTable and JsonTable walk the same
 * days and take the angles, the Asr column and the place's name from the same helpers, CSV with
 * fixed decimals and JSON with numbers rounded to match. A timetable's JSON is streamed through
 * one JsonWriter, place first, then settings, names and days, so the order of the calls is the
 * order of the output. The lists of towns are built as nlohmann trees and then dumped.
 */
#include "formats/machine_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "astro/calendar.h"
#include "conventions/options.h"
#include "formats/hijri_fields.h"
#include "formats/json_writer.h"
#include "formats/language_table.h"
#include "formats/number_text.h"
#include "language/utf8.h"
#include "platform/cp437.h"
#include "runs/day_instants.h"
#include "runs/method_run.h"
#include "zones/zone_clock.h"

namespace mwq {

// Appends in place, so a table's rows need no string of their own for the date; IsoDate wraps it
// for callers that want one.
void AppendIsoDate(std::string& out, const Date& d) {
  AppendPadded(out, d.year, 4);
  out += '-';
  AppendPadded(out, d.month, 2);
  out += '-';
  AppendPadded(out, d.day, 2);
}

std::string IsoDate(const Date& d) {
  std::string text;
  AppendIsoDate(text, d);
  return text;
}

namespace {

constexpr std::string_view kCsvLineEnd = "\r\n";

// The offset of the day's times: one where they share it; on a day whose
// times fall either side of a clock change, each offset in the order the
// times reach it, joined by "/" ("-04:00/-03:00").
void AppendDayUtcOffset(std::string& out, const TimetableDay& day) {
  std::array<std::pair<long, std::chrono::seconds>, kColumnCount> shown;
  std::size_t count = 0;
  for (const std::optional<TimetableTime>& t : day.times) {
    if (t) shown[count++] = {t->minutes, t->offset};
  }
  // Pairs compare by their minutes first, so the sort puts the offsets in the order of the day's
  // times, whatever the order of the columns.
  std::sort(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    // Only an offset equal to the one just before it is left out: -04:00, -04:00, -03:00 gives
    // "-04:00/-03:00". A day without any time leaves the cell empty.
    if (i > 0 && shown[i].second == shown[i - 1].second) continue;
    if (i > 0) out += '/';
    out += UtcOffsetText(shown[i].second);
  }
}

void AppendHoursMinutes(std::string& out, const ClockTime& t) {
  AppendPadded(out, t.hours, 2);
  out += ':';
  AppendPadded(out, t.minutes, 2);
}

namespace {

// As printf's "%.Nf" writes it, correctly rounded, but without the cost of
// printf: a places file writes five of them a town.
std::string Fixed(double value, int decimals) {
  // The largest double has 309 digits before the point; with a sign, the point and the six
  // decimals used at most here it fits, so the result's error code isn't looked at.
  char text[400];  // the widest double, fixed
  const std::to_chars_result r =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, r.ptr);
}

}  // namespace

// Six decimals, to match the scale of 1e6 in DegreesValue.
std::string Degrees(double value) { return Fixed(value, 6); }

// JSON numbers with the decimals CSV writes, so both give the same value.
double RoundedTo(double value, double scale) { return std::round(value * scale) / scale; }
// A scale of 100 keeps the two decimals that Angle writes: 18.456 becomes 1845.6, rounds to 1846
// and gives 18.46.
double AngleValue(double value) { return RoundedTo(value, 100.0); }

// Booleans: 1 and 0 in CSV cells, true and false in JSON.
const char* CsvBoolean(bool value) { return value ? "1" : "0"; }

std::string Angle(double value) { return Fixed(value, 2); }

// Text without a comma, a quote or a line break is returned as it stands. Other text is put in
// quotes with each inner quote doubled, so a "b" becomes "a ""b""".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// 1 gives the first name and 2 the second; any other value, 0 included, gives "both".
const char* ChoiceName(std::int16_t choice, const char* first, const char* second) {
  return choice == 1 ? first : choice == 2 ? second : "both";
}

// A day of the summer-time window, or nothing for a place without it.
void WriteSummerDay(JsonWriter& w, std::string_view key, const Timetable& table, bool start) {
  // The window has only months and days of the month. The year comes from the table's first day,
  // so a table without days gives null as well.
  if (!table.window || table.days.empty()) return w.NullField(key);
  const SummerWindow& sw = *table.window;
  Date d;
  d.year = static_cast<std::int16_t>(static_cast<int>(table.days.front().date.year()));
  d.month = start ? sw.startMonth : sw.endMonth;
  d.day = start ? sw.startDate : sw.endDate;
  w.Field(key, IsoDate(d));
}

const char* AsrSchoolName(const TimetableQuery& q) {
  return AsrSchoolOf(q.convention, q.settings) == conventions::AsrSchool::kHanafi ? "hanafi" : "standard";
}

// "Sat", as the copies have it.
std::string_view WeekdayOf(const Date& d) { return WeekdayName(d.day, d.month, d.year).substr(0, 3); }

// The method and its choices beyond the angles: only what differs from
// classic's, so a classic run's settings stay as they were plus its name.
void WriteConvention(JsonWriter& settings, const TimetableQuery& q, const TwilightOfRun& twilight) {
  const ConventionChoice& c = q.convention;
  settings.Field("method", MethodName(c));
  if (c.automatic) settings.Field("method_reason", c.why);
  settings.Field("asr", AsrSchoolName(q));
  if (IsComputedMethod(c)) {
    settings.Field("high_latitude",
                   conventions::HighLatitudeName({c.highLatitude, c.polar, c.nearestLatitude}));
    // Written only where Isha is set by minutes and has no angle; WriteSettings has then given
    // "isha_angle" as null.
    if (!twilight.ishaAngle) settings.Field("isha_minutes", twilight.ishaMinutes);
  }
  // Left out when all the adjustments are the default ones. If one differs, the object lists them
  // all, the unchanged ones too.
  if (c.adjustments != conventions::MinuteAdjustments{}) {
    settings.Key("adjustments").BeginObject();
    // The index ties the two lists together: kPrayerNames must name the prayers in the order of
    // the adjustments and be at least as long.
    for (std::size_t i = 0; i < c.adjustments.size(); ++i)
      settings.Field(conventions::kPrayerNames[i], c.adjustments[i]);
    settings.EndObject();
  }
}

}  // namespace

// A spelling given by the caller wins and is used as it stands, so it must already be UTF-8. The
// place's own name is in code page 437 and is converted.
std::string PlaceNameText(const Place& place, std::string_view spelled) {
  return spelled.empty() ? Utf8Text(place.name) : std::string(spelled);
}

std::string PlaceNameText(const TimetableQuery& query) { return PlaceNameText(query.place, query.spelled); }

double DegreesValue(double degrees) { return RoundedTo(degrees, 1e6); }

namespace {

// Seven cells in the order of the header in TownsCsv, without a line end, so that SearchCsv can
// put its own cells before and after them.
std::string AtlasTownCells(const AtlasTown& t) {
  return CsvField(Utf8Text(t.name)) + "," + CsvField(Utf8Text(t.country)) + "," + Degrees(t.latitude) + "," +
         Degrees(t.longitude) + "," + Degrees(t.refLongitude) + "," + std::to_string(t.heightM) + "," +
         CsvBoolean(t.summerTime);
}

// The keys are the CSV column names, and ordered_json keeps them in this order.
nlohmann::ordered_json AtlasTownObject(const AtlasTown& t) {
  return {{"name", Utf8Text(t.name)},
          {"country", Utf8Text(t.country)},
          {"latitude", DegreesValue(t.latitude)},
          {"longitude", DegreesValue(t.longitude)},
          {"ref_longitude", DegreesValue(t.refLongitude)},
          {"height_m", t.heightM},
          {"summer_time", t.summerTime}};
}

// The list is taken by value and moved into the document, so a caller that moves its own list in
// pays for no copy.
std::string TownsDocument(nlohmann::ordered_json list) {
  nlohmann::ordered_json doc;
  doc["towns"] = std::move(list);
  return doc.dump(2) + "\n";
}

}  // namespace

std::string TownsCsv(const std::vector<AtlasTown>& towns) {
  std::string out = "name,country,latitude,longitude,ref_longitude,height_m,summer_time";
  out += kCsvLineEnd;
  for (const AtlasTown& t : towns) (out += AtlasTownCells(t)) += kCsvLineEnd;
  return out;
}

std::string TownsJson(const std::vector<AtlasTown>& towns) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AtlasTown& t : towns) list.push_back(AtlasTownObject(t));
  return TownsDocument(std::move(list));
}

std::string SearchCsv(const std::vector<AtlasTown>& atlas, const std::vector<GazetteerTown>& gazetteer) {
  std::string out =
      "source,name,country,latitude,longitude,ref_longitude,height_m,summer_time,region,zone,population";
  out += kCsvLineEnd;
  // The source and the seven shared cells make eight; the three commas add an empty region, zone
  // and population, for the header's eleven.
  for (const AtlasTown& t : atlas) (((out += "atlas,") += AtlasTownCells(t)) += ",,,") += kCsvLineEnd;
  for (const GazetteerTown& t : gazetteer) {
    // The four commas after the longitude leave the reference longitude, the height and the summer
    // time empty. The names here aren't converted by Utf8Text as the atlas's are, and the country
    // goes in without quoting.
    out += "gazetteer," + CsvField(t.name) + "," + t.country + "," + Degrees(t.latitude) + "," +
           Degrees(t.longitude) + ",,,," + CsvField(t.region) + "," + CsvField(t.zone) + "," +
           std::to_string(t.population);
    out += kCsvLineEnd;
  }
  return out;
}

std::string SearchJson(const std::vector<AtlasTown>& atlas, const std::vector<GazetteerTown>& gazetteer) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AtlasTown& t : atlas) {
    nlohmann::ordered_json town = {{"source", "atlas"}};
    // update adds the town's keys after "source", which so stays the first.
    town.update(AtlasTownObject(t));
    list.push_back(std::move(town));
  }
  for (const GazetteerTown& t : gazetteer) {
    // The keys that only atlas towns have are left out here, not given as null, so a reader must
    // allow for their absence.
    list.push_back({{"source", "gazetteer"},
                    {"name", t.name},
                    {"country", t.country},
                    {"latitude", DegreesValue(t.latitude)},
                    {"longitude", DegreesValue(t.longitude)},
                    {"region", t.region},
                    {"zone", t.zone},
                    {"population", t.population}});
  }
  return TownsDocument(std::move(list));
}

// Bytes 0x20 to 0x7E are the same in ASCII and are copied. The others, control bytes included, go
// through the code page's table: 0x82 is é there and becomes the two bytes C3 A9.
std::string Utf8Text(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
  }
  return out;
}

std::string CsvTable(const TimetableQuery& q, const Timetable& table, const Language& language) {
  std::string out = "date,weekday,summer_hour";
  for (const PrayerColumn& c : kPrayerColumns) (out += ',') += c.key;
  out +=
      ",place,latitude,longitude,ref_longitude,height_m,summer_time,fajr_angle,isha_angle,method,asr,zone,"
      "utc_offset";
  out += HijriCsvHeader();
  out += ",imsak,middle_of_night,last_third";
  out += kCsvLineEnd;
  const Place& place = q.place;
  const TwilightOfRun twilight = TwilightOf(q.convention, q.settings);
  const std::size_t asr = IndexOf(AsrColumn(q.convention, q.settings));
  // These cells, from the place to the method, are the same on each row, so they are built once.
  // An Isha set by minutes leaves the cell of its angle empty.
  const std::string placeCells =
      CsvField(PlaceNameText(q)) + "," + Degrees(place.latitude) + "," + Degrees(place.longitude) + "," +
      Degrees(place.refLongitude) + "," + std::to_string(place.height) + "," +
      CsvBoolean(place.summerTime == 1) + "," + Angle(twilight.fajrAngle) + "," +
      (twilight.ishaAngle ? Angle(*twilight.ishaAngle) : std::string()) + "," + MethodName(q.convention);
  // Kept apart from placeCells because the day's own Asr time stands between the method and the
  // zone.
  const std::string zoneCell = CsvField(q.zone);
  // Each row is appended in place: a year is some 60 kB.
  out.reserve(out.size() + table.days.size() * (placeCells.size() + zoneCell.size() + 128));
  for (const TimetableDay& day : table.days) {
    AppendIsoDate(out, day.shown.date);
    ((out += ',') += WeekdayOf(day.shown.date)) += ',';
    out += CsvBoolean(day.summerTime);
    // The cells follow the order of day.times but the header that of kPrayerColumns; the two must
    // agree for a time to stand under its own name. A missing time still gets its comma.
    for (const auto& time : day.times) {
      out += ',';
      if (time) AppendHoursMinutes(out, time->dial);
    }
    (out += ',') += placeCells;
    out += ',';
    // Repeats the time of one of the columns above, the one for the Asr school in force.
    if (day.times[asr]) AppendHoursMinutes(out, day.times[asr]->dial);
    ((out += ',') += zoneCell) += ',';
    AppendDayUtcOffset(out, day);
    AppendHijriCsvCells(out, day.hijri, language);
    // The last three cells, in the order the header ends with. They are listed by address so that
    // one loop serves them without copying.
    for (const std::optional<TimetableTime>* t : {&day.imsak, &day.middleOfNight, &day.lastThirdOfNight}) {
      out += ',';
      if (*t) AppendHoursMinutes(out, (*t)->dial);
    }
    out += kCsvLineEnd;
  }
  return out;
}

namespace {

// A time as "HH:MM" under its key and as an ISO 8601 local date-time with
// its offset under "<key>_at"; null for a time the day lacks. `text` is the
// caller's, kept to spare an allocation a field.
void WriteTimeFields(JsonWriter& row, std::string_view key, const TimetableDay& day,
                     const std::optional<TimetableTime>& time, std::string& text) {
  // Room for a key of up to 29 bytes and "_at". A longer key would be cut in the second field's
  // name only; the first is written whole.
  std::array<char, 32> atKey{};
  const std::size_t length = std::min(key.size(), atKey.size() - 3);
  std::copy_n(key.data(), length, atKey.data());
  std::copy_n("_at", 3, atKey.data() + length);
  const std::string_view at(atKey.data(), length + 3);
  // Both keys are written even without a time, so each day's object has the same fields.
  if (!time) {
    row.NullField(key);
    row.NullField(at);
    return;
  }
  text.clear();
  AppendHoursMinutes(text, time->dial);
  row.Field(key, text);
  text.clear();
  // Made from the day's date and the time's minutes and offset, not from the dial that gives
  // "HH:MM".
  AppendIsoLocalDateTime(text, day.date, time->minutes, time->offset);
  row.Field(at, text);
}

void WritePlace(JsonWriter& w, const TimetableQuery& q) {
  const Place& place = q.place;
  w.Key("place").BeginObject();
  w.Field("name", PlaceNameText(q));
  w.Field("latitude", DegreesValue(place.latitude));
  w.Field("longitude", DegreesValue(place.longitude));
  w.Field("ref_longitude", DegreesValue(place.refLongitude));
  w.Field("height_m", static_cast<int>(place.height));
  w.Field("summer_time", place.summerTime == 1);
  // An empty zone is null here, where CSV leaves its cell empty.
  if (q.zone.empty())
    w.NullField("zone");
  else
    w.Field("zone", q.zone);
  w.EndObject();
}

void WriteSettings(JsonWriter& w, const TimetableQuery& q, const Timetable& table) {
  const Settings& s = q.settings;
  const TwilightOfRun twilight = TwilightOf(q.convention, s);
  w.Key("settings").BeginObject();
  w.Field("fajr_angle", AngleValue(twilight.fajrAngle));
  if (twilight.ishaAngle)
    w.Field("isha_angle", AngleValue(*twilight.ishaAngle));
  else
    w.NullField("isha_angle");
  w.Field("fajr_choice", ChoiceName(s.fajrChoice, "angle", "1/7 night"));
  w.Field("asr_choice", ChoiceName(s.asrChoice, "asr1", "asr2"));
  w.Field("isha_choice", ChoiceName(s.ishaChoice, "angle", "1/7 night"));
  WriteSummerDay(w, "summer_start", table, true);
  WriteSummerDay(w, "summer_end", table, false);
  WriteConvention(w, q, twilight);
  w.EndObject();
}

// One day's object: its date, every time, "asr" (the school's column), its
// Hijri date, Imsak and the night's parts.
void WriteDay(JsonWriter& w, const TimetableDay& day, const PrayerColumn& asr, const Language& language,
              std::string& text) {
  w.BeginObject();
  // The buffer can be cleared and filled again for each field because the writer has copied the
  // text to its output before Field returns.
  text.clear();
  AppendIsoDate(text, day.shown.date);
  w.Field("date", text);
  w.Field("weekday", WeekdayOf(day.shown.date));
  w.Field("summer_hour", day.summerTime);
  for (const PrayerColumn& c : kPrayerColumns)
    WriteTimeFields(w, c.key, day, day.times[IndexOf(c.column)], text);
  // Only "HH:MM" is given under "asr"; the date-time is with the column's own fields, written just
  // above.
  if (const std::optional<TimetableTime>& t = day.times[IndexOf(asr.column)]) {
    text.clear();
    AppendHoursMinutes(text, t->dial);
    w.Field("asr", text);
  } else {
    w.NullField("asr");
  }
  WriteHijriFields(w, day.hijri, language);
  WriteTimeFields(w, "imsak", day, day.imsak, text);
  WriteTimeFields(w, "middle_of_night", day, day.middleOfNight, text);
  WriteTimeFields(w, "last_third", day, day.lastThirdOfNight, text);
  w.EndObject();
}

// What one day's object takes, about: the array's room is reserved at once.
constexpr std::size_t kDayBytes = 1100;

}  // namespace

std::string JsonTable(const TimetableQuery& q, const Timetable& table, const Language& language) {
  std::string out;
  // Only an estimate, which a longer document may outgrow: a month of 31 days reserves 1024 +
  // 34100 = 35124 bytes.
  out.reserve(1024 + table.days.size() * kDayBytes);
  JsonWriter w(out);
  w.BeginObject();
  WritePlace(w, q);
  WriteSettings(w, q, table);
  // The times' names in the run's language; the keys stay as they are.
  w.Key("names").BeginObject();
  for (const auto& [key, name] : TimeNames(language)) w.Field(key, name);
  w.EndObject();
  // The school's column depends on the query and not on the day, so it is found once for the whole
  // table.
  const PrayerColumn& asr = ColumnOf(AsrColumn(q.convention, q.settings));
  std::string text;
  // clear() keeps a string's room, so the days share this one allocation.
  text.reserve(32);
  w.Key("days").BeginArray();
  for (const TimetableDay& day : table.days) WriteDay(w, day, asr, language, text);
  w.EndArray();
  w.EndObject();
  // Goes straight to the string once the outermost object is closed, so the document ends with a
  // line break as TownsDocument's does.
  out += '\n';
  return out;
}

}  // namespace mwq
