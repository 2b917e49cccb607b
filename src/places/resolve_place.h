#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "astro/records.h"
#include "places/gazetteer_places.h"
#include "records/settings.h"
#include "zones/zone_shelf.h"

namespace mwq {

struct AtlasTable;

// A position typed with its clock: the meridian (degrees east positive) and
// whether the settings' summer rule applies, or neither.
struct TypedPosition {
  std::string name;        // as the copies spell it (code page 437, upper case); empty: "POSITION"
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  std::optional<double> refLongitude;  // unset: the meridian of the longitude's whole zone
  std::int16_t height = 0;             // metres
  std::optional<bool> summerTime;      // given or not
};

// What a front-end asks for: a town by name, or a position.
struct PlaceQuery {
  // A town of the atlas (`atlasName`: code page 437, upper case), else of
  // the world gazetteer (`name`: UTF-8, qualifiers allowed: "Springfield,
  // IL, US"); both empty: the settings' default town of the atlas.
  std::string name;
  std::string atlasName;
  std::optional<TypedPosition> position;  // set: the place is this position
  std::string zone;  // an IANA zone for the clock; empty: the town's, or for a position the nearest town's
  bool showsTimes = true;  // false: no clock is needed (the Qibla, the map)
};

// A place resolved: what the calculation and the copies take.
struct ResolvedPlace {
  Place place;  // name, position, height; the meridian, and the summer flag of the settings' rule
  // The IANA zone whose clock shows the times (the place computed on its
  // standard meridian, without the summer flag); empty: the place's own
  // meridian and summer flag.
  std::string zone;
  std::string country;  // a gazetteer town's ISO code; empty otherwise
  std::string spelled;  // a gazetteer town's name in UTF-8 as the file spells it ("İzmir"); empty otherwise
  std::optional<TimeZone> openedZone;  // `zone` as read for the resolution
};

// The files a resolution reads: the atlas (read here when a name needs it)
// and the gazetteer (opened when first needed).
struct PlaceFiles {
  std::filesystem::path folder;
  AtlasTable& atlas;
  GazetteerFile& gazetteer;
  // A run of many places reads the atlas once and keeps the zones it reads.
  ZoneShelf* zones = nullptr;
  bool atlasRead = false;  // set once the atlas has been read for these files
};

// Resolves the query for the year around `date` (a zone's standard meridian
// is taken there). Notices (the built-in atlas used, the other towns of a
// name, a far nearest town) go to `notes`. Throws PlaceTrouble: kQuery when
// it names no place or no zone, kFile when a file it needs is damaged.
ResolvedPlace ResolvePlace(const PlaceQuery& query, PlaceFiles& files, const Settings& settings,
                           const Date& date, std::ostream& notes);

// The country of a resolved place: a gazetteer town's own, else the nearest
// town's of the gazetteer; empty where there is no gazetteer to ask.
std::string CountryOfPlace(const ResolvedPlace& resolved, GazetteerFile& gazetteer);

}  // namespace mwq
