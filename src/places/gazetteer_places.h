#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "astro/records.h"
#include "gazetteer/gazetteer.h"
#include "zones/time_zone.h"
#include "zones/zone_shelf.h"

namespace mwq {

// gazetteer.mwg of the working folder, else the installed copy, opened when
// a place first needs it.
class GazetteerFile {
 public:
  // The file is looked at again (changed, or rewritten since) at every Get,
  // or only once `recheckAfter` has passed since it was last: a run of many
  // places would otherwise spend a tenth of its time asking the file system.
  explicit GazetteerFile(std::filesystem::path folder, std::chrono::steady_clock::duration recheckAfter = {})
      : folder_(std::move(folder)), recheckAfter_(recheckAfter) {}
  // Throws PlaceTrouble (a file) naming the file when it is missing or damaged.
  const Gazetteer& Get();

 private:
  std::filesystem::path folder_;
  std::optional<Gazetteer> gazetteer_;
  std::chrono::steady_clock::duration recheckAfter_;
  std::chrono::steady_clock::time_point checked_;
};

// The most populous town of the gazetteer matching `text` ("Paris",
// "Springfield, IL, US"); the others, up to five, are named on `notes` with
// what picks each. Nothing when no town matches. Throws PlaceTrouble (a file) when the
// file's bytes are damaged.
std::optional<GazetteerTown> FindPlaceTown(const Gazetteer& gazetteer, std::string_view text,
                                           std::ostream& notes);

// For a name that finds no town: the closest names of the gazetteer with
// what picks each, quoted ("\"Kyiv, UA\""), up to five; none when none is close.
std::vector<std::string> ClosestNames(const Gazetteer& gazetteer, std::string_view text);

// Names to offer as "A, B or C": all but the last joined by ", ", and the
// last, so that each language says its own "or". Both empty for no names.
struct OfferedNames {
  std::string others, last;
};
OfferedNames OfferedOf(const std::vector<std::string>& names);

// For a name that finds no town: "did you mean "Kyiv, UA" or ...?", the
// closest names of the gazetteer with what picks each; empty when none is
// close. Throws PlaceTrouble (a file) when the file's bytes are damaged.
std::string DidYouMean(const Gazetteer& gazetteer, std::string_view text);

// The zone of the gazetteer's town nearest the position, said on `notes`
// when that town is far. Throws PlaceTrouble (the query) when the gazetteer has no town,
// PlaceTrouble (a file) when its bytes are damaged.
std::string NearestZone(const Gazetteer& gazetteer, double latitude, double longitude, std::ostream& notes);

// The place of a gazetteer town: its name in the copies' code page (a letter
// the code page lacks written without its accent, in its own case: "Izmir"),
// its position, height 0.
void SetGazetteerPlace(Place& place, const GazetteerTown& town, const Gazetteer& gazetteer);

// The zone of that name (from the shelf, when given); PlaceTrouble (the
// query) for one the database does not hold.
TimeZone ZoneNamed(const std::string& name, ZoneShelf* shelf = nullptr);

// `towns --search`: the gazetteer's towns whose name begins with the text's
// (qualifiers as for a place), the most populous first. A note on `notes`
// when more matched than are listed.
std::vector<GazetteerTown> GazetteerSearch(const Gazetteer& gazetteer, std::string_view text,
                                           std::ostream& notes);

// Those towns one a line: name, region, country, position, zone, population.
std::string GazetteerSearchList(const std::vector<GazetteerTown>& towns);

}  // namespace mwq
