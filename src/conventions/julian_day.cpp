#include "conventions/julian_day.h"

#include <cmath>

namespace mwq::conventions {

double JulianDay(int year, int month, int day) {
  // March-based years put the leap day at the end (Meeus, ch. 7).
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int century = static_cast<int>(std::floor(year / 100.0));
  const int gregorian = 2 - century + static_cast<int>(std::floor(century / 4.0));
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + gregorian - 1524.5;
}

int DaysSinceWinterSolstice(int year, int month, int day, bool southern) {
  const int solsticeMonth = southern ? 6 : 12;
  const double date = JulianDay(year, month, day);
  double solstice = JulianDay(year, solsticeMonth, 21);
  if (solstice > date) solstice = JulianDay(year - 1, solsticeMonth, 21);
  return static_cast<int>(date - solstice);
}

}  // namespace mwq::conventions
