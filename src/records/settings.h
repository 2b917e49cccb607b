#pragma once

#include <cstdint>
#include <string>

namespace mwq {

// The user's defaults as working values. The default year is not here: it is
// the same variable as the current date's year.
struct Settings {
  std::string defaultCity = "GREENWICH";  // capacity 15, upper case
  std::int16_t asrChoice = 3;             // 1 one shadow, 2 two shadows, 3 both
  std::int16_t fajrChoice = 1;            // 1 twilight angle, 2 one-seventh night, 3 both
  std::int16_t ishaChoice = 1;            // as fajrChoice
  double fajrAngle = 18.0;                // degrees of sun depression
  double ishaAngle = 18.0;
  std::int16_t summerStartMonth = 3;
  std::string summerStartDay = "Sunday";  // "Day" or a weekday name, capacity 9
  std::int16_t summerStartWhich = 0;      // day of month with "Day"; else 0 last, 1..4 nth
  std::int16_t summerEndMonth = 10;
  std::string summerEndDay = "Sunday";
  std::int16_t summerEndWhich = 0;
  char monitorType = 'C';  // 'C' colour, anything else black and white
  std::string customLine = "In the name of Allah the Beneficent the Merciful";  // capacity 60
};

constexpr std::int16_t kBuiltInDefaultYear = 1994;

// 'C' is the colour screen; every other letter, a damaged one included, is
// black and white.
inline bool IsColourMonitor(const Settings& s) { return s.monitorType == 'C'; }

}  // namespace mwq
