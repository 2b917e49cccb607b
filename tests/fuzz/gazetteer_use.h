// What the gazetteer targets do with an opened file: read towns, find and
// search names and look for the nearest town, each of which either works or
// says the file is damaged, never reading outside its bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "fuzz_check.h"
#include "gazetteer/gazetteer.h"
#include "gazetteer/gazetteer_trouble.h"
#include "gazetteer/nearest_town.h"
#include "gazetteer/town_lookup.h"

namespace mwq::fuzz {

constexpr std::uint32_t kTownsRead = 16;
constexpr std::uint32_t kNamesCompared = 10000;
constexpr double kHalfCircumferenceKm = 20015.2;

inline void CheckTown(const GazetteerTown& t) {
  Require(std::fabs(t.latitude) <= 90.0 && std::fabs(t.longitude) <= 180.0, "a town lies on the globe");
  Require(t.country.size() == 2, "a town has a two-letter country code");
}

inline void CheckMatches(const TownMatches& m, std::size_t most) {
  Require(m.towns.size() <= most && m.total >= m.towns.size(), "no more matches than asked for");
  for (const TownMatch& t : m.towns) CheckTown(t.town);
}

inline void UseGazetteer(const Gazetteer& g) {
  for (std::uint32_t n = 0; n < g.TownCount() && n < kTownsRead; ++n) {
    try {
      CheckTown(g.Town(n));
    } catch (const GazetteerTrouble&) {
    }
  }
  for (const char* query : {"paris", "Springfield, IL, US", "tromsø, norway", "İstanbul", "zz", "kiev",
                            "Cologne, Deutschland", "القاهرة", "Springfield, Illinois"}) {
    try {
      CheckMatches(FindTowns(g, query), 1 + kOtherMatchesShown);
    } catch (const GazetteerTrouble&) {
    }
    try {
      CheckMatches(SearchTowns(g, query, 20), 20);
    } catch (const GazetteerTrouble&) {
    }
  }
  // The closest names read every name: in a small file only, or the patched
  // real one would leave the fuzzer a run or two a second.
  try {
    if (g.NameCount() <= kNamesCompared) CheckMatches(ClosestTowns(g, "Kiyv, UA", 5), 5);
  } catch (const GazetteerTrouble&) {
  }
  for (const auto& [latitude, longitude] :
       {std::pair{48.85, 2.35}, {-90.0, 0.0}, {90.0, 180.0}, {0.0, -200.0}, {41.0, 29.0}}) {
    try {
      const auto near = NearestTown(g, latitude, longitude);
      if (!near) continue;
      CheckTown(near->town);
      Require(near->distanceKm >= 0.0 && near->distanceKm <= kHalfCircumferenceKm, "a distance on the globe");
    } catch (const GazetteerTrouble&) {
    }
  }
}

}  // namespace mwq::fuzz
