#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "program/program.h"

namespace mwq {

// The name of a saved report, in the working folder: up to six letters and
// digits of the place name, for a day report the day of the month, then
// "." and the month's first three letters in upper case (LONDON15.JUN,
// LONDON.JUN for the month). Only letters and digits are taken, so a damaged
// or hostile name can never reach outside the folder; a name with none gives
// "PRAYER".
std::string SavedFileName(std::string_view placeName, RunKind kind, std::int16_t day, std::int16_t month);

}  // namespace mwq
