// The calendar plugin: the iCalendar writer on libical, loaded by the command
// line only when a calendar file is asked for, so no other run loads libical
// or the ICU it pulls in.
#include "calendar_file/calendar_plugin.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar_file/calendar_file.h"

// The values cross as they are: the program and its plugins are built
// together from one tree. No exception crosses.
extern "C" __attribute__((visibility("default"))) int mwq_calendar_file_text(
    const mwq::CalendarPlace* place, const std::vector<mwq::DayInstants>* days,
    const mwq::CalendarFileOptions* options, std::string* text) {
  try {
    *text = mwq::CalendarFileText(*place, *days, *options);
    return mwq::kCalendarFileMade;
  } catch (const std::invalid_argument& e) {
    *text = e.what();
    return mwq::kCalendarFileRefused;
  } catch (const std::exception& e) {
    *text = e.what();
    return mwq::kCalendarFileFailed;
  }
}
