#pragma once

// The timetable's JSON as a tree of nlohmann values, dumped: what the
// program wrote before it wrote the text straight. The writer's tests hold
// its bytes to this, and its benchmark times this beside it.

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "astro/calendar.h"
#include "conventions/options.h"
#include "formats/language_table.h"
#include "formats/machine_formats.h"
#include "runs/method_run.h"
#include "runs/timetable.h"
#include "zones/zone_clock.h"

namespace mwq::reference {

inline nlohmann::ordered_json Time(const std::optional<TimetableTime>& t) {
  if (!t) return nullptr;
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(t->dial.hours),
                static_cast<int>(t->dial.minutes));
  return std::string(text);
}

inline nlohmann::ordered_json TimeAt(const TimetableDay& day, const std::optional<TimetableTime>& t) {
  if (!t) return nullptr;
  return IsoLocalDateTime(day.date, t->minutes, t->offset);
}

inline const char* Choice(std::int16_t choice, const char* first, const char* second) {
  return choice == 1 ? first : choice == 2 ? second : "both";
}

inline std::string JsonTable(const TimetableQuery& q, const Timetable& table, const Language& language = {}) {
  const Place& place = q.place;
  const Settings& s = q.settings;
  const ConventionChoice& c = q.convention;
  const auto angle = [](double v) { return std::round(v * 100.0) / 100.0; };
  nlohmann::ordered_json doc;
  doc["place"] = {
      {"name", PlaceNameText(q)},
      {"latitude", DegreesValue(place.latitude)},
      {"longitude", DegreesValue(place.longitude)},
      {"ref_longitude", DegreesValue(place.refLongitude)},
      {"height_m", place.height},
      {"summer_time", place.summerTime == 1},
      {"zone", q.zone.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(q.zone)}};
  const TwilightOfRun twilight = TwilightOf(c, s);
  nlohmann::ordered_json summer[2] = {nullptr, nullptr};
  if (table.window && !table.days.empty()) {
    const int year = static_cast<int>(table.days.front().date.year());
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, table.window->startMonth,
                  table.window->startDate);
    summer[0] = std::string(text);
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, table.window->endMonth, table.window->endDate);
    summer[1] = std::string(text);
  }
  nlohmann::ordered_json& settings = doc["settings"];
  settings["fajr_angle"] = angle(twilight.fajrAngle);
  settings["isha_angle"] = twilight.ishaAngle ? nlohmann::ordered_json(angle(*twilight.ishaAngle)) : nullptr;
  settings["fajr_choice"] = Choice(s.fajrChoice, "angle", "1/7 night");
  settings["asr_choice"] = Choice(s.asrChoice, "asr1", "asr2");
  settings["isha_choice"] = Choice(s.ishaChoice, "angle", "1/7 night");
  settings["summer_start"] = summer[0];
  settings["summer_end"] = summer[1];
  settings["method"] = MethodName(c);
  if (c.automatic) settings["method_reason"] = std::string(c.why);
  settings["asr"] = AsrSchoolOf(c, s) == conventions::AsrSchool::kHanafi ? "hanafi" : "standard";
  if (IsComputedMethod(c)) {
    settings["high_latitude"] = conventions::HighLatitudeName({c.highLatitude, c.polar, c.nearestLatitude});
    if (!twilight.ishaAngle) settings["isha_minutes"] = twilight.ishaMinutes;
  }
  if (c.adjustments != conventions::MinuteAdjustments{})
    for (std::size_t i = 0; i < c.adjustments.size(); ++i)
      settings["adjustments"][std::string(conventions::kPrayerNames[i])] = c.adjustments[i];
  doc["names"] = nlohmann::ordered_json::object();
  for (const auto& [key, name] : TimeNames(language)) doc["names"][key] = name;
  const std::size_t asr = IndexOf(AsrColumn(c, s));
  nlohmann::ordered_json days = nlohmann::ordered_json::array();
  for (const TimetableDay& day : table.days) {
    const Date& d = day.shown.date;
    char date[40];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
    nlohmann::ordered_json row;
    row["date"] = std::string(date);
    row["weekday"] = std::string(WeekdayName(d.day, d.month, d.year).substr(0, 3));
    row["summer_hour"] = day.summerTime;
    for (const PrayerColumn& column : kPrayerColumns) {
      const std::optional<TimetableTime>& t = day.times[IndexOf(column.column)];
      row[std::string(column.key)] = Time(t);
      row[std::string(column.key) + "_at"] = TimeAt(day, t);
    }
    row["asr"] = Time(day.times[asr]);
    const std::optional<HijriDate>& h = day.hijri;
    row["hijri_day"] = h ? nlohmann::ordered_json(h->day) : nullptr;
    row["hijri_month"] = h ? nlohmann::ordered_json(h->month) : nullptr;
    row["hijri_month_name"] =
        h ? nlohmann::ordered_json(std::string(language.HijriMonthName(h->month))) : nullptr;
    row["hijri_year"] = h ? nlohmann::ordered_json(h->year) : nullptr;
    for (const auto& [key, t] :
         {std::pair{"imsak", &day.imsak}, std::pair{"middle_of_night", &day.middleOfNight},
          std::pair{"last_third", &day.lastThirdOfNight}}) {
      row[key] = Time(*t);
      row[std::string(key) + "_at"] = TimeAt(day, *t);
    }
    days.push_back(std::move(row));
  }
  doc["days"] = std::move(days);
  return doc.dump(2) + "\n";
}

}  // namespace mwq::reference
