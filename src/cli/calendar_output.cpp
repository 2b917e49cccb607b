#include "cli/calendar_output.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "cli/argument_text.h"
#include "cli/cli_errors.h"
#include "cli/output_names.h"
#include "cli/shown_text.h"
#include "formats/machine_formats.h"
#include "platform/output_file.h"
#include "requests/calendar_text.h"

namespace mwq::cli {

void AddCalendarFileOptions(CLI::App& sub, CalendarFileArguments& arguments) {
  sub.add_option("--duration", arguments.duration,
                 "With --format ics: each event this many minutes long (0-1440; default 0, an instant)");
  sub.add_option("--extra-events", arguments.extraEvents,
                 "With --format ics: the night's times as events too, a comma list of imsak, middle-of-night "
                 "and last-third, or all");
  sub.add_option("--alarm", arguments.alarm,
                 "With --format ics: a reminder this many minutes before each time (0-1440)");
  sub.add_option("--output", arguments.output,
                 "With --format ics or --places: the file to write, - for standard output (the default)");
}

CalendarFileOptions CheckCalendarFileArguments(const CalendarFileArguments& arguments, bool calendarFormat) {
  if (!calendarFormat && !arguments.alarm.empty()) throw UsageError("--alarm needs --format ics");
  if (!calendarFormat && !arguments.output.empty()) throw UsageError("--output needs --format ics");
  if (!calendarFormat && !arguments.duration.empty()) throw UsageError("--duration needs --format ics");
  if (!calendarFormat && !arguments.extraEvents.empty())
    throw UsageError("--extra-events needs --format ics");
  CalendarFileOptions options;
  AsUsage([&] {
    requests::TakeCalendarChoices(options, {"--alarm", arguments.alarm}, {"--duration", arguments.duration},
                                  {"--extra-events", arguments.extraEvents});
  });
  return options;
}

std::string CalendarFileOutput(const TimetableQuery& query, const ReportRun& run,
                               const CalendarFileArguments& arguments, const Language& language) {
  CalendarFileOptions options = CheckCalendarFileArguments(arguments, true);
  std::error_code ec;
  if (!arguments.output.empty() && std::filesystem::is_directory(arguments.output, ec))
    throw UsageError("--output: " + arguments.output + " is a folder");
  const Place& place = query.place;
  const CalendarPlace where{PlaceNameText(query), place.latitude, place.longitude};
  options.zone = query.zone;
  options.words = requests::CalendarWordsOf(language, where.name, options.alarmMinutes);
  options.stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const requests::CalendarText made =
      requests::MakeCalendarText(where, InstantsOf(run.table, query), options);
  if (made.outcome == requests::CalendarText::Outcome::kRefused) throw UsageError(made.text);
  if (made.outcome != requests::CalendarText::Outcome::kMade)
    throw FileTrouble("the calendar file cannot be made: " + made.text);
  const std::string& text = made.text;
  if (arguments.output.empty() || arguments.output == "-") return text;
  // A FIFO or a device takes the file as it is; a regular file is replaced whole.
  WriteOutputOption(arguments.output, text, "the calendar");
  return {};
}

}  // namespace mwq::cli
