#pragma once

#include <string>
#include <vector>

#include "formats/prepared_day.h"

namespace mwq {

struct CurrentRun;
struct Settings;

// The month copy's margin (none where every column is shown), its column
// heading and its rule of "=".
struct MonthCopyLayout {
  std::string margin, heading, rule;
};
MonthCopyLayout MonthCopyLayoutOf(const Settings& settings);

// The lines of the month copy without line ends: the header (with the
// settings' custom line when wanted), one day's row, and the notes and the
// footer. Every line but an empty one has the margin.
std::vector<std::string> MonthCopyHeaderLines(const CurrentRun& run, const MonthCopyLayout& layout,
                                              const ReportDay& day, bool wantCustom);
std::string MonthCopyRowLine(const CurrentRun& run, const MonthCopyLayout& layout, const ReportDay& day);
std::vector<std::string> MonthCopyEndLines(const CurrentRun& run, const MonthCopyLayout& layout);

}  // namespace mwq
