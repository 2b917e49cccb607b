#include "cli/next_command.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "cli/argument_text.h"
#include "cli/cli_errors.h"
#include "cli/machine_formats.h"
#include "cli/report_runs.h"
#include "next_prayer/iso_date_time.h"
#include "next_prayer/next_prayer.h"
#include "next_prayer/status_line.h"
#include "platform/output_file.h"
#include "platform/wall_clock.h"
#include "runs/current_run.h"
#include "runs/day_instants.h"
#include "zones/time_zone.h"

namespace mwq::cli {

namespace {

using namespace std::chrono;

// The clock a place's times are shown on: its zone's when it has one, else
// the computed clock of the calculation.
class PlaceClock {
 public:
  PlaceClock(const CurrentRun& run, const std::string& zone) : run_(run) {
    if (zone.empty()) return;
    try {
      zone_ = TimeZone::Named(zone);
    } catch (const ZoneTrouble& e) {
      throw UsageError(e.what());
    }
  }

  // The offset from UTC at an instant.
  seconds OffsetAt(sys_seconds instant) const {
    if (zone_) return zone_->OffsetAt(instant);
    return ComputedClockAt(run_.Place, run_.Settings, instant).offset;
  }

  // The instant a clock time at the place stands for.
  sys_seconds InstantOfClock(local_seconds clock) const {
    const sys_seconds asUtc{clock.time_since_epoch()};
    if (zone_) return asUtc - zone_->OffsetAt(asUtc - zone_->OffsetAt(asUtc));
    return asUtc - ComputedClockOffsetOn(run_.Place, run_.Settings, year_month_day{floor<days>(clock)});
  }

 private:
  const CurrentRun& run_;
  std::optional<TimeZone> zone_;
};

sys_seconds NowFrom(const NextArguments& arguments, const PlaceClock& clock) {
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
  return time.offset ? InstantOf(time, *time.offset) : clock.InstantOfClock(time.clock);
}

// One day of the place: its instants and the offset its times are shown with.
struct PlaceDay {
  DayInstants instants;
  seconds offset{0};
};

PlaceDay RunPlaceDay(CurrentRun& run, sys_days date) {
  const ReportRun day = RunDay(run, RunDateOf(year_month_day{date}));
  return {day.instants.front(), ComputedClockOffset(run.Place, day.days.front().summerHour ? 1 : 0)};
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
  sub.add_option("--format", arguments.format, "text (one line) or json (for waybar)")
      ->check(CLI::IsMember({"text", "json"}));
  sub.add_option("--now", arguments.now,
                 "The instant to start from, ISO 8601 (2026-02-18T14:15, ...Z, ...+03:00); "
                 "without an offset the place's clock; default the system clock");
  sub.add_flag("--wait", arguments.wait, "Sleep until that prayer's time, then exit 0");
}

std::string RunNext(CurrentRun& run, const NextArguments& arguments, const std::string& zone,
                    std::ostream& out) {
  const PlaceClock clock(run, zone);
  const sys_seconds now = NowFrom(arguments, clock);
  const sys_days today{ComputedClockAt(run.Place, run.Settings, now).date};
  // Yesterday's last times can fall after midnight, in the small hours of today.
  const std::array<PlaceDay, 3> around = {RunPlaceDay(run, today - days{1}), RunPlaceDay(run, today),
                                          RunPlaceDay(run, today + days{1})};
  std::optional<NextPrayer> next = FindNextPrayer(around[1].instants, around[2].instants, now);
  std::optional<NextPrayer> late = FindNextPrayer(around[0].instants, around[1].instants, now);
  if (late && (!next || late->instant < next->instant)) {
    next = late;
    next->tomorrow = false;
  }
  if (!next) throw FileTrouble("no prayer time falls within the next two days at this place");
  seconds offset = around[1].offset;
  for (const PlaceDay& day : around) {
    if (day.instants[next->prayer] == next->instant) offset = day.offset;
  }
  if (!zone.empty()) offset = clock.OffsetAt(next->instant);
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
