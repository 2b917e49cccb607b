#include "formats/convention_text.h"

#include <cstdio>

#include "formats/report_text.h"
#include "runs/current_run.h"

namespace mwq {

std::string ConventionLabel(const CurrentRun& run) {
  const ConventionChoice& c = run.Convention;
  const bool adjusted = c.adjustments != conventions::MinuteAdjustments{};
  if (!IsComputedMethod(c) && !c.asr && !adjusted) return {};
  std::string label = "method " + MethodName(c);
  if (c.asr) label += c.asr == conventions::AsrSchool::kHanafi ? ", hanafi Asr" : ", standard Asr";
  if (adjusted) label += ", adjusted";
  return label;
}

bool NamesMethodTwilight(const CurrentRun& run) { return IsComputedMethod(run.Convention); }

namespace {

struct TwilightPieces {
  std::string fajr, isha, ramadan, season;
  bool interval = false;
};

TwilightPieces PiecesOf(const CurrentRun& run) {
  const TwilightOfRun t = TwilightOf(run.Convention, run.Settings);
  TwilightPieces out{FixedText(t.fajrAngle, 2, 2) + " deg", {}, {}, t.seasonal ? ", by season" : "", false};
  if (t.ishaAngle) {
    out.isha = FixedText(*t.ishaAngle, 2, 2) + " deg";
    return out;
  }
  out.interval = true;
  out.isha = std::to_string(t.ishaMinutes) + " min";
  if (t.ishaRamadanMinutes != t.ishaMinutes)
    out.ramadan = " (" + std::to_string(t.ishaRamadanMinutes) + " in Ramadan)";
  return out;
}

}  // namespace

std::string DayMethodTwilightText(const CurrentRun& run, std::string_view separator) {
  const TwilightPieces t = PiecesOf(run);
  return "Fajr/Isha: " + t.fajr + std::string(separator) + t.isha + t.ramadan + t.season;
}

std::string MonthMethodTwilightText(const CurrentRun& run) {
  const TwilightPieces t = PiecesOf(run);
  return "Fajr: " + t.fajr + ", Isha: " + t.isha + (t.interval ? " after Maghrib" : "") + t.ramadan +
         t.season;
}

std::string StandInText(conventions::TimeSource source, const ConventionChoice& choice, const Place& place) {
  if (source != conventions::TimeSource::kNearestLatitude)
    return "times the day lacks are the nearest day's that has them";
  char latitude[32];
  std::snprintf(latitude, sizeof latitude, "%.1f %c", choice.nearestLatitude, place.latitude < 0 ? 'S' : 'N');
  return std::string("times the day lacks are those of ") + latitude + " on the same longitude";
}

}  // namespace mwq
