#include "formats/qibla_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "formats/machine_formats.h"
#include "formats/qibla_report.h"

namespace mwq {

namespace {

// Four decimals of a degree: a tenth of the minute shown.
double Rounded(double degrees) { return std::round(degrees * 1e4) / 1e4; }

// Why no bearing is given, or nothing when there is one.
nlohmann::ordered_json NoBearingReason(const QiblaRun& run) {
  if (run.zeroDenominator) return "undefined";
  if (run.qibla.unavailable) return "makkah";
  switch (run.qibla.everyDirection) {
    case EveryDirection::kNorthPole:
      return "north-pole";
    case EveryDirection::kSouthPole:
      return "south-pole";
    case EveryDirection::kAntipode:
      return "antipode";
    case EveryDirection::kNo:
      break;
  }
  return nullptr;
}

nlohmann::ordered_json Declination(const Date& date, const MagneticResult& m) {
  const DeclinationState state = DeclinationStateOf(date, m);
  const bool shown = state == DeclinationState::kShown;
  return {{"degrees", shown ? nlohmann::ordered_json(Rounded(m.magneticDeclination)) : nullptr},
          {"approximate", shown && m.approximate == Approximate::kYes},
          {"state", state == DeclinationState::kShown          ? "shown"
                    : state == DeclinationState::kModelMissing ? "model-missing"
                                                               : "out-of-date"}};
}

}  // namespace

std::string QiblaJson(const Place& place, std::string_view spelled, const Date& date, const QiblaRun& run) {
  const nlohmann::ordered_json reason = NoBearingReason(run);
  const double bearing = static_cast<double>(run.qibla.direction);
  nlohmann::ordered_json doc;
  doc["place"] = {{"name", PlaceNameText(place, spelled)},
                  {"latitude", DegreesValue(place.latitude)},
                  {"longitude", DegreesValue(place.longitude)}};
  doc["date"] = IsoDate(date);
  doc["bearing"] = reason.is_null() ? nlohmann::ordered_json(Rounded(bearing)) : nullptr;
  doc["bearing_text"] = reason.is_null() ? nlohmann::ordered_json(DegreesMinutesText(bearing)) : nullptr;
  doc["no_bearing_reason"] = reason;
  doc["distance"] = {{"km", run.qibla.distanceKm},
                     {"statute_miles", run.qibla.distanceStatuteMiles},
                     {"nautical_miles", run.qibla.distanceNauticalMiles}};
  doc["declination"] = Declination(date, run.magnetic);
  return doc.dump(2) + "\n";
}

}  // namespace mwq
