#include "qibla_screen/qibla_screen.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "astro/calendar.h"
#include "astro/math_helpers.h"
#include "program/day_calculation.h"
#include "program/program.h"
#include "program/qibla_calculation.h"
#include "report/formatters.h"
#include "report/report_text.h"
#include "selection/date_entry.h"
#include "selection/select_place.h"
#include "ui/colours.h"
#include "ui/input_fields.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr std::string_view kOutputQuestion = "Do you want output in TEXT or GRAPHICS (map) mode   T/G ? ";
constexpr std::string_view kRule = "===============================================================";
constexpr std::string_view kBearingLabel = "Qibla Direction (clockwise from TRUE North):";
constexpr std::string_view kNoBearing = "??:??";
constexpr std::string_view kDeclinationLabel = "Magnetic Declination on above date: ";
constexpr std::string_view kModelMissing = "MAGMODEL.DAT file not found";
constexpr std::string_view kModelOutOfDate = "- magnetic model file out of date";
constexpr std::string_view kNorthIs = "i.e. Magnetic North is ";
constexpr std::string_view kEastOfTrue = " degrees EAST of True North";
constexpr std::string_view kWestOfTrue = " degrees WEST of True North";
constexpr std::string_view kReminder = "Magnetic declination varies with date and location";
constexpr std::string_view kDistanceIndent = "                     ";  // under the first figure
constexpr std::string_view kClosingPrompt = "Press SPACE BAR to return to main menu...";

constexpr int kReportRow = 6;
constexpr int kGapAfterLatitude = 5;  // columns
// The model is linear in time: ten years or more from its epoch it is not shown.
constexpr double kModelYearsValid = 10.0;
constexpr int kMinutesPerDegree = 60;

struct DegreesMinutes {
  std::int16_t degrees;
  std::int16_t minutes;
};

// Whole degrees and rounded minutes of a non-negative angle; 59.5 minutes and
// more make the next degree.
DegreesMinutes SplitDegrees(double whole, double fraction) {
  auto d = SaturatingCast<std::int16_t>(whole);
  auto m = SaturatingCast<std::int16_t>(RoundHalfEven(std::fabs(fraction) * kMinutesPerDegree));
  if (m == kMinutesPerDegree) {
    m = 0;
    ++d;
  }
  return {d, m};
}

void ResetMapView(Program& p) { p.Map = MapView{}; }

void WritePlaceLine(Program& p) {
  TextScreen& s = p.screen;
  s.Write(p.Place.name);
  s.Write("    ");
  ShowAngle(p, p.Place.latitude, 'N', 'S', 'T', 0, 0);
  s.GotoXY(s.WhereX() + kGapAfterLatitude, s.WhereY());
  ShowAngle(p, p.Place.longitude, 'E', 'W', 'T', 0, 0);
  const Date& d = p.CurrentDate;
  s.Write("       " + std::to_string(d.day) + " " + std::string(MonthName(d.month)) + " " +
          std::to_string(d.year));
  s.WriteLn();
}

void WriteBearing(Program& p) {
  p.screen.Write(kBearingLabel);
  p.screen.Write("  ");
  if (p.Qibla.unavailable) {
    p.screen.WriteLn(kNoBearing);
    return;
  }
  const auto direction = static_cast<double>(p.Qibla.direction);
  const double whole = std::trunc(direction);
  const DegreesMinutes dm = SplitDegrees(whole, direction - whole);
  ShowClockTime(p, dm.degrees, dm.minutes, 2, "");
}

// Written only for a model within its years; its two reading lines in light red.
void WriteDeclination(Program& p, double declination) {
  TextScreen& s = p.screen;
  if (declination > 0) s.Write("+");
  s.Write(FixedText(declination, 0, 2));
  s.Write(" degrees ");
  if (p.Magnetic.Result().approximate == 'T') s.Write(" approx");
  s.Write(" [ ");
  s.Write(declination < 0 ? "-" : "+");
  const double magnitude = std::fabs(declination);
  const double whole = std::trunc(magnitude);
  const DegreesMinutes dm = SplitDegrees(whole, magnitude - whole);
  ShowClockTime(p, dm.degrees, dm.minutes, 2, " ");
  s.WriteLn("]");

  s.TextColor(colour::kLightRed);
  const std::string amount = FixedText(magnitude, 0, 2);
  if (declination > 0) s.WriteLn(std::string(kNorthIs) + amount + std::string(kEastOfTrue));
  if (declination < 0) s.WriteLn(std::string(kNorthIs) + amount + std::string(kWestOfTrue));
  s.WriteLn(kReminder);
  s.WriteLn();
}

void WriteMagneticLine(Program& p) {
  TextScreen& s = p.screen;
  s.WriteLn();
  s.Write(kDeclinationLabel);
  const MagneticResult& m = p.Magnetic.Result();
  if (m.fileMissing == 'Y') {
    s.WriteLn(kModelMissing);
    return;
  }
  // A damaged file can sum to no number at all: such a model is as unusable
  // as one past its years.
  const bool inDate = std::fabs(m.modelEpoch - p.CurrentDate.year) < kModelYearsValid;
  if (inDate && std::isfinite(m.magneticDeclination)) {
    WriteDeclination(p, m.magneticDeclination);
  } else {
    s.WriteLn(kModelOutOfDate);
  }
}

}  // namespace

void WriteQiblaReportLines(Program& p) {
  TextScreen& s = p.screen;
  s.ClrScr();
  s.GotoXY(1, kReportRow);
  s.WriteLn(kRule);
  WritePlaceLine(p);
  s.WriteLn();
  s.WriteLn(kRule);
  s.WriteLn();
  WriteBearing(p);
  WriteMagneticLine(p);
  s.TextColor(colour::kWhite);
  if (!p.Qibla.unavailable) {
    s.WriteLn("Distance to Makkah   " + std::to_string(p.Qibla.distanceStatuteMiles) + " statute miles" +
              " (" + std::to_string(p.Qibla.distanceKm) + " km)");
    s.WriteLn(std::string(kDistanceIndent) + std::to_string(p.Qibla.distanceNauticalMiles) +
              " nautical miles");
  }
  s.WriteLn(kRule);
}

namespace {

void WriteTextReport(Program& p) {
  WriteQiblaReportLines(p);
  TextScreen& s = p.screen;
  s.WriteLn();
  s.WriteLn();
  s.WriteLn();
  s.Write(kClosingPrompt);
  WaitSpaceOrEsc(p);
}

}  // namespace

QiblaOutput QiblaScreen(Program& p) {
  ResetMapView(p);
  p.screen.ClrScr();
  SelectPlace(p);
  if (p.EscapeFlag == 1) return QiblaOutput::kDone;
  if (p.Place.summerTime == 1) {
    ComputeSummerStart(p);
    ComputeSummerEnd(p);
  }
  EnterDate(p, RunKind::kDay, 0);
  if (p.EscapeFlag == 1) return QiblaOutput::kDone;
  p.Map.viewLatitude = p.Place.latitude;

  p.screen.ClrScr();
  p.screen.GotoXY(1, kReportRow);
  p.screen.Write(kOutputQuestion);
  ComputeQibla(p);
  // ESC answers T: the report is still shown.
  if (ReadChoice(p, 'T', 'G', 'T') == 'G' && p.EscapeFlag == 0) return QiblaOutput::kMap;
  WriteTextReport(p);
  return QiblaOutput::kDone;
}

}  // namespace mwq
