#include "runs/atlas_table.h"

#include <algorithm>

#include "records/ascii_case.h"
#include "records/town_codec.h"

namespace mwq {

namespace {

// From any image the whole records present are taken, up to the capacity; a
// sound file has at least its count of them after the header.
bool ReadAtlasImage(const std::string& image, AtlasTable& table) {
  const int records = static_cast<int>(image.size() / kTownRecordSize);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
  if (records == 0) {
    table.Atlas[0] = Town{};
    table.AtlasCount = 0;
    return false;
  }
  std::copy_n(bytes, kTownRecordSize, table.Atlas[0].bytes.begin());
  const int count = HeaderCount(table.Atlas[0]);
  const int present = records - 1;
  const bool sound = count >= 0 && count <= kAtlasCapacity && count <= present;
  const int towns = sound ? count : std::min(present, kAtlasCapacity);
  for (int slot = 1; slot <= towns; ++slot) {
    std::copy_n(bytes + static_cast<std::size_t>(slot) * kTownRecordSize, kTownRecordSize,
                table.Atlas[slot].bytes.begin());
  }
  table.AtlasCount = static_cast<std::int16_t>(towns);
  return sound;
}

}  // namespace

Town GreenwichTown() {
  Town t;
  SetTownName(t, "GREENWICH");
  SetTownCountry(t, "ENGLAND");
  SetTownSummerTime(t, 1);
  SetTownLatitude(t, 51.0 + 32.0 / 60.0);
  SetTownLongitude(t, 0.0);
  SetTownRefLongitude(t, 0.0);
  SetTownHeight(t, 110);
  return t;
}

AtlasFileState ReadAtlas(const FileContents& file, AtlasTable& table) {
  switch (file.found) {
    case FileContents::Found::kMissing:
      table.Atlas[0] = Town{};
      table.Atlas[1] = GreenwichTown();
      table.AtlasCount = 1;
      return AtlasFileState::kMissing;
    case FileContents::Found::kUnreadable:
      table.AtlasCount = 0;
      return AtlasFileState::kUnreadable;
    case FileContents::Found::kPresent:
      break;
  }
  return ReadAtlasImage(file.bytes, table) ? AtlasFileState::kSound : AtlasFileState::kDamaged;
}

std::string AtlasImage(AtlasTable& table) {
  const int count = std::clamp<int>(table.AtlasCount, 0, kAtlasCapacity);
  SetHeaderCount(table.Atlas[0], static_cast<std::int16_t>(count));
  std::string image;
  image.reserve(static_cast<std::size_t>(count + 1) * kTownRecordSize);
  for (int slot = 0; slot <= count; ++slot) {
    image.append(reinterpret_cast<const char*>(table.Atlas[slot].bytes.data()), kTownRecordSize);
  }
  return image;
}

bool FindTown(const AtlasTable& table, std::string_view name) {
  for (int slot = 1; slot <= table.AtlasCount; ++slot) {
    if (TownName(table.Atlas[slot]) == name) return true;
  }
  return false;
}

PlaceLookup LoadPlaceFromAtlas(const AtlasTable& table, std::string_view name, Place& place) {
  const std::string key = UpperCaseText(name);
  int found = 0;
  for (int slot = 1; slot <= table.AtlasCount; ++slot) {
    if (TownName(table.Atlas[slot]) == key) found = slot;
  }
  if (found == 0) return {};
  const Town& t = table.Atlas[found];
  if (auto damage = TownDamage(t)) return {true, damage};
  place.latitude = TownLatitude(t);
  place.longitude = TownLongitude(t);
  place.refLongitude = TownRefLongitude(t);
  place.summerTime = TownSummerTime(t);
  place.height = TownHeight(t);
  return {true, std::nullopt};
}

}  // namespace mwq
