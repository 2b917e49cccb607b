#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli/report_runs.h"
#include "hijri/hijri_calendar.h"
#include "hijri/hijri_date.h"

namespace mwq::cli {

// --hijri and --hijri-adjust as typed.
struct HijriArguments {
  std::string calendar;  // empty: Umm al-Qura, and no Hijri date in the text copy
  std::string adjustment;
};

void AddHijriOptions(CLI::App& sub, HijriArguments& arguments);

// What the options ask for; UsageError naming the option otherwise.
struct HijriChoice {
  HijriCalendar calendar = HijriCalendar::kUmmAlQura;
  int adjustmentDays = 0;
  bool asked = false;  // --hijri was given
};
HijriChoice ParseHijriChoice(const HijriArguments& arguments);

// The reckoning the timetable dates its days by.
HijriReckoning ReckoningOf(const HijriChoice& choice);

// "1 Ramadan 1447".
std::string HijriDateText(const HijriDate& date);

// The CSV columns after the others: the header's and a day's cells (empty
// where the day has no Hijri date), each with its leading comma.
std::string HijriCsvHeader();
void AppendHijriCsvCells(std::string& out, const std::optional<HijriDate>& date);

// The same as fields of a day's JSON object (null where it has none).
void AddHijriFields(nlohmann::ordered_json& row, const std::optional<HijriDate>& date);

// The month copy with each day's Hijri date at the end of its row.
std::string CopyWithHijriDates(const ReportRun& run);

}  // namespace mwq::cli
