#pragma once

#include <span>
#include <string_view>

#include "conventions/parsed.h"
#include "conventions/prayer_event.h"

namespace mwq::conventions {

enum class Rounding { kNearest, kUp };

// How Fajr and Isha are bounded beyond their angles.
enum class Twilight {
  kAngles,        // the angles alone, then the high-latitude rule
  kMoonsighting,  // the Moonsighting Committee's seasonal minutes by latitude and day
};

// One authority's published way of reckoning the times.
struct Method {
  std::string_view name;       // as typed: "mwl", "umm-al-qura"
  std::string_view authority;  // who publishes it
  std::string_view source;     // where its figures are published
  bool computed = true;        // false for classic, today's calculation, which is not done here
  double fajrAngle = 0.0;      // degrees of the sun below the horizon
  double ishaAngle = 0.0;      // degrees below the horizon; 0 when Isha is an interval
  int ishaMinutes = 0;         // Isha this many minutes after Maghrib, when set
  int ishaRamadanMinutes = 0;  // the interval in Ramadan
  double maghribAngle = 0.0;   // degrees below the horizon; 0: Maghrib at sunset
  MinuteAdjustments adjustments{};
  Rounding rounding = Rounding::kNearest;
  Twilight twilight = Twilight::kAngles;
};

// Every method, classic first.
std::span<const Method> Methods();

// The method of a name, or a message listing the names.
Parsed<const Method*> FindMethod(std::string_view name);

}  // namespace mwq::conventions
