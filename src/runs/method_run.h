#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astro/records.h"
#include "conventions/method.h"
#include "conventions/options.h"
#include "conventions/prayer_event.h"
#include "runs/day_run.h"

namespace mwq {

// How a run reckons its times: the classic calculation (no method) or a
// named method, with the user's choices on top of it.
struct ConventionChoice {
  const conventions::Method* method = nullptr;  // nullptr or classic: the classic calculation
  std::optional<conventions::AsrSchool> asr;    // "the" Asr; unset: standard, or the settings' for classic
  conventions::HighLatitudeRule highLatitude = conventions::HighLatitudeRule::kMiddleOfNight;
  conventions::PolarRule polar = conventions::PolarRule::kNone;  // and its reference latitude, degrees
  double nearestLatitude = conventions::kDefaultNearestLatitude;
  int imsakMinutes = conventions::kDefaultImsakMinutes;  // Imsak before Fajr
  conventions::MinuteAdjustments adjustments{};          // the user's, after the method's own
  std::optional<double> fajrAngle;                       // degrees, in place of the method's
  std::optional<double> ishaAngle;
  // `--method auto`: the method of the place's country, chosen once the
  // place is known (ChooseMethodOfCountry), and why.
  bool automatic = false;
  std::string_view why;
};

// The method of the country's authority for an automatic choice, with its
// Asr unless one was chosen; the country's ISO code, empty when unknown.
void ChooseMethodOfCountry(ConventionChoice& choice, std::string_view country);

// Whether the times come from a named method rather than the classic calculation.
bool IsComputedMethod(const ConventionChoice& choice);

// The method's name as typed ("classic" without one).
std::string MethodName(const ConventionChoice& choice);

// The school whose Asr is "the" Asr: the one chosen, else for classic the
// settings' single Asr column (Asr 2 is Hanafi), else standard.
conventions::AsrSchool AsrSchoolOf(const ConventionChoice& choice, const Settings& settings);

// What a run's Fajr and Isha are reckoned by, as the reports and the
// machine formats name it: the settings' angles for classic, else the
// method's or those typed.
struct TwilightOfRun {
  double fajrAngle = 0.0;           // degrees below the horizon
  std::optional<double> ishaAngle;  // unset: Isha is an interval after Maghrib
  int ishaMinutes = 0;              // the interval, when set
  int ishaRamadanMinutes = 0;       // the interval in Ramadan
  bool seasonal = false;            // bounded by the Moonsighting Committee's seasons
};
TwilightOfRun TwilightOf(const ConventionChoice& choice, const Settings& settings);

// The method's times in place of the day's, on the day's clock (the place's
// reference meridian plus the day's summer hour); the 1/7-night times from
// the method's sunrise and sunset. A time that does not happen sets its
// marker and keeps the field of `previous`, as the classic day does. For
// classic only the user's adjustments are added.
void ApplyConvention(DayRun& day, const Place& place, const ConventionChoice& choice,
                     const PrayerDay& previous);

}  // namespace mwq
