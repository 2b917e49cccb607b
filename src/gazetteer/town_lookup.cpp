#include "gazetteer/town_lookup.h"

#include <algorithm>
#include <optional>

#include "gazetteer/country_names.h"

namespace mwq {

namespace {

struct Range {
  std::uint32_t first = 0;
  std::uint32_t last = 0;  // one past
};

// The first name entry whose key is not below `key`.
std::uint32_t FirstKeyFrom(const Gazetteer& g, std::string_view key) {
  std::uint32_t low = 0;
  std::uint32_t high = g.NameCount();
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (g.NameKey(mid) < key)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

// The name entries whose key is `key`: they lie together, the town to choose first first.
Range NamesKeyed(const Gazetteer& g, std::string_view key) {
  Range r{FirstKeyFrom(g, key), 0};
  r.last = r.first;
  while (r.last < g.NameCount() && g.NameKey(r.last) == key) ++r.last;
  return r;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// What a qualifier means whatever the town: worked out once a query, not
// once for each of the towns of its name, and the countries it names only
// when a code has not already fitted.
struct Qualifier {
  std::string folded;
  std::string upper;  // a code as typed
  // The country it names in the file, and among the built-in names, if any.
  mutable std::optional<std::string> byName;
  mutable std::optional<std::string_view> byCode;
};

std::vector<Qualifier> Prepared(const std::vector<std::string>& qualifiers) {
  std::vector<Qualifier> out;
  out.reserve(qualifiers.size());
  for (const std::string& q : qualifiers) out.push_back({q, Upper(q), {}, {}});
  return out;
}

bool NamesCountry(const Gazetteer& g, const Qualifier& q, const std::string& country) {
  if (!q.byName) q.byName = g.CountryNamed(q.folded);
  if (*q.byName == country) return true;
  if (!q.byCode) q.byCode = CountryCodeNamed(q.folded);
  return *q.byCode == country;
}

bool Fits(const Gazetteer& g, const Qualifier& q, const std::string& country, const std::string& region) {
  // The codes first: comparing them is cheap, the names are looked up.
  const bool regionGiven = !region.empty();
  return q.upper == country || (regionGiven && q.upper == Upper(region)) || NamesCountry(g, q, country) ||
         (regionGiven && g.RegionNamed(q.folded, country, region));
}

bool FitsAll(const Gazetteer& g, std::uint32_t town, const std::vector<Qualifier>& qualifiers) {
  if (qualifiers.empty()) return true;
  const std::string country = g.CountryCode(town);
  const std::string region = g.Region(town);
  return std::all_of(qualifiers.begin(), qualifiers.end(),
                     [&](const Qualifier& q) { return Fits(g, q, country, region); });
}

// Whether these qualifiers pick `town` before any other town of that name.
bool Picks(const Gazetteer& g, Range names, std::uint32_t town, const std::vector<std::string>& typed) {
  const std::vector<Qualifier> qualifiers = Prepared(typed);
  for (std::uint32_t e = names.first; e < names.last; ++e) {
    const std::uint32_t n = g.NameTown(e);
    if (FitsAll(g, n, qualifiers)) return n == town;
  }
  return false;
}

// The town with the text that picks it: its own name, which may not be the one typed.
TownMatch MatchOf(const Gazetteer& g, std::uint32_t number) {
  TownMatch m{number, g.Town(number), "", true};
  const Range names = NamesKeyed(g, g.Fold(m.town.name));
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

TownMatches FindTowns(const Gazetteer& gazetteer, std::string_view text, bool picks) {
  const TownQuery query = ParseTownQuery(gazetteer, text);
  TownMatches found;
  if (query.key.empty()) return found;
  const Range names = NamesKeyed(gazetteer, query.key);
  const std::vector<Qualifier> qualifiers = Prepared(query.qualifiers);
  for (std::uint32_t e = names.first; e < names.last; ++e) {
    const std::uint32_t n = gazetteer.NameTown(e);
    if (!FitsAll(gazetteer, n, qualifiers)) continue;
    if (found.towns.size() < 1 + kOtherMatchesShown)
      found.towns.push_back(picks ? MatchOf(gazetteer, n) : TownMatch{n, gazetteer.Town(n), "", true});
    ++found.total;
  }
  return found;
}

namespace {

struct Candidate {
  std::size_t distance;  // 0: exactly the name typed
  std::uint32_t rank;    // of a name typed exactly: its entry, whose order is the file's choice
  bool capital;
  std::uint32_t population;
  std::uint32_t number;
};

bool Before(const Candidate& a, const Candidate& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.rank != b.rank) return a.rank < b.rank;
  if (a.population != b.population) return a.population > b.population;
  if (a.capital != b.capital) return a.capital;
  return a.number < b.number;
}

Candidate CandidateOf(const Gazetteer& g, std::size_t distance, std::uint32_t rank, std::uint32_t town) {
  return {distance, rank, g.IsCapital(town), g.Population(town), town};
}

// The best of each town, then the first `limit` of them.
TownMatches BestOf(const Gazetteer& g, std::vector<Candidate> candidates, std::size_t limit) {
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.number != b.number ? a.number < b.number : Before(a, b);
  });
  candidates.erase(std::unique(candidates.begin(), candidates.end(),
                               [](const Candidate& a, const Candidate& b) { return a.number == b.number; }),
                   candidates.end());
  TownMatches found;
  found.total = candidates.size();
  const std::size_t shown = std::min(limit, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(shown),
                    candidates.end(), Before);
  for (std::size_t i = 0; i < shown; ++i) found.towns.push_back(MatchOf(g, candidates[i].number));
  return found;
}

// The edit distance of two keys (bytes inserted, deleted or replaced), or
// more than `most` as soon as it must be.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t most) {
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > most) return most + 1;
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t least = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      least = std::min(least, row[j]);
    }
    if (least > most) return most + 1;
  }
  return row[b.size()];
}

}  // namespace

