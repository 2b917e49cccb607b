#include "selection/town_data_entry.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "program/program.h"
#include "ui/input_fields.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kMenuChoiceQibla = 4;
constexpr double kDegreesPerZoneHour = 15.0;
constexpr double kMinutesPerDegree = 60.0;

// One angle question: hemisphere letter, degrees, and minutes below the top.
struct AngleQuestion {
  char positive, negative;  // hemisphere letters: north/east, south/west
  const char* hemisphereLine;
  const char* degreesLine;
  std::int16_t maxDegrees;
  int degreeDigits;
};

const AngleQuestion kLatitude{
    'N', 'S', "       [N]orth or [S]outh : ", "            Degrees (0-90): ", 90, 2};
const AngleQuestion kLongitude{
    'E', 'W', "          [E]ast or [W]est: ", "           Degrees (0-180): ", 180, 3};

struct AngleAnswer {
  char hemisphere;
  std::int16_t degrees, minutes;
  double Value(const AngleQuestion& q) const {
    const double magnitude = degrees + minutes / kMinutesPerDegree;
    return hemisphere == q.negative ? -magnitude : magnitude;
  }
  // Plain numbers: 52 degrees 8 minutes north is "52:8 N".
  std::string Echo() const {
    return std::to_string(degrees) + ":" + std::to_string(minutes) + " " + hemisphere;
  }
};

// Empty on ESC.
std::optional<AngleAnswer> AskAngle(Program& p, const AngleQuestion& q, char letter, std::int16_t degrees,
                                    std::int16_t minutes) {
  AngleAnswer a{};
  p.screen.Write(q.hemisphereLine);
  a.hemisphere = ReadChoice(p, q.positive, q.negative, letter);
  if (p.EscapeFlag == 1) return std::nullopt;
  p.screen.Write(q.degreesLine);
  a.degrees = ReadInteger(p, 0, q.maxDegrees, degrees, q.degreeDigits);
  if (p.EscapeFlag == 1) return std::nullopt;
  a.minutes = 0;
  if (a.degrees < q.maxDegrees) {  // the top of the range has no minutes
    p.screen.Write("            Minutes (0-59): ");
    a.minutes = ReadInteger(p, 0, 59, minutes, 2);
    if (p.EscapeFlag == 1) return std::nullopt;
  }
  return a;
}

// The compact answer replaces its sub-questions.
void EchoAnswer(TextScreen& screen, CursorPosition echo, const AngleAnswer& a) {
  screen.GotoXY(echo.x, echo.y);
  screen.WriteLn(a.Echo());
  ClearToEnd(screen);
  screen.WriteLn();
}

// The meridian of the longitude's whole zone, truncated toward zero: "SUGGEST: 15 E".
std::string Suggestion(double longitude) {
  const double meridian = std::fabs(std::trunc(longitude / kDegreesPerZoneHour) * kDegreesPerZoneHour);
  char number[8];
  std::snprintf(number, sizeof number, "%3.0f", meridian);
  return std::string("SUGGEST:") + number + (longitude >= 0 ? " E" : " W");
}

// A known zone's meridian, to the minute where it has one: "SUGGEST: 82:30 E".
std::string Suggestion(const std::optional<double>& meridian, double longitude) {
  if (!meridian) return Suggestion(longitude);
  const long minutes = std::lround(std::fabs(*meridian) * kMinutesPerDegree);
  std::string degrees = std::to_string(minutes / 60);
  if (degrees.size() < 3) degrees.insert(0, 3 - degrees.size(), ' ');  // as the whole zones are shown
  std::string text = "SUGGEST:" + degrees;
  if (minutes % 60 != 0) text += ":" + std::to_string(minutes % 60);
  return text + (*meridian >= 0 ? " E" : " W");
}

