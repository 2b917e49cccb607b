#pragma once

#include <string>

#include "hijri/hijri_calendar.h"
#include "requests/bad_parameter.h"
#include "runs/timetable.h"

namespace mwq::requests {

// What the Hijri parameters ask for.
struct HijriChoice {
  HijriCalendar calendar = HijriCalendar::kUmmAlQura;
  int adjustmentDays = 0;
  bool asked = false;  // a calendar was named
};

// The calendar ("umm-al-qura" or "civil", empty for the default) and the
// days added (-2 to 2, empty for none); BadParameter naming the parameter
// as `spelling` writes it otherwise.
HijriChoice ParseHijriChoice(const std::string& calendar, const std::string& adjustment, Spelling spelling);

// The reckoning the timetable dates its days by.
HijriReckoning ReckoningOf(const HijriChoice& choice);

}  // namespace mwq::requests
