#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli/report_runs.h"
#include "formats/hijri_fields.h"
#include "hijri/hijri_calendar.h"
#include "hijri/hijri_date.h"
#include "requests/hijri_text.h"

namespace mwq::cli {

// --hijri and --hijri-adjust as typed.
struct HijriArguments {
  std::string calendar;  // empty: Umm al-Qura, and no Hijri date in the text copy
  std::string adjustment;
};

void AddHijriOptions(CLI::App& sub, HijriArguments& arguments);

// What the options ask for; UsageError naming the option otherwise.
using requests::HijriChoice;
HijriChoice ParseHijriChoice(const HijriArguments& arguments);

// The reckoning the timetable dates its days by.
using requests::ReckoningOf;

// The month copy with each day's Hijri date at the end of its row.
std::string CopyWithHijriDates(const ReportRun& run);

}  // namespace mwq::cli
