#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The byte layout of gazetteer.mwg, version 2, as tools/gazetteer/make_gazetteer.js
// writes it. Every integer is little-endian; every offset counts from the file start.
namespace mwq::gazetteer {

inline constexpr std::string_view kMagic = "MWQGAZET";
inline constexpr std::uint32_t kVersion = 2;

// Header fields: u32 each.
inline constexpr std::size_t kHeaderSize = 96;
inline constexpr std::size_t kVersionAt = 8;
inline constexpr std::size_t kFileSizeAt = 12;
inline constexpr std::size_t kTownCountAt = 16;
inline constexpr std::size_t kTownsAt = 20;
inline constexpr std::size_t kNameCountAt = 24;
inline constexpr std::size_t kNamesAt = 28;
inline constexpr std::size_t kZoneCountAt = 32;
inline constexpr std::size_t kZonesAt = 36;
inline constexpr std::size_t kRegionCountAt = 40;
inline constexpr std::size_t kRegionsAt = 44;
inline constexpr std::size_t kFoldCountAt = 48;
inline constexpr std::size_t kFoldsAt = 52;
inline constexpr std::size_t kCountryNameCountAt = 56;
inline constexpr std::size_t kCountryNamesAt = 60;
inline constexpr std::size_t kBandCountAt = 64;
inline constexpr std::size_t kBandsAt = 68;
inline constexpr std::size_t kPositionsAt = 72;
inline constexpr std::size_t kTextAt = 76;
inline constexpr std::size_t kTextSizeAt = 80;
inline constexpr std::size_t kRegionNameCountAt = 84;
inline constexpr std::size_t kRegionNamesAt = 88;

// A reference into the text: u32 offset from the text's start, u16 length, u16 zero.
inline constexpr std::size_t kTextRefSize = 8;
inline constexpr std::size_t kTextRefLengthAt = 4;

// A town, in the order of its GeoNames number.
inline constexpr std::size_t kTownSize = 24;
inline constexpr std::size_t kTownNameAt = 0;        // u32: its name in the text
inline constexpr std::size_t kTownNameLengthAt = 4;  // u8, bytes of UTF-8
inline constexpr std::size_t kTownFlagsAt = 5;       // u8
inline constexpr std::uint8_t kTownIsCapital = 1;    // the capital of its country
inline constexpr std::size_t kTownCountryAt = 6;     // two ASCII capitals (ISO 3166-1)
inline constexpr std::size_t kTownPopulationAt = 8;  // u32, people
inline constexpr std::size_t kTownLatitudeAt = 12;   // i32, 1e-5 degree, north positive
inline constexpr std::size_t kTownLongitudeAt = 16;  // i32, 1e-5 degree, east positive
inline constexpr std::size_t kTownZoneAt = 20;       // u16, into the zone table
inline constexpr std::size_t kTownRegionAt = 22;     // u16, into the region table
inline constexpr double kFixedPointPerDegree = 1e5;

// A name a town is found by (its main name or an alternate), folded; sorted
// by key, then the town to choose first (by population, a main name counting
// a hundred times its town's people; the capital on a tie).
inline constexpr std::size_t kNameSize = 8;
inline constexpr std::size_t kNameKeyAt = 0;        // u32: the key in the text
inline constexpr std::size_t kNameTownAt = 4;       // u24: the town's number
inline constexpr std::size_t kNameKeyLengthAt = 7;  // u8, bytes

// A fold: u32 code point, the text ref (u32, u16) of what it folds to, u8 flags, u8 zero.
inline constexpr std::size_t kFoldSize = 12;
inline constexpr std::size_t kFoldTextAt = 4;
inline constexpr std::size_t kFoldFlagsAt = 10;
inline constexpr std::uint8_t kFoldIsUpperCase = 1;  // an upper-case letter

// A country's name or code, folded, with its ISO 3166-1 code; sorted by name.
inline constexpr std::size_t kCountryNameSize = 12;
inline constexpr std::size_t kCountryNameCodeAt = 8;  // two ASCII capitals

// A first-level region's name, folded: the text ref (u32, u16), u16 the
// region's number, the two ASCII capitals of its country, u16 zero; sorted by name.
inline constexpr std::size_t kRegionNameSize = 12;
inline constexpr std::size_t kRegionNameRegionAt = 6;
inline constexpr std::size_t kRegionNameCountryAt = 8;

// Latitude bands of one degree from 90 S; band b's towns are the position
// index entries [start b, start b + 1), by longitude.
inline constexpr std::uint32_t kBandCount = 180;
inline constexpr std::size_t kPositionSize = 4;  // u32: a town's number

}  // namespace mwq::gazetteer
