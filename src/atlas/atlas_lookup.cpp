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

void LoadPlaceFromAtlas(Program& p, std::string_view name) {
  const std::string key = UpperCaseText(name);
  for (int slot = 1; slot <= p.AtlasCount; ++slot) {
    const Town& t = p.Atlas[slot];
    if (TownName(t) != key) continue;
    p.Place.latitude = TownLatitude(t);
    p.Place.longitude = TownLongitude(t);
    p.Place.refLongitude = TownRefLongitude(t);
    p.Place.summerTime = TownSummerTime(t);
    p.Place.height = TownHeight(t);
  }
}

}  // namespace mwq
