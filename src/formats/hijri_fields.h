#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "formats/json_writer.h"
#include "hijri/hijri_date.h"
#include "language/language.h"

namespace mwq {

// "1 Ramadan 1447"; in another language its month's name and its digits.
std::string HijriDateText(const HijriDate& date);
std::string HijriDateText(const HijriDate& date, const Language& language);

// The CSV columns after the others: the header's and a day's cells (empty
// where the day has no Hijri date), each with its leading comma.
std::string HijriCsvHeader();
void AppendHijriCsvCells(std::string& out, const std::optional<HijriDate>& date,
                         const Language& language = {});

// The same as fields of a day's JSON object (null where it has none); the
// month's name in the language.
void AddHijriFields(nlohmann::ordered_json& row, const std::optional<HijriDate>& date,
                    const Language& language = {});
void WriteHijriFields(JsonWriter& row, const std::optional<HijriDate>& date, const Language& language = {});

}  // namespace mwq
