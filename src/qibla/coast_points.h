#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mwq {

// The coastline points as a map draws them: each as read, and on the unit
// sphere (cos phi sin lambda, cos phi cos lambda, sin phi), which no view
// changes.
struct CoastPoints {
  struct Position {
    double longitude, latitude;  // degrees, as read
  };
  struct Unit {
    double east, front, north;
  };
  std::vector<Position> positions;
  std::vector<Unit> units;
  std::vector<bool> firsts;  // the first point of each coastline
};

// The points of the coastline file's text (worldmap.mwq).
CoastPoints CoastPointsOfText(std::string_view text);

// The binary form the build makes of the text, so that a map reads its
// points in one go instead of parsing them: little-endian at fixed offsets,
//   0  "MWQCOAST"     8  u32 version (1)   12  u32 point count N
//   16 u64 the text's size   24 u64 the text's hash (CoastTextHash)
//   32 u64 the hash of the bytes from 40 on
//   40 N x 40 bytes: longitude, latitude, east, front, north (IEEE doubles)
//   then N bytes: 1 for a coastline's first point, else 0.
std::string EncodeCoastBinary(const CoastPoints& points, std::string_view text);

// The points of a binary form made from exactly `text`; otherwise why not
// (damaged, or made from another text), as a phrase for a message.
struct CoastDecoding {
  std::optional<CoastPoints> points;
  std::string fault;
  bool otherText = false;  // sound, but made from another text
};
CoastDecoding DecodeCoastBinary(std::span<const std::uint8_t> bytes, std::string_view text);

// A 64-bit hash of bytes (FNV-1a on four lanes of 8-byte words, folded):
// the binary form names the text it was made from by it.
std::uint64_t CoastTextHash(std::string_view bytes);

}  // namespace mwq
