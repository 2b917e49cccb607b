#include "records/town_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "records/binary_fields.h"
#include "records/real48.h"

namespace mwq {

namespace {

double RealAt(const Town& t, int offset) { return DecodeReal48(t.bytes.data() + offset); }

void SetRealAt(Town& t, int offset, double value) {
  const Real48Bytes encoded = EncodeReal48(value);
  std::copy(encoded.begin(), encoded.end(), t.bytes.begin() + offset);
}

}  // namespace

std::int16_t TownSpare(const Town& t) { return ReadInt16(t.bytes.data() + town_offset::kSpare); }
std::string TownName(const Town& t) {
  return ReadShortString(t.bytes.data() + town_offset::kName, kTownNameCapacity);
}
std::string TownCountry(const Town& t) {
  return ReadShortString(t.bytes.data() + town_offset::kCountry, kCountryNameCapacity);
}
std::int16_t TownSummerTime(const Town& t) { return ReadInt16(t.bytes.data() + town_offset::kSummerTime); }
double TownLatitude(const Town& t) { return RealAt(t, town_offset::kLatitude); }
double TownLongitude(const Town& t) { return RealAt(t, town_offset::kLongitude); }
double TownRefLongitude(const Town& t) { return RealAt(t, town_offset::kRefLongitude); }
std::int16_t TownHeight(const Town& t) { return ReadInt16(t.bytes.data() + town_offset::kHeight); }

void SetTownName(Town& t, std::string_view name) {
  WriteShortString(t.bytes.data() + town_offset::kName, kTownNameCapacity, name);
}
void SetTownCountry(Town& t, std::string_view country) {
  WriteShortString(t.bytes.data() + town_offset::kCountry, kCountryNameCapacity, country);
}
void SetTownSummerTime(Town& t, std::int16_t summerTime) {
  WriteInt16(t.bytes.data() + town_offset::kSummerTime, summerTime);
}
void SetTownLatitude(Town& t, double degrees) { SetRealAt(t, town_offset::kLatitude, degrees); }
void SetTownLongitude(Town& t, double degrees) { SetRealAt(t, town_offset::kLongitude, degrees); }
void SetTownRefLongitude(Town& t, double degrees) { SetRealAt(t, town_offset::kRefLongitude, degrees); }
void SetTownHeight(Town& t, std::int16_t metres) {
  WriteInt16(t.bytes.data() + town_offset::kHeight, metres);
}

namespace {

std::optional<std::string> AngleDamage(const char* what, double degrees, double limit) {
  if (std::isfinite(degrees) && std::fabs(degrees) <= limit) return std::nullopt;
  char text[96];
  std::snprintf(text, sizeof text, "its %s %g is outside -%g..%g", what, degrees, limit, limit);
  return std::string(text);
}

}  // namespace

std::optional<std::string> TownDamage(const Town& t) {
  constexpr double kMaxLatitude = 90.0;
  constexpr double kMaxLongitude = 180.0;
  constexpr std::int16_t kMaxHeight = 9999;
  if (auto d = AngleDamage("latitude", TownLatitude(t), kMaxLatitude)) return d;
  if (auto d = AngleDamage("longitude", TownLongitude(t), kMaxLongitude)) return d;
  if (auto d = AngleDamage("reference longitude", TownRefLongitude(t), kMaxLongitude)) return d;
  const std::int16_t height = TownHeight(t);
  if (height < 0 || height > kMaxHeight) {
    return "its height " + std::to_string(height) + " m is outside 0..9999";
  }
  return std::nullopt;
}

std::int16_t HeaderCount(const Town& header) {
  return ReadInt16(header.bytes.data() + town_offset::kHeaderCount);
}
void SetHeaderCount(Town& header, std::int16_t count) {
  WriteInt16(header.bytes.data() + town_offset::kHeaderCount, count);
}

}  // namespace mwq
