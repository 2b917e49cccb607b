/*
 * Builds towns and atlas file images for the tests. MakeTown fills a record through the codec,
 * AtlasImage joins a header and records into file bytes, and WriteAtlasOf puts such an image in a
 * rig's folder with a matching count.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/atlas_file.h"
#include "records/town_codec.h"
#include "support/rig.h"

namespace mwq::test {

// The defaults suit tests that care only about the name.
inline Town MakeTown(std::string_view name, double latitude = 10.0, double longitude = 20.0,
                     double refLongitude = 15.0, std::int16_t height = 5, std::int16_t summerTime = 0) {
  Town t;
  SetTownName(t, name);
  SetTownCountry(t, "NOWHERE");
  SetTownSummerTime(t, summerTime);
  SetTownLatitude(t, latitude);
  SetTownLongitude(t, longitude);
  SetTownRefLongitude(t, refLongitude);
  SetTownHeight(t, height);
  return t;
}

// The length is passed explicitly, so zero bytes inside the record do not end the string.
inline std::string RecordBytes(const Town& t) {
  return std::string(reinterpret_cast<const char*>(t.bytes.data()), t.bytes.size());
}

// A file image: a header holding `count` (its other bytes `headerFill`), then the records.
inline std::string AtlasImage(std::int16_t count, const std::vector<Town>& towns,
                              std::uint8_t headerFill = 0) {
  Town header;
  header.bytes.fill(headerFill);
  // Set after the fill, which would otherwise overwrite it. The count is not checked against the
  // towns, so damaged files can be made too.
  SetHeaderCount(header, count);
  std::string image = RecordBytes(header);
  for (const Town& t : towns) image += RecordBytes(t);
  return image;
}

// A sound atlas file holding these towns in this storage order.
inline void WriteAtlasOf(const Rig& rig, const std::vector<std::string>& names) {
  std::vector<Town> towns;
  for (const std::string& n : names) towns.push_back(MakeTown(n));
  WriteFile(rig.folder.path() / kAtlasFileName, AtlasImage(static_cast<std::int16_t>(towns.size()), towns));
}

}  // namespace mwq::test
