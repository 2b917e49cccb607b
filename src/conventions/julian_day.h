#pragma once

namespace mwq::conventions {

// Julian Day at 0 h UT of a Gregorian civil date (the century rule applied:
// 1900 and 2100 are common years, 2000 a leap year). Any year from -4712 on;
// month 1..12 and day 1..31, not checked against the month's length.
double JulianDay(int year, int month, int day);

// Days since the last winter solstice of the hemisphere, counted from
// 21 December (north) or 21 June (south) as day 0: the season index of the
// Moonsighting Committee's twilight tables.
int DaysSinceWinterSolstice(int year, int month, int day, bool southern);

}  // namespace mwq::conventions
