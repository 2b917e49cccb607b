// The input is gazetteer.mwg. Whatever it holds, opening it and looking towns
// up either works or says the file is damaged: never a read outside its bytes.
#include <cmath>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "gazetteer/gazetteer.h"
#include "gazetteer/gazetteer_trouble.h"
#include "gazetteer/nearest_town.h"
#include "gazetteer/town_lookup.h"

namespace {

using namespace mwq;

constexpr std::uint32_t kTownsRead = 16;
constexpr double kHalfCircumferenceKm = 20015.2;

void CheckTown(const GazetteerTown& t) {
  fuzz::Require(std::fabs(t.latitude) <= 90.0 && std::fabs(t.longitude) <= 180.0, "a town lies on the globe");
  fuzz::Require(t.country.size() == 2, "a town has a two-letter country code");
}

void Use(const Gazetteer& g) {
  for (std::uint32_t n = 0; n < g.TownCount() && n < kTownsRead; ++n) {
    try {
      CheckTown(g.Town(n));
    } catch (const GazetteerTrouble&) {
    }
  }
  for (const char* query : {"paris", "Springfield, IL, US", "tromsø, norway", "zz"}) {
    try {
      const TownMatches m = FindTowns(g, query);
      fuzz::Require(m.towns.size() <= 1 + kOtherMatchesShown && m.total >= m.towns.size(),
                    "at most six matches");
      for (const TownMatch& t : m.towns) CheckTown(t.town);
    } catch (const GazetteerTrouble&) {
    }
  }
  for (const auto& [latitude, longitude] :
       {std::pair{48.85, 2.35}, {-90.0, 0.0}, {90.0, 180.0}, {0.0, -200.0}}) {
    try {
      const auto near = NearestTown(g, latitude, longitude);
      if (!near) continue;
      CheckTown(near->town);
      fuzz::Require(near->distanceKm >= 0.0 && near->distanceKm <= kHalfCircumferenceKm,
                    "a distance on the globe");
    } catch (const GazetteerTrouble&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Use(Gazetteer::FromBytes(std::vector<std::uint8_t>(data, data + size), "fuzzed.mwg"));
  } catch (const GazetteerTrouble& t) {
    fuzz::Require(t.kind() == GazetteerTrouble::Kind::kDamaged, "bytes are damaged, never missing");
  }
  return 0;
}
