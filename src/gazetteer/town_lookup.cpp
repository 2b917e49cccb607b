#include "gazetteer/town_lookup.h"

#include <algorithm>

#include "gazetteer/country_names.h"

namespace mwq {

namespace {

struct Range {
  std::uint32_t first = 0;
  std::uint32_t last = 0;  // one past
};

// The first town whose key is not below `key`.
std::uint32_t FirstKeyFrom(const Gazetteer& g, const std::string& key) {
  std::uint32_t low = 0;
  std::uint32_t high = g.TownCount();
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (g.Key(mid) < key)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

// The towns whose key is `key`: they lie together, most populous first.
Range TownsKeyed(const Gazetteer& g, const std::string& key) {
  Range r{FirstKeyFrom(g, key), 0};
  r.last = r.first;
  while (r.last < g.TownCount() && g.Key(r.last) == key) ++r.last;
  return r;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool Fits(const std::string& qualifier, const std::string& country, const std::string& region) {
  const std::string upper = Upper(qualifier);
  return upper == country || CountryCodeNamed(qualifier) == country ||
         (!region.empty() && upper == Upper(region));
}

bool FitsAll(const Gazetteer& g, std::uint32_t town, const std::vector<std::string>& qualifiers) {
  const std::string country = g.CountryCode(town);
  const std::string region = g.Region(town);
  return std::all_of(qualifiers.begin(), qualifiers.end(),
                     [&](const std::string& q) { return Fits(q, country, region); });
}

// Whether these qualifiers pick `town` before any other town of its name.
bool Picks(const Gazetteer& g, Range names, std::uint32_t town, const std::vector<std::string>& qualifiers) {
  for (std::uint32_t n = names.first; n < names.last; ++n) {
    if (FitsAll(g, n, qualifiers)) return n == town;
  }
  return false;
}

TownMatch MatchOf(const Gazetteer& g, Range names, std::uint32_t number) {
  TownMatch m{number, g.Town(number), "", true};
  const std::string byCountry = m.town.name + ", " + m.town.country;
  if (Picks(g, names, number, {m.town.country})) {
    m.pick = byCountry;
    return m;
  }
  m.pick = m.town.region.empty() ? byCountry : m.town.name + ", " + m.town.region + ", " + m.town.country;
  m.pickIsUnique = !m.town.region.empty() && Picks(g, names, number, {m.town.region, m.town.country});
  return m;
}

}  // namespace

TownQuery ParseTownQuery(const Gazetteer& gazetteer, std::string_view text) {
  TownQuery q;
  std::size_t start = 0;
  for (bool first = true; start <= text.size(); first = false) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::string part = gazetteer.Fold(text.substr(start, comma - start));
    if (first)
      q.key = std::move(part);
    else if (!part.empty())
      q.qualifiers.push_back(std::move(part));
    start = comma + 1;
  }
  return q;
}

TownMatches FindTowns(const Gazetteer& gazetteer, std::string_view text) {
  const TownQuery query = ParseTownQuery(gazetteer, text);
  TownMatches found;
  if (query.key.empty()) return found;
  const Range names = TownsKeyed(gazetteer, query.key);
  for (std::uint32_t n = names.first; n < names.last; ++n) {
    if (!FitsAll(gazetteer, n, query.qualifiers)) continue;
    if (found.towns.size() < 1 + kOtherMatchesShown) found.towns.push_back(MatchOf(gazetteer, names, n));
    ++found.total;
  }
  return found;
}

TownMatches SearchTowns(const Gazetteer& gazetteer, std::string_view text, std::size_t limit) {
  const TownQuery query = ParseTownQuery(gazetteer, text);
  TownMatches found;
  if (query.key.empty()) return found;
  struct Candidate {
    bool exact;
    std::uint32_t population;
    std::uint32_t number;
  };
  std::vector<Candidate> candidates;
  for (std::uint32_t n = FirstKeyFrom(gazetteer, query.key); n < gazetteer.TownCount(); ++n) {
    const std::string key = gazetteer.Key(n);
    if (!key.starts_with(query.key)) break;
    if (FitsAll(gazetteer, n, query.qualifiers))
      candidates.push_back({key == query.key, gazetteer.Population(n), n});
  }
  found.total = candidates.size();
  const std::size_t shown = std::min(limit, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(shown),
                    candidates.end(), [](const Candidate& a, const Candidate& b) {
                      if (a.exact != b.exact) return a.exact;
                      if (a.population != b.population) return a.population > b.population;
                      return a.number < b.number;
                    });
  for (std::size_t i = 0; i < shown; ++i) {
    const std::uint32_t n = candidates[i].number;
    found.towns.push_back(MatchOf(gazetteer, TownsKeyed(gazetteer, gazetteer.Key(n)), n));
  }
  return found;
}

}  // namespace mwq
