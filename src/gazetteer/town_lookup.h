#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gazetteer/gazetteer.h"

namespace mwq {

// Others named besides the town chosen, so that the user can pick one of them.
inline constexpr std::size_t kOtherMatchesShown = 5;
// The most letters a name offered for one that matches nothing differs by.
inline constexpr std::size_t kMostEdits = 3;

// What a typed name asks for: the name, then after commas any qualifiers,
// each a country code ("FR"), a country's English name ("France") or a region
// code ("IL"): "Springfield, IL, US".
struct TownQuery {
  std::string key;                      // the name, folded as the gazetteer's keys
  std::vector<std::string> qualifiers;  // folded, empty ones left out
};
TownQuery ParseTownQuery(const Gazetteer& gazetteer, std::string_view text);

struct TownMatch {
  std::uint32_t number = 0;  // the town's number in the gazetteer
  GazetteerTown town;
  // The text that picks this town: its name with its country code, or with
  // its region and country when the country alone picks a more populous one
  // ("Paris, FR", "Paris, TX, US").
  std::string pick;
  // False when even region and country pick a more populous town of the same
  // name: only its position tells this one apart.
  bool pickIsUnique = true;
};

struct TownMatches {
  // The town to choose first (the most populous, the capital on equal
  // population), then up to kOtherMatchesShown others in the same order;
  // empty when nothing matched.
  std::vector<TownMatch> towns;
  std::size_t total = 0;  // every town the query matched
};

// The towns of that name (case and accents aside), main or alternate
// ("Kiev": Kyiv), that every qualifier fits. Throws GazetteerTrouble when the file's bytes are damaged.
// Without `picks` each match's `pick` is left empty, `pickIsUnique` true: finding
// them is the dearer part of a lookup, and only a message shows them.
TownMatches FindTowns(const Gazetteer& gazetteer, std::string_view text, bool picks = true);

// The towns whose name begins with the text's name (case and accents aside)
// and that every qualifier fits: those of exactly that name first, then the
// rest, each most populous first; at most `limit` of them in `towns`.
// Throws GazetteerTrouble when the file's bytes are damaged.
TownMatches SearchTowns(const Gazetteer& gazetteer, std::string_view text, std::size_t limit);

// For a name that matches nothing: the towns whose names are closest to it
// (fewest letters changed, at most kMostEdits), that every qualifier fits,
// the closest first and the most populous among equals; at most `limit`.
// Throws GazetteerTrouble when the file's bytes are damaged.
TownMatches ClosestTowns(const Gazetteer& gazetteer, std::string_view text, std::size_t limit);

}  // namespace mwq
