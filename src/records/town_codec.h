#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/town.h"

namespace mwq {

// Byte offsets of the fields of a 56-byte town record.
namespace town_offset {
constexpr int kSpare = 0;          // int16, not used by towns; carried through
constexpr int kName = 2;           // short string
constexpr int kCountry = 18;       // short string
constexpr int kSummerTime = 34;    // int16, 1 = observes summer time
constexpr int kLatitude = 36;      // real48, degrees north positive
constexpr int kLongitude = 42;     // real48, degrees east positive
constexpr int kRefLongitude = 48;  // real48, degrees east positive
constexpr int kHeight = 54;        // int16, metres
constexpr int kHeaderCount = 0;    // int16 in record 0: the number of towns
}  // namespace town_offset

constexpr int kTownNameCapacity = 15;     // characters
constexpr int kCountryNameCapacity = 15;  // characters

// Each accessor reads or writes one field and leaves every other byte alone.
std::int16_t TownSpare(const Town& t);
std::string TownName(const Town& t);
std::string TownCountry(const Town& t);
std::int16_t TownSummerTime(const Town& t);
double TownLatitude(const Town& t);
double TownLongitude(const Town& t);
double TownRefLongitude(const Town& t);
std::int16_t TownHeight(const Town& t);

void SetTownName(Town& t, std::string_view name);  // cut to 15 characters
void SetTownCountry(Town& t, std::string_view country);
void SetTownSummerTime(Town& t, std::int16_t summerTime);
void SetTownLatitude(Town& t, double degrees);
void SetTownLongitude(Town& t, double degrees);
void SetTownRefLongitude(Town& t, double degrees);
void SetTownHeight(Town& t, std::int16_t metres);

// What makes a town unusable, in words ("its latitude 1.7e+38 is outside
// -90..90"), or nothing for a sound one: coordinates beyond the globe or not
// finite, a height outside 0..9999. Only a damaged file holds such a town.
std::optional<std::string> TownDamage(const Town& t);

// The town count carried in the first two bytes of the header slot.
std::int16_t HeaderCount(const Town& header);
void SetHeaderCount(Town& header, std::int16_t count);

}  // namespace mwq
