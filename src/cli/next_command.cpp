#include "cli/next_command.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "cli/argument_text.h"
#include "cli/cli_errors.h"
#include "cli/report_runs.h"
#include "formats/machine_formats.h"
#include "next_prayer/iso_date_time.h"
#include "next_prayer/next_prayer.h"
#include "next_prayer/status_line.h"
#include "platform/output_file.h"
#include "platform/wall_clock.h"
#include "runs/current_run.h"
#include "runs/day_instants.h"
#include "runs/shown_clock.h"
#include "runs/timetable.h"
#include "zones/time_zone.h"

namespace mwq::cli {

namespace {

using namespace std::chrono;

// The place's clock, its zone's or the computed one; an unknown zone name
// is the arguments' mistake, a damaged database a file's.
ShownClock PlaceClock(const CurrentRun& run, const std::string& zone) {
  try {
    return ShownClock(run.Place, run.Settings, zone);
  } catch (const ZoneTrouble& e) {
    if (e.kind() != ZoneTrouble::Kind::kUnknownZone) throw;
    throw UsageError(e.what());
  }
}

sys_seconds NowFrom(const NextArguments& arguments, const ShownClock& clock) {
  if (arguments.now.empty()) return floor<seconds>(system_clock::now());
  IsoDateTime time;
  try {
    time = ParseIsoDateTime(arguments.now);
  } catch (const std::invalid_argument& e) {
    throw UsageError(std::string("--now: ") + e.what());
  }
  const int year = static_cast<int>(year_month_day{floor<days>(time.clock)}.year());
  if (year < kFirstYear || year > kLastYear)
    throw UsageError("--now: the year " + std::to_string(year) + " is outside 1900-2300");
  return time.offset ? InstantOf(time, *time.offset) : clock.InstantOf(time.clock);
}

// "14:15" on the clock: the zone's, else the day's own computed one, as its timetable shows it.
std::string ClockText(sys_seconds instant, seconds offset) {
  const auto local = instant + offset;
  const hh_mm_ss time{local - floor<days>(local)};
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()));
  return text;
}

}  // namespace

void AddNextOptions(CLI::App& sub, NextArguments& arguments) {
  sub.add_option("-f,--format", arguments.format, "text (one line) or json (for waybar)")
      ->check(CLI::IsMember({"text", "json"}));
  sub.add_option("--now", arguments.now,
                 "The instant to start from, ISO 8601 (2026-02-18T14:15, ...Z, ...+03:00); "
                 "without an offset the place's clock; default the system clock");
  sub.add_flag("--wait", arguments.wait, "Sleep until that prayer's time, then exit 0");
}

std::string RunNext(CurrentRun& run, const NextArguments& arguments, const std::string& zone,
                    std::ostream& out) {
  const ShownClock clock = PlaceClock(run, zone);
  const sys_seconds now = NowFrom(arguments, clock);
  const sys_days today = floor<days>(now + clock.OffsetAt(now));
  // Yesterday's last times can fall after midnight, in the small hours of today.
  const TimetableQuery query = TimetableQueryOf(run, std::nullopt);
  const Timetable table = MakeTimetable(query, year_month_day{today - days{1}}, 3, run.PrayerDay);
  std::array<DayInstants, 3> around;
  for (std::size_t i = 0; i < around.size(); ++i)
    around[i] = InstantsOf(table.days[i], query.settings, query.convention);
  std::optional<NextPrayer> next = FindNextPrayer(around[1], around[2], now);
  std::optional<NextPrayer> late = FindNextPrayer(around[0], around[1], now);
  if (late && (!next || late->instant < next->instant)) {
    next = late;
    next->tomorrow = false;
  }
  if (!next) throw FileTrouble("no prayer time falls within the next two days at this place");
  // Shown with the offset its timetable gives it.
  seconds offset = clock.OffsetAt(next->instant);
  for (const TimetableDay& day : table.days) {
    for (const std::optional<TimetableTime>& t : day.times)
      if (t && t->instant == next->instant) offset = t->offset;
  }
  next->weekday = weekday{floor<days>(next->instant + offset)};
  const std::string shown = ClockText(next->instant, offset);
  const std::string text = arguments.format == "json"
                               ? NextPrayerJson(*next, shown, Utf8Text(run.Place.name)).dump() + "\n"
                               : NextPrayerLine(*next, shown) + "\n";
  if (!arguments.wait) return text;
  errno = 0;
  out << text;
  // An answer that went nowhere is said now, not after a day's sleep.
  if (!out.flush()) throw FileTrouble("the output " + NotWrittenText(errno));
  if (!SleepUntil(system_clock::time_point{next->instant}))
    throw FileTrouble("the system refused to sleep until " + shown);
  return {};
}

}  // namespace mwq::cli
