#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "calendar_file/calendar_file.h"
#include "cli/report_runs.h"
#include "language/language.h"

namespace mwq {

namespace cli {

// --alarm and --output as typed, for --format ics.
struct CalendarFileArguments {
  std::string alarm;        // minutes before each time; empty: no reminder
  std::string duration;     // each event's minutes; empty: an instant
  std::string output;       // the file to write; empty: standard output
  std::string extraEvents;  // the night's times as events too: imsak,middle-of-night,last-third or all
};

void AddCalendarFileOptions(CLI::App& sub, CalendarFileArguments& arguments);

// UsageError for a calendar option given without --format ics, or a value
// it refuses; else the file's reminder, events' length and night events.
CalendarFileOptions CheckCalendarFileArguments(const CalendarFileArguments& arguments, bool calendarFormat);

// The iCalendar file of the run's days: one event per time the settings ask
// for, the times in UTC, or on the clock of the query's IANA zone with its
// VTIMEZONE when it names one. With --output it is written there whole
// (any old file replaced only once the new one is complete) and nothing is
// returned; otherwise the text is returned for standard output.
// The SUMMARY, the reminders and the calendar's name in the language; the
// UIDs never change with it.
std::string CalendarFileOutput(const TimetableQuery& query, const ReportRun& run,
                               const CalendarFileArguments& arguments, const Language& language);

}  // namespace cli
}  // namespace mwq
