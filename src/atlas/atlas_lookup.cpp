#include "atlas/atlas_lookup.h"

#include <string>

#include "program/program.h"
#include "records/ascii_case.h"
#include "records/town_codec.h"

namespace mwq {

bool FindTown(const Program& p, std::string_view name) {
  for (int slot = 1; slot <= p.AtlasCount; ++slot) {
    if (TownName(p.Atlas[slot]) == name) return true;
  }
  return false;
}

PlaceLookup LoadPlaceFromAtlas(Program& p, std::string_view name) {
  const std::string key = UpperCaseText(name);
  int found = 0;
  for (int slot = 1; slot <= p.AtlasCount; ++slot) {
    if (TownName(p.Atlas[slot]) == key) found = slot;
  }
  if (found == 0) return {};
  const Town& t = p.Atlas[found];
  if (auto damage = TownDamage(t)) return {true, damage};
  p.Place.latitude = TownLatitude(t);
  p.Place.longitude = TownLongitude(t);
  p.Place.refLongitude = TownRefLongitude(t);
  p.Place.summerTime = TownSummerTime(t);
  p.Place.height = TownHeight(t);
  return {true, std::nullopt};
}

}  // namespace mwq
