#include "formats/qibla_report.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "astro/calendar.h"
#include "astro/math_helpers.h"
#include "formats/report_text.h"

namespace mwq {

namespace {

constexpr std::string_view kRule = "===============================================================";
constexpr std::string_view kBearingLabel = "Qibla Direction (clockwise from TRUE North):";
constexpr std::string_view kNoBearing = "??:??";
constexpr std::string_view kEveryDirection = "every direction";
constexpr std::string_view kDeclinationLabel = "Magnetic Declination on above date: ";
constexpr std::string_view kModelMissing = "MAGMODEL.DAT file not found";
constexpr std::string_view kModelOutOfDate = "- magnetic model file out of date";
constexpr std::string_view kNorthIs = "i.e. Magnetic North is ";
constexpr std::string_view kEastOfTrue = " degrees EAST of True North";
constexpr std::string_view kWestOfTrue = " degrees WEST of True North";
constexpr std::string_view kReminder = "Magnetic declination varies with date and location";
constexpr std::string_view kDistanceIndent = "                     ";  // under the first figure
constexpr std::string_view kGapAfterLatitude = "     ";
// The model is linear in time: ten years or more from its epoch it is not shown.
constexpr double kModelYearsValid = 10.0;
constexpr int kMinutesPerDegree = 60;

using Lines = std::vector<QiblaReportLine>;

std::string PlaceLine(const Place& place, const Date& d) {
  return place.name + "    " + AngleText(place.latitude, 'N', 'S') + std::string(kGapAfterLatitude) +
         AngleText(place.longitude, 'E', 'W') + "       " + std::to_string(d.day) + " " +
         std::string(MonthName(d.month)) + " " + std::to_string(d.year);
}

std::string BearingLine(const QiblaResult& qibla) {
  const std::string label = std::string(kBearingLabel) + "  ";
  if (qibla.unavailable) return label + std::string(kNoBearing);
  if (qibla.everyDirection != EveryDirection::kNo) return label + std::string(kEveryDirection);
  return label + DegreesMinutesText(static_cast<double>(qibla.direction));
}

// Why no bearing is given where every direction leads to Makkah.
std::string_view EveryDirectionReason(EveryDirection where) {
  switch (where) {
    case EveryDirection::kNorthPole:
      return "At the North Pole every direction is south, and each leads to Makkah.";
    case EveryDirection::kSouthPole:
      return "At the South Pole every direction is north, and each leads to Makkah.";
    case EveryDirection::kAntipode:
      return "Here, at Makkah's antipode, every direction leads to Makkah.";
    case EveryDirection::kNo:
      break;
  }
  return {};
}

// The declination and, in the reading's colour, what it means.
void AddDeclination(Lines& lines, double declination, const MagneticResult& m) {
  std::string text = std::string(kDeclinationLabel) + (declination > 0 ? "+" : "") +
                     FixedText(declination, 0, 2) + " degrees " +
                     (m.approximate == Approximate::kYes ? " approx" : "") + " [ " +
                     (declination < 0 ? "-" : "+") + DegreesMinutesText(std::fabs(declination)) + " ]";
  lines.push_back({std::move(text)});
  const std::string amount = FixedText(std::fabs(declination), 0, 2);
  if (declination > 0)
    lines.push_back({std::string(kNorthIs) + amount + std::string(kEastOfTrue), QiblaLineColour::kReading});
  if (declination < 0)
    lines.push_back({std::string(kNorthIs) + amount + std::string(kWestOfTrue), QiblaLineColour::kReading});
  lines.push_back({std::string(kReminder), QiblaLineColour::kReading});
  lines.push_back({"", QiblaLineColour::kReading});
}

void AddMagnetic(Lines& lines, const Date& date, const MagneticResult& m) {
  lines.push_back({""});
  switch (DeclinationStateOf(date, m)) {
    case DeclinationState::kModelMissing:
      lines.push_back({std::string(kDeclinationLabel) + std::string(kModelMissing)});
      break;
    case DeclinationState::kOutOfDate:
      lines.push_back({std::string(kDeclinationLabel) + std::string(kModelOutOfDate)});
      break;
    case DeclinationState::kShown:
      AddDeclination(lines, m.magneticDeclination, m);
      break;
  }
}

}  // namespace

std::string DegreesMinutesText(double angle) {
  const double whole = std::trunc(angle);
  auto d = SaturatingCast<std::int16_t>(whole);
  auto m = SaturatingCast<std::int16_t>(RoundHalfEven(std::fabs(angle - whole) * kMinutesPerDegree));
  if (m == kMinutesPerDegree) {
    m = 0;
    ++d;
  }
  return ClockTimeText(d, m, 2);
}

DeclinationState DeclinationStateOf(const Date& date, const MagneticResult& m) {
  if (m.modelFile == ModelFile::kMissing) return DeclinationState::kModelMissing;
  // A damaged file can sum to no number at all: such a model is as unusable
  // as one past its years.
  const bool inDate = std::fabs(m.modelEpoch - date.year) < kModelYearsValid;
  return inDate && std::isfinite(m.magneticDeclination) ? DeclinationState::kShown
                                                        : DeclinationState::kOutOfDate;
}

std::vector<QiblaReportLine> QiblaReportLines(const Place& place, const Date& date, const QiblaResult& qibla,
                                              const MagneticResult& magnetic) {
  Lines lines{{std::string(kRule)}, {PlaceLine(place, date)}, {""}, {std::string(kRule)}, {""},
              {BearingLine(qibla)}};
  if (!qibla.unavailable && qibla.everyDirection != EveryDirection::kNo)
    lines.push_back({std::string(EveryDirectionReason(qibla.everyDirection))});
  AddMagnetic(lines, date, magnetic);
  if (!qibla.unavailable) {
    lines.push_back({"Distance to Makkah   " + std::to_string(qibla.distanceStatuteMiles) + " statute miles" +
                         " (" + std::to_string(qibla.distanceKm) + " km)",
                     QiblaLineColour::kPlain});
    lines.push_back(
        {std::string(kDistanceIndent) + std::to_string(qibla.distanceNauticalMiles) + " nautical miles",
         QiblaLineColour::kPlain});
  }
  lines.push_back({std::string(kRule), QiblaLineColour::kPlain});
  return lines;
}

}  // namespace mwq
