#pragma once

#include <string>
#include <string_view>

#include "astro/records.h"
#include "conventions/convention_day.h"
#include "runs/method_run.h"

namespace mwq {

struct CurrentRun;

// What the reports say of a run reckoned otherwise than by the classic
// calculation alone; empty for classic, whose reports read as they always have.

// "method umm-al-qura", then ", hanafi Asr" and ", adjusted" where chosen.
std::string ConventionLabel(const CurrentRun& run);

// Whether a named method, not the settings' angles, gives Fajr and Isha.
bool NamesMethodTwilight(const CurrentRun& run);

// That method's Fajr and Isha for the day report ("Fajr/Isha: 18.50 deg/
// 90 min (120 in Ramadan)", `separator` between them) and for the month
// ("Fajr: 18.50 deg, Isha: 90 min after Maghrib (120 in Ramadan)").
std::string DayMethodTwilightText(const CurrentRun& run, std::string_view separator);
std::string MonthMethodTwilightText(const CurrentRun& run);

// Where a polar rule's times come from: "times the day lacks are the nearest
// day's that has them", or "... those of 45.0 N on the same longitude".
std::string StandInText(conventions::TimeSource source, const ConventionChoice& choice, const Place& place);

}  // namespace mwq
