#include "cli/hijri_columns.h"

#include "cli/cli_errors.h"
#include "formats/number_text.h"
#include "runs/day_instants.h"

namespace mwq::cli {

void AddHijriOptions(CLI::App& sub, HijriArguments& arguments) {
  sub.add_option("--hijri", arguments.calendar,
                 "Hijri calendar of the dates: umm-al-qura (default) or civil; "
                 "with --format text, the date under the day's heading or at each row's end of the month");
  sub.add_option("--hijri-adjust", arguments.adjustment,
                 "Days added to the Hijri date for local sighting (-2 to 2)");
}

HijriChoice ParseHijriChoice(const HijriArguments& arguments) {
  return AsUsage([&] {
    return requests::ParseHijriChoice(arguments.calendar, arguments.adjustment, requests::Spelling::kOption);
  });
}

std::string CopyWithHijriDates(const ReportRun& run) {
  std::string copy = run.copy;
  // The day copy: a line under its heading, the copy's second line.
  if (run.rowEnds.empty()) {
    const std::size_t ruleEnd = copy.find("\r\n");
    const std::size_t headingEnd = ruleEnd == std::string::npos ? ruleEnd : copy.find("\r\n", ruleEnd + 2);
    if (run.table.days.size() == 1 && run.table.days.front().hijri && headingEnd != std::string::npos)
      copy.insert(headingEnd + 2, "Hijri date: " + HijriDateText(*run.table.days.front().hijri) + "\r\n");
    return copy;
  }
  // From the last row back, so the earlier rows' positions hold.
  for (std::size_t i = run.rowEnds.size(); i-- > 0;) {
    if (i >= run.table.days.size() || !run.table.days[i].hijri || run.rowEnds[i] > copy.size()) continue;
    const HijriDate& h = *run.table.days[i].hijri;
    copy.insert(run.rowEnds[i], std::string(h.day < 10 ? "   " : "  ") + HijriDateText(h));
  }
  return copy;
}

}  // namespace mwq::cli
