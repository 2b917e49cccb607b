#include "places/gazetteer_places.h"

#include <cstdio>
#include <utility>

#include "formats/report_text.h"
#include "gazetteer/gazetteer_trouble.h"
#include "gazetteer/nearest_town.h"
#include "gazetteer/town_lookup.h"
#include "gazetteer/utf8.h"
#include "places/data_files.h"
#include "places/place_trouble.h"
#include "platform/cp437.h"
#include "runs/day_instants.h"
#include "zones/zone_clock.h"

namespace mwq {

namespace {

constexpr std::size_t kSearchListed = 20;
constexpr std::size_t kOfferedNames = 5;

// Runs a lookup, a damaged file's trouble turned into the command's.
template <typename Lookup>
auto Checked(Lookup lookup) {
  try {
    return lookup();
  } catch (const GazetteerTrouble& e) {
    throw PlaceTrouble(PlaceTrouble::Kind::kFile, e.what());
  }
}

std::string Position(const GazetteerTown& t) {
  return AngleText(t.latitude, 'N', 'S') + " " + AngleText(t.longitude, 'E', 'W');
}

// What the user types to get this town rather than the most populous one.
std::string PickText(const TownMatch& m) {
  if (m.pickIsUnique) return m.pick;
  char text[80];
  std::snprintf(text, sizeof text, "--lat %.5f --lon %.5f", m.town.latitude, m.town.longitude);
  return text;
}

// The UTF-8 text padded with spaces to `width` code points.
std::string PadCodePoints(const std::string& text, std::size_t width) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += gazetteer::DecodeUtf8(text, at).length) ++count;
  return count >= width ? text : text + std::string(width - count, ' ');
}

}  // namespace

const Gazetteer& GazetteerFile::Get() {
  bool look = true;
  if (recheckAfter_ != std::chrono::steady_clock::duration::zero()) {
    const auto now = std::chrono::steady_clock::now();
    look = now - checked_ >= recheckAfter_;
    if (look) checked_ = now;
  }
  if (!gazetteer_ || (look && gazetteer_->FileChanged())) {
    const std::filesystem::path path = DataFilePath(folder_, kGazetteerFileName, InstalledDataFolder());
    try {
      gazetteer_ = Gazetteer::Open(path);
    } catch (const GazetteerTrouble& e) {
      if (e.kind() == GazetteerTrouble::Kind::kDamaged)
        throw PlaceTrouble(PlaceTrouble::Kind::kFile, "the world gazetteer " + std::string(e.what()));
      throw PlaceTrouble(
          PlaceTrouble::Kind::kFile,
          "the world gazetteer, needed for a town by name or for the zone of a position, cannot be read (" +
              std::string(e.what()) + "); give the place with --lat and --lon, and --ref or --tz");
    }
  }
  return *gazetteer_;
}

std::optional<GazetteerTown> FindPlaceTown(const Gazetteer& gazetteer, std::string_view text,
                                           std::ostream& notes) {
  // A stream that takes nothing (--quiet) is told nothing: the picks are not looked for.
  TownMatches found = Checked([&] { return FindTowns(gazetteer, text, notes.good()); });
  // No town of just that name ("New York"): the most populous whose name begins so.
  const bool begun = found.towns.empty();
  if (begun) found = Checked([&] { return SearchTowns(gazetteer, text, 1 + kOtherMatchesShown); });
  if (found.towns.empty()) return std::nullopt;
  const TownMatch& chosen = found.towns.front();
  const std::string about =
      std::string(chosen.town.zone) + ", " + std::to_string(chosen.town.population) + " people";
  if (begun) {
    notes << "mawqitar: no town of the gazetteer is named \"" << text << "\": " << chosen.pick << " ("
          << about << ") is the most populous whose name begins so"
          << (found.total > 1 ? "; the others, and what picks each:" : "") << "\n";
  } else if (found.total > 1) {
    notes << "mawqitar: \"" << text << "\" is " << chosen.pick << " (" << about
          << "); the other towns of that name, and what picks each:\n";
  }
  if (found.total > 1) {
    for (std::size_t i = 1; i < found.towns.size(); ++i) {
      const TownMatch& m = found.towns[i];
      notes << "mawqitar:   " << PickText(m) << "  (" << Position(m.town) << ", " << m.town.zone << ", "
            << m.town.population << " people)\n";
    }
    if (found.total > found.towns.size())
      notes << "mawqitar:   and " << found.total - found.towns.size() << " more (mawqitar towns --search)\n";
  }
  return chosen.town;
}

