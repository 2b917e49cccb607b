#include "cli/next_command.h"

#include <cerrno>
#include <chrono>

#include "cli/cli_errors.h"
#include "cli/report_runs.h"
#include "formats/machine_formats.h"
#include "next_prayer/status_line.h"
#include "platform/output_file.h"
#include "platform/wall_clock.h"
#include "requests/next_answer.h"
#include "runs/current_run.h"
#include "runs/timetable.h"

namespace mwq::cli {

void AddNextOptions(CLI::App& sub, NextArguments& arguments) {
  sub.add_option("-f,--format", arguments.format, "text (one line) or json (for waybar)")
      ->check(CLI::IsMember({"text", "json"}));
  sub.add_option("--now", arguments.now,
                 "The instant to start from, ISO 8601 (2026-02-18T14:15, ...Z, ...+03:00); "
                 "without an offset the place's clock; default the system clock");
  sub.add_flag("--wait", arguments.wait, "Sleep until that prayer's time, then exit 0");
}

std::string RunNext(CurrentRun& run, const NextArguments& arguments, std::ostream& out,
                    const Language& language) {
  const TimetableQuery query = TimetableQueryOf(run, std::nullopt);
  const requests::NextAnswer answer = AsUsage([&] {
    const std::chrono::sys_seconds now = requests::NowOf("--now", arguments.now, query);
    return requests::FindNextAnswer(query, now);
  });
  const NextPrayer* next = &answer.next;
  const std::string& shown = answer.shown;
  const std::string text = arguments.format == "json"
                               ? NextPrayerJson(*next, shown, PlaceNameText(query), language).dump() + "\n"
                               : NextPrayerLine(*next, shown, language) + "\n";
  if (!arguments.wait) return text;
  errno = 0;
  out << text;
  // An answer that went nowhere is said now, not after a day's sleep.
  if (!out.flush()) throw FileTrouble("the output " + NotWrittenText(errno));
  if (!SleepUntil(std::chrono::system_clock::time_point{next->instant}))
    throw FileTrouble("the system refused to sleep until " + shown);
  return {};
}

}  // namespace mwq::cli
