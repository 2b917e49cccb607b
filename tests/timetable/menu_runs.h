#pragma once

#include <cstdint>

#include "platform/headless.h"
#include "program/program.h"
#include "report/report_fixture.h"
#include "timetable/calculation_drivers.h"

namespace mwq::test {

// Menu choice 1 on the current place and the given date, every question up to
// the date answered with ENTER before the keys the test queued.
inline void ReportOneDay(Program& p, std::int16_t day, std::int16_t month, std::int16_t year) {
  StoreCurrentPlaceInAtlas(p);
  SetDate(p, day, month, year);
  p.MenuChoice = 1;
  dynamic_cast<HeadlessKeyboard&>(p.keyboard).TypeFirst("\r\r\r\r");  // place, year, month, day
  RunToClosingPrompt(p, CalculateDay);
}

// Menu choice 2 on the current place for the given month, as ReportOneDay.
// Returns the number of days reported: the month's length, or fewer when ESC
// stopped it.
inline int ReportMonth(Program& p, std::int16_t month, std::int16_t year) {
  StoreCurrentPlaceInAtlas(p);
  SetDate(p, 1, month, year);
  p.MenuChoice = 2;
  dynamic_cast<HeadlessKeyboard&>(p.keyboard).TypeFirst("\r\r\r");  // place, year, month
  RunToClosingPrompt(p, CalculateMonth);
  return p.CurrentDate.day;
}

}  // namespace mwq::test