std::vector<std::string> ClosestNames(const Gazetteer& gazetteer, std::string_view text) {
  const TownMatches closest = Checked([&] { return ClosestTowns(gazetteer, text, kOfferedNames); });
  std::vector<std::string> names;
  for (const TownMatch& m : closest.towns) names.push_back("\"" + PickText(m) + "\"");
  return names;
}

OfferedNames OfferedOf(const std::vector<std::string>& names) {
  OfferedNames offered;
  if (names.empty()) return offered;
  offered.last = names.back();
  for (std::size_t i = 0; i + 1 < names.size(); ++i) offered.others += (i > 0 ? ", " : "") + names[i];
  return offered;
}

std::string DidYouMean(const Gazetteer& gazetteer, std::string_view text) {
  const OfferedNames offered = OfferedOf(ClosestNames(gazetteer, text));
  if (offered.last.empty()) return {};
  return "did you mean " + (offered.others.empty() ? "" : offered.others + " or ") + offered.last + "?";
}

std::string NearestZone(const Gazetteer& gazetteer, double latitude, double longitude, std::ostream& notes) {
  const std::optional<NearTown> near = Checked([&] { return NearestTown(gazetteer, latitude, longitude); });
  if (!near)
    throw PlaceTrouble(PlaceTrouble::Kind::kQuery,
                       "the gazetteer holds no town to take the zone from; give --tz or --ref");
  if (near->distanceKm > kFarTownKm) {
    char km[32];
    std::snprintf(km, sizeof km, "%.0f", near->distanceKm);
    notes << "mawqitar: the nearest town of the gazetteer, " << near->town.name << ", " << near->town.country
          << ", is " << km << " km away: its zone " << near->town.zone
          << " is used (give --tz or --ref for another)\n";
  }
  return near->town.zone;
}

void SetGazetteerPlace(Place& place, const GazetteerTown& town, const Gazetteer& gazetteer) {
  std::string name;
  for (std::size_t at = 0; at < town.name.size();) {
    const gazetteer::Utf8CodePoint c = gazetteer::DecodeUtf8(town.name, at);
    const std::optional<std::uint8_t> byte = UnicodeToCp437(c.value);
    if (byte && *byte >= 0x20)
      name += static_cast<char>(*byte);
    else
      name += gazetteer.Unaccented(std::string_view(town.name).substr(at, c.length));
    at += c.length;
  }
  place.name = name;
  place.latitude = town.latitude;
  place.longitude = town.longitude;
  place.height = 0;
}

TimeZone ZoneNamed(const std::string& name, ZoneShelf* shelf) {
  try {
    return ZoneFrom(shelf, name);
  } catch (const ZoneTrouble& e) {
    // A damaged or missing database is no mistake of the arguments.
    if (e.kind() != ZoneTrouble::Kind::kUnknownZone) throw;
    throw PlaceTrouble(PlaceTrouble::Kind::kQuery, std::string("--tz: ") + e.what());
  }
}

std::vector<GazetteerTown> GazetteerSearch(const Gazetteer& gazetteer, std::string_view text,
                                           std::ostream& notes) {
  const TownMatches found = Checked([&] { return SearchTowns(gazetteer, text, kSearchListed); });
  std::vector<GazetteerTown> towns;
  for (const TownMatch& m : found.towns) towns.push_back(m.town);
  if (found.total == 0) {
    const std::string offered = DidYouMean(gazetteer, text);
    if (!offered.empty()) notes << "mawqitar: no town of the gazetteer begins so; " << offered << "\n";
  }
  if (found.total > found.towns.size())
    notes << "mawqitar: " << found.total << " towns of the gazetteer match \"" << text << "\"; the first "
          << found.towns.size() << " are listed (type more of the name, or add \", COUNTRY\")\n";
  return towns;
}

std::string GazetteerSearchList(const std::vector<GazetteerTown>& towns) {
  std::string out;
  for (const GazetteerTown& t : towns) {
    char fields[96];
    std::snprintf(fields, sizeof fields, "%-3s  %-2s  %7s  %8s  %-30s %9u", t.region.c_str(),
                  t.country.c_str(), AngleText(t.latitude, 'N', 'S').c_str(),
                  AngleText(t.longitude, 'E', 'W').c_str(), t.zone.c_str(), t.population);
    out += PadCodePoints(t.name, 24) + "  " + fields + "\n";
  }
  return out;
}

}  // namespace mwq
