#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The byte layout of gazetteer.mwg, version 1, as tools/gazetteer/make_gazetteer.js
// writes it. Every integer is little-endian; every offset counts from the file start.
namespace mwq::gazetteer {

inline constexpr std::string_view kMagic = "MWQGAZET";
inline constexpr std::uint32_t kVersion = 1;

// Header fields: u32 each.
inline constexpr std::size_t kHeaderSize = 72;
inline constexpr std::size_t kVersionAt = 8;
inline constexpr std::size_t kFileSizeAt = 12;
inline constexpr std::size_t kTownCountAt = 16;
inline constexpr std::size_t kTownsAt = 20;
inline constexpr std::size_t kZoneCountAt = 24;
inline constexpr std::size_t kZonesAt = 28;
inline constexpr std::size_t kRegionCountAt = 32;
inline constexpr std::size_t kRegionsAt = 36;
inline constexpr std::size_t kFoldCountAt = 40;
inline constexpr std::size_t kFoldsAt = 44;
inline constexpr std::size_t kBandCountAt = 48;
inline constexpr std::size_t kBandsAt = 52;
inline constexpr std::size_t kPositionsAt = 56;
inline constexpr std::size_t kTextAt = 60;
inline constexpr std::size_t kTextSizeAt = 64;

// A reference into the text: u32 offset from the text's start, u16 length, u16 zero.
inline constexpr std::size_t kTextRefSize = 8;
inline constexpr std::size_t kTextRefLengthAt = 4;

// A town, in the order of its search key.
inline constexpr std::size_t kTownSize = 24;
inline constexpr std::size_t kTownTextAt = 0;        // u32: its name, then its key
inline constexpr std::size_t kTownNameLengthAt = 4;  // u8, bytes of UTF-8
inline constexpr std::size_t kTownKeyLengthAt = 5;   // u8; 0: the key is the name in ASCII lower case
inline constexpr std::size_t kTownCountryAt = 6;     // two ASCII capitals (ISO 3166-1)
inline constexpr std::size_t kTownPopulationAt = 8;  // u32, people
inline constexpr std::size_t kTownLatitudeAt = 12;   // i32, 1e-5 degree, north positive
inline constexpr std::size_t kTownLongitudeAt = 16;  // i32, 1e-5 degree, east positive
inline constexpr std::size_t kTownZoneAt = 20;       // u16, into the zone table
inline constexpr std::size_t kTownRegionAt = 22;     // u16, into the region table
inline constexpr double kFixedPointPerDegree = 1e5;

// A fold: u32 code point, then the text ref of the lower-case ASCII it folds to.
inline constexpr std::size_t kFoldSize = 12;
inline constexpr std::size_t kFoldTextAt = 4;

// Latitude bands of one degree from 90 S; band b's towns are the position
// index entries [start b, start b + 1), by longitude.
inline constexpr std::uint32_t kBandCount = 180;
inline constexpr std::size_t kPositionSize = 4;  // u32: a town's number

}  // namespace mwq::gazetteer