bool AskPosition(Program& p, const TownDataOffer& offer) {
  TextScreen& s = p.screen;
  s.Write("LATITUDE OF TOWN ?  ");
  CursorPosition echo = s.Cursor();
  s.WriteLn();
  const auto latitude =
      AskAngle(p, kLatitude, offer.latitudeLetter, offer.latitudeDegrees, offer.latitudeMinutes);
  if (!latitude) return false;
  p.Place.latitude = latitude->Value(kLatitude);
  EchoAnswer(p.screen, echo, *latitude);

  s.Write("LONGITUDE OF TOWN ? ");
  echo = s.Cursor();
  s.WriteLn();
  const auto longitude =
      AskAngle(p, kLongitude, offer.longitudeLetter, offer.longitudeDegrees, offer.longitudeMinutes);
  if (!longitude) return false;
  p.Place.longitude = longitude->Value(kLongitude);
  EchoAnswer(p.screen, echo, *longitude);
  return true;
}

bool AskReferenceLongitude(Program& p, const TownDataOffer& offer) {
  TextScreen& s = p.screen;
  s.Write("REFERENCE LONGITUDE OF TOWN (Time Zone x 15)? ");
  const CursorPosition echo = s.Cursor();
  s.WriteLn(Suggestion(offer.suggestedMeridian, p.Place.longitude));
  const auto ref = AskAngle(p, kLongitude, offer.refLetter, offer.refDegrees, offer.refMinutes);
  if (!ref) return false;
  p.Place.refLongitude = ref->Value(kLongitude);
  s.GotoXY(echo.x, echo.y);
  s.Write(ref->Echo());
  ClearToEnd(p.screen);
  s.WriteLn();
  s.WriteLn();
  return true;
}

}  // namespace

AngleOffer OfferAngle(double degrees, double limit, char positive, char negative) {
  if (!std::isfinite(degrees) || std::fabs(degrees) > limit) {
    return {'X', static_cast<std::int16_t>(limit + 1), static_cast<std::int16_t>(kMinutesPerDegree)};
  }
  // Whole minutes first, so 10.9999 offers 11:00, never 10:60.
  const long minutes = std::lround(degrees * kMinutesPerDegree);
  const long perDegree = std::lround(kMinutesPerDegree);
  return {minutes < 0 ? negative : positive, static_cast<std::int16_t>(std::labs(minutes) / perDegree),
          static_cast<std::int16_t>(std::labs(minutes) % perDegree)};
}

void EnterTownData(Program& p, const TownDataOffer& offer) {
  if (!AskPosition(p, offer)) return;
  if (p.MenuChoice == kMenuChoiceQibla) return;  // the Qibla needs only the position
  if (!AskReferenceLongitude(p, offer)) return;

  TextScreen& s = p.screen;
  s.Write("HEIGHT ABOVE SEA LEVEL IN METRES  (0-9999) ? ");
  const std::int16_t metres = ReadInteger(p, 0, 9999, offer.height, 4);
  if (p.EscapeFlag == 1) return;
  p.Place.height = metres;
  s.WriteLn();
  s.Write("IS THIS TOWN INFLUENCED BY SUMMER TIME (Y/N) ? ");
  const char answer = ReadYesNo(p, offer.summerTime);
  if (p.EscapeFlag == 1) return;
  p.Place.summerTime = answer == 'Y' ? 1 : 0;
  s.WriteLn();
  // A gazetteer town's offer taken as it stands: its zone's clock, not the
  // settings' summer rule, which would put Auckland or Toronto an hour out.
  const AngleOffer ref = OfferAngle(p.Place.refLongitude, 180, 'E', 'W');
  const bool kept = ref.letter == offer.refLetter && ref.degrees == offer.refDegrees &&
                    ref.minutes == offer.refMinutes &&
                    (answer == 'Y') == (offer.summerTime == EnterAnswers::kYes);
  if (!offer.zone.empty() && kept) {
    p.ClockZone = offer.zone;
    p.Place.summerTime = 0;
  }
}

}  // namespace mwq
