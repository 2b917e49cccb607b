/*
 * Turns a day's Hijri date into plain text, CSV cells or JSON fields, the last for an nlohmann
 * tree or for the streaming JsonWriter. The CSV and JSON forms take an optional date and keep
 * their columns and keys without one, so rows and objects have one shape whatever the day.
 */
#include "formats/hijri_fields.h"

#include "formats/number_text.h"

namespace mwq {

std::string HijriDateText(const HijriDate& date) {
  return std::to_string(date.day) + " " + std::string(HijriMonthName(date.month)) + " " +
         std::to_string(date.year);
}

std::string HijriDateText(const HijriDate& date, const Language& language) {
  // Digits is given the whole joined text, the month's name included, not the two numbers alone.
  return language.Digits(std::to_string(date.day) + " " + std::string(language.HijriMonthName(date.month)) +
                         " " + std::to_string(date.year));
}

std::string HijriCsvHeader() { return ",hijri_day,hijri_month,hijri_month_name,hijri_year"; }

void AppendHijriCsvCells(std::string& out, const std::optional<HijriDate>& date, const Language& language) {
  if (!date) {
    // One comma for each of the four columns in HijriCsvHeader, so the cells after them keep their
    // places.
    out += ",,,,";
    return;
  }
  // No month name of any language has a comma or a quote to escape.
  out += ',';
  AppendPadded(out, date->day);
  out += ',';
  AppendPadded(out, date->month);
  (out += ',') += language.HijriMonthName(date->month);
  out += ',';
  AppendPadded(out, date->year);
}

void AddHijriFields(nlohmann::ordered_json& row, const std::optional<HijriDate>& date,
                    const Language& language) {
  // The nullptr becomes a JSON null, so the key is there even without a date.
  row["hijri_day"] = date ? nlohmann::ordered_json(date->day) : nullptr;
  row["hijri_month"] = date ? nlohmann::ordered_json(date->month) : nullptr;
  row["hijri_month_name"] =
      date ? nlohmann::ordered_json(std::string(language.HijriMonthName(date->month))) : nullptr;
  row["hijri_year"] = date ? nlohmann::ordered_json(date->year) : nullptr;
}

void WriteHijriFields(JsonWriter& row, const std::optional<HijriDate>& date, const Language& language) {
  if (!date) {
    for (const char* key : {"hijri_day", "hijri_month", "hijri_month_name", "hijri_year"}) row.NullField(key);
    return;
  }
  row.Field("hijri_day", date->day);
  row.Field("hijri_month", date->month);
  row.Field("hijri_month_name", language.HijriMonthName(date->month));
  row.Field("hijri_year", date->year);
}

}  // namespace mwq
