#pragma once

#include <cstdint>

namespace mwq {

struct Program;

// Asks a place's data by hand, offering the given values for ENTER (a value
// out of a question's range, or the letter 'X', offers none), and stores
// each answer in Place as soon as it is complete; Place.name is left alone.
// A Qibla run (MenuChoice 4) stops after the longitude. summerMode is the
// ReadYesNo mode of the summer-time question. Sets EscapeFlag on ESC.
void EnterTownData(Program& p, std::int16_t latitudeDegrees, std::int16_t latitudeMinutes,
                   std::int16_t longitudeDegrees, std::int16_t longitudeMinutes, std::int16_t refDegrees,
                   std::int16_t refMinutes, std::int16_t height, int summerMode, char latitudeLetter,
                   char longitudeLetter, char refLetter);

}  // namespace mwq
