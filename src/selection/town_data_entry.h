#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/input_fields.h"

namespace mwq {

struct Program;

// The values ENTER accepts at each question. A value out of its question's
// range, or the letter 'X', offers none; the defaults are those of a town
// typed for the first time.
struct TownDataOffer {
  std::int16_t latitudeDegrees = 91;
  std::int16_t latitudeMinutes = 60;
  std::int16_t longitudeDegrees = 181;
  std::int16_t longitudeMinutes = 60;
  std::int16_t refDegrees = 181;
  std::int16_t refMinutes = 0;
  std::int16_t height = 0;
  EnterAnswers summerTime = EnterAnswers::kNothing;
  char latitudeLetter = 'X';   // 'N' or 'S'
  char longitudeLetter = 'X';  // 'E' or 'W'
  char refLetter = 'X';
  // The meridian shown as the suggestion, degrees east positive; without it
  // the whole zone of the longitude is suggested.
  std::optional<double> suggestedMeridian = std::nullopt;
  // The gazetteer town's IANA zone: kept, with the meridian and summer answer
  // it offers, the times are shown on the zone's own clock.
  std::string zone;
};

// An angle as the questions offer it, to the nearest minute: the hemisphere
// letter, whole degrees and minutes. One that is not a number or lies beyond
// `limit` degrees (a damaged file's) offers nothing, so that the question
// waits for an answer.
struct AngleOffer {
  char letter;
  std::int16_t degrees, minutes;
};
AngleOffer OfferAngle(double degrees, double limit, char positive, char negative);

// Asks a place's data by hand, offering the given values for ENTER, and
// stores each answer in Place as soon as it is complete; Place.name is left
// alone. A Qibla run (MenuChoice 4) stops after the longitude. Sets
// EscapeFlag on ESC.
void EnterTownData(Program& p, const TownDataOffer& offer = {});

}  // namespace mwq
