#include "qibla/coast_points.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <sstream>

#include "constants/constants.h"
#include "qibla/map_projection.h"

namespace mwq {

namespace {

static_assert(std::numeric_limits<double>::is_iec559, "the binary form holds IEEE doubles");

constexpr std::string_view kMagic = "MWQCOAST";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 40;
constexpr std::size_t kPointBytes = 40;
// Far more than any coastline file: the shipped one has 60,361.
constexpr std::uint32_t kMostPoints = 10'000'000;
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutDouble(std::string& out, double v) { PutU64(out, std::bit_cast<std::uint64_t>(v)); }

// Little-endian at `data`; one load where the machine is little-endian too.
std::uint64_t LittleU64(const std::uint8_t* data) {
  std::uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, data, sizeof v);
  } else {
    for (int i = 7; i >= 0; --i) v = (v << 8) | data[i];
  }
  return v;
}

std::uint64_t U64At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return LittleU64(bytes.data() + at);
}
std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
  return v;
}
double DoubleAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::bit_cast<double>(U64At(bytes, at));
}

// Four FNV-1a lanes over the 32-byte blocks, one word each, so the
// multiplications overlap; then the words and bytes left, on the lanes folded.
std::uint64_t HashOf(const std::uint8_t* data, std::size_t size) {
  std::uint64_t lane[4] = {kFnvOffset, kFnvOffset ^ 1, kFnvOffset ^ 2, kFnvOffset ^ 3};
  std::size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    for (std::size_t i = 0; i < 4; ++i) lane[i] = (lane[i] ^ LittleU64(data + at + 8 * i)) * kFnvPrime;
  }
  std::uint64_t h = kFnvOffset;
  for (const std::uint64_t l : lane) h = (h ^ l) * kFnvPrime;
  for (; at + 8 <= size; at += 8) h = (h ^ LittleU64(data + at)) * kFnvPrime;
  for (; at < size; ++at) h = (h ^ data[at]) * kFnvPrime;
  return h;
}

}  // namespace

std::uint64_t CoastTextHash(std::string_view bytes) {
  return HashOf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

CoastPoints CoastPointsOfText(std::string_view text) {
  CoastPoints points;
  std::istringstream in{std::string(text)};
  ReadCoastlines(in, [&](double x, double y, bool first) {
    const double lambda = x * constants::kRadiansPerDegree, phi = y * constants::kRadiansPerDegree;
    const double cosPhi = std::cos(phi);
    points.positions.push_back({x, y});
    points.units.push_back({cosPhi * std::sin(lambda), cosPhi * std::cos(lambda), std::sin(phi)});
    points.firsts.push_back(first);
  });
  return points;
}

std::string EncodeCoastBinary(const CoastPoints& points, std::string_view text) {
  const std::size_t n = points.positions.size();
  std::string body;
  body.reserve(n * (kPointBytes + 1));
  for (std::size_t i = 0; i < n; ++i) {
    for (const double v : {points.positions[i].longitude, points.positions[i].latitude, points.units[i].east,
                           points.units[i].front, points.units[i].north})
      PutDouble(body, v);
  }
  for (std::size_t i = 0; i < n; ++i) body += points.firsts[i] ? '\1' : '\0';
  std::string out(kMagic);
  PutU32(out, kVersion);
  PutU32(out, static_cast<std::uint32_t>(n));
  PutU64(out, text.size());
  PutU64(out, CoastTextHash(text));
  PutU64(out, CoastTextHash(body));
  return out + body;
}

CoastDecoding DecodeCoastBinary(std::span<const std::uint8_t> bytes, std::string_view text) {
  CoastDecoding d;
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
    d.fault = "it is not a coastline file's binary form";
    return d;
  }
  if (U32At(bytes, 8) != kVersion) {
    d.fault = "its version is " + std::to_string(U32At(bytes, 8)) + ", not 1";
    return d;
  }
  const std::uint32_t n = U32At(bytes, 12);
  if (n > kMostPoints || bytes.size() != kHeaderBytes + std::size_t{n} * (kPointBytes + 1)) {
    d.fault = "its size (" + std::to_string(bytes.size()) + " bytes) does not match its " +
              std::to_string(n) + " points";
    return d;
  }
  if (U64At(bytes, 32) != HashOf(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes)) {
    d.fault = "its points do not match their hash";
    return d;
  }
  if (U64At(bytes, 16) != text.size() || U64At(bytes, 24) != CoastTextHash(text)) {
    d.otherText = true;
    d.fault = "it was made from another coastline text";
    return d;
  }
  CoastPoints& p = d.points.emplace();
  p.positions.resize(n);
  p.units.resize(n);
  p.firsts.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = kHeaderBytes + i * kPointBytes;
    p.positions[i] = {DoubleAt(bytes, at), DoubleAt(bytes, at + 8)};
    p.units[i] = {DoubleAt(bytes, at + 16), DoubleAt(bytes, at + 24), DoubleAt(bytes, at + 32)};
  }
  const std::size_t flags = kHeaderBytes + std::size_t{n} * kPointBytes;
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[flags + i] > 1) {
      d.points.reset();
      d.fault = "point " + std::to_string(i + 1) + " is marked " + std::to_string(bytes[flags + i]);
      return d;
    }
    p.firsts[i] = bytes[flags + i] == 1;
  }
  return d;
}

}  // namespace mwq