TownMatches SearchTowns(const Gazetteer& gazetteer, std::string_view text, std::size_t limit) {
  const TownQuery query = ParseTownQuery(gazetteer, text);
  if (query.key.empty()) return {};
  std::vector<Candidate> candidates;
  const std::vector<Qualifier> qualifiers = Prepared(query.qualifiers);
  for (std::uint32_t e = FirstKeyFrom(gazetteer, query.key); e < gazetteer.NameCount(); ++e) {
    const std::string_view key = gazetteer.NameKey(e);
    if (!key.starts_with(query.key)) break;
    const std::uint32_t n = gazetteer.NameTown(e);
    if (FitsAll(gazetteer, n, qualifiers))
      candidates.push_back(key == query.key ? CandidateOf(gazetteer, 0, e, n)
                                            : CandidateOf(gazetteer, 1, 0, n));
  }
  return BestOf(gazetteer, std::move(candidates), limit);
}

TownMatches ClosestTowns(const Gazetteer& gazetteer, std::string_view text, std::size_t limit) {
  const TownQuery query = ParseTownQuery(gazetteer, text);
  if (query.key.empty()) return {};
  // A slip of a letter or two in a short name, three in a long one.
  const std::size_t most = std::clamp<std::size_t>((query.key.size() + 2) / 3, 1, kMostEdits);
  std::vector<Candidate> candidates;
  const std::vector<Qualifier> qualifiers = Prepared(query.qualifiers);
  std::string_view previous;
  std::size_t distance = most + 1;
  for (std::uint32_t e = 0; e < gazetteer.NameCount(); ++e) {
    const std::string_view key = gazetteer.NameKey(e);
    if (e == 0 || key != previous) distance = EditDistance(query.key, key, most);
    previous = key;
    if (distance > most) continue;
    const std::uint32_t n = gazetteer.NameTown(e);
    if (FitsAll(gazetteer, n, qualifiers)) candidates.push_back(CandidateOf(gazetteer, distance, 0, n));
  }
  return BestOf(gazetteer, std::move(candidates), limit);
}

}  // namespace mwq
