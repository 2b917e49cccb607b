#include "formats/machine_formats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "astro/calendar.h"
#include "conventions/options.h"
#include "formats/hijri_fields.h"
#include "formats/language_table.h"
#include "formats/number_text.h"
#include "language/utf8.h"
#include "platform/cp437.h"
#include "runs/day_instants.h"
#include "runs/method_run.h"
#include "zones/zone_clock.h"

namespace mwq {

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
  std::sort(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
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

std::string HoursMinutes(const ClockTime& t) {
  std::string text;
  AppendHoursMinutes(text, t);
  return text;
}

std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// JSON numbers with the decimals CSV writes, so both give the same value.
double RoundedTo(double value, double scale) { return std::round(value * scale) / scale; }
double AngleValue(double value) { return RoundedTo(value, 100.0); }

// Booleans: 1 and 0 in CSV cells, true and false in JSON.
const char* CsvBoolean(bool value) { return value ? "1" : "0"; }

std::string Angle(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

const char* ChoiceName(std::int16_t choice, const char* first, const char* second) {
  return choice == 1 ? first : choice == 2 ? second : "both";
}

// A day of the summer-time window, or nothing for a place without it.
nlohmann::json SummerDay(const Timetable& table, bool start) {
  if (!table.window || table.days.empty()) return nullptr;
  const SummerWindow& w = *table.window;
  Date d;
  d.year = static_cast<std::int16_t>(static_cast<int>(table.days.front().date.year()));
  d.month = start ? w.startMonth : w.endMonth;
  d.day = start ? w.startDate : w.endDate;
  return IsoDate(d);
}

const char* AsrSchoolName(const TimetableQuery& q) {
  return AsrSchoolOf(q.convention, q.settings) == conventions::AsrSchool::kHanafi ? "hanafi" : "standard";
}

// "Sat", as the copies have it.
std::string_view WeekdayOf(const Date& d) { return WeekdayName(d.day, d.month, d.year).substr(0, 3); }

// The method and its choices beyond the angles: only what differs from
// classic's, so a classic run's settings stay as they were plus its name.
void AddConvention(nlohmann::ordered_json& settings, const TimetableQuery& q, const TwilightOfRun& twilight) {
  const ConventionChoice& c = q.convention;
  settings["method"] = MethodName(c);
  if (c.automatic) settings["method_reason"] = std::string(c.why);
  settings["asr"] = AsrSchoolName(q);
  if (IsComputedMethod(c)) {
    settings["high_latitude"] = conventions::HighLatitudeName({c.highLatitude, c.polar, c.nearestLatitude});
    if (!twilight.ishaAngle) settings["isha_minutes"] = twilight.ishaMinutes;
  }
  if (c.adjustments != conventions::MinuteAdjustments{}) {
    nlohmann::ordered_json adjust = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < c.adjustments.size(); ++i)
      adjust[std::string(conventions::kPrayerNames[i])] = c.adjustments[i];
    settings["adjustments"] = std::move(adjust);
  }
}

}  // namespace

std::string PlaceNameText(const TimetableQuery& query) {
  return query.spelled.empty() ? Utf8Text(query.place.name) : query.spelled;
}

double DegreesValue(double degrees) { return RoundedTo(degrees, 1e6); }

namespace {

std::string AtlasTownCells(const AtlasTown& t) {
  return CsvField(Utf8Text(t.name)) + "," + CsvField(Utf8Text(t.country)) + "," + Degrees(t.latitude) + "," +
         Degrees(t.longitude) + "," + Degrees(t.refLongitude) + "," + std::to_string(t.heightM) + "," +
         CsvBoolean(t.summerTime);
}

nlohmann::ordered_json AtlasTownObject(const AtlasTown& t) {
  return {{"name", Utf8Text(t.name)},
          {"country", Utf8Text(t.country)},
          {"latitude", DegreesValue(t.latitude)},
          {"longitude", DegreesValue(t.longitude)},
          {"ref_longitude", DegreesValue(t.refLongitude)},
          {"height_m", t.heightM},
          {"summer_time", t.summerTime}};
}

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
  for (const AtlasTown& t : atlas) (((out += "atlas,") += AtlasTownCells(t)) += ",,,") += kCsvLineEnd;
  for (const GazetteerTown& t : gazetteer) {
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
    town.update(AtlasTownObject(t));
    list.push_back(std::move(town));
  }
  for (const GazetteerTown& t : gazetteer) {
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
  const std::string placeCells =
      CsvField(PlaceNameText(q)) + "," + Degrees(place.latitude) + "," + Degrees(place.longitude) + "," +
      Degrees(place.refLongitude) + "," + std::to_string(place.height) + "," +
      CsvBoolean(place.summerTime == 1) + "," + Angle(twilight.fajrAngle) + "," +
      (twilight.ishaAngle ? Angle(*twilight.ishaAngle) : std::string()) + "," + MethodName(q.convention);
  const std::string zoneCell = CsvField(q.zone);
  // Each row is appended in place: a year is some 60 kB.
  out.reserve(out.size() + table.days.size() * (placeCells.size() + zoneCell.size() + 128));
  for (const TimetableDay& day : table.days) {
    AppendIsoDate(out, day.shown.date);
    ((out += ',') += WeekdayOf(day.shown.date)) += ',';
    out += CsvBoolean(day.summerTime);
    for (const auto& time : day.times) {
      out += ',';
      if (time) AppendHoursMinutes(out, time->dial);
    }
    (out += ',') += placeCells;
    out += ',';
    if (day.times[asr]) AppendHoursMinutes(out, day.times[asr]->dial);
    ((out += ',') += zoneCell) += ',';
    AppendDayUtcOffset(out, day);
    AppendHijriCsvCells(out, day.hijri, language);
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
// its offset under "<key>_at"; null for a time the day lacks.
void AddTimeFields(nlohmann::ordered_json& row, std::string_view key, const TimetableDay& day,
                   const std::optional<TimetableTime>& time) {
  const std::string name(key);
  row[name] = time ? nlohmann::ordered_json(HoursMinutes(time->dial)) : nullptr;
  row[name + "_at"] =
      time ? nlohmann::ordered_json(IsoLocalDateTime(day.date, time->minutes, time->offset)) : nullptr;
}

}  // namespace

std::string JsonTable(const TimetableQuery& q, const Timetable& table, const Language& language) {
  const Place& place = q.place;
  const Settings& s = q.settings;
  nlohmann::ordered_json doc;
  doc["place"] = {{"name", PlaceNameText(q)},
                  {"latitude", DegreesValue(place.latitude)},
                  {"longitude", DegreesValue(place.longitude)},
                  {"ref_longitude", DegreesValue(place.refLongitude)},
                  {"height_m", place.height},
                  {"summer_time", place.summerTime == 1}};
  doc["place"]["zone"] = q.zone.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(q.zone);
  const TwilightOfRun twilight = TwilightOf(q.convention, s);
  doc["settings"] = {
      {"fajr_angle", AngleValue(twilight.fajrAngle)},
      {"isha_angle", twilight.ishaAngle ? nlohmann::ordered_json(AngleValue(*twilight.ishaAngle)) : nullptr},
      {"fajr_choice", ChoiceName(s.fajrChoice, "angle", "1/7 night")},
      {"asr_choice", ChoiceName(s.asrChoice, "asr1", "asr2")},
      {"isha_choice", ChoiceName(s.ishaChoice, "angle", "1/7 night")},
      {"summer_start", SummerDay(table, true)},
      {"summer_end", SummerDay(table, false)}};
  AddConvention(doc["settings"], q, twilight);
  // The times' names in the run's language; the keys stay as they are.
  doc["names"] = nlohmann::ordered_json::object();
  for (const auto& [key, name] : TimeNames(language)) doc["names"][key] = name;
  const PrayerColumn& asr = ColumnOf(AsrColumn(q.convention, q.settings));
  nlohmann::ordered_json days = nlohmann::ordered_json::array();
  for (const TimetableDay& day : table.days) {
    nlohmann::ordered_json row = {{"date", IsoDate(day.shown.date)},
                                  {"weekday", std::string(WeekdayOf(day.shown.date))},
                                  {"summer_hour", day.summerTime}};
    for (const PrayerColumn& c : kPrayerColumns) AddTimeFields(row, c.key, day, day.times[IndexOf(c.column)]);
    row["asr"] = row[std::string(asr.key)];
    AddHijriFields(row, day.hijri, language);
    AddTimeFields(row, "imsak", day, day.imsak);
    AddTimeFields(row, "middle_of_night", day, day.middleOfNight);
    AddTimeFields(row, "last_third", day, day.lastThirdOfNight);
    days.push_back(std::move(row));
  }
  doc["days"] = std::move(days);
  return doc.dump(2) + "\n";
}

}  // namespace mwq
