#include "places/resolve_place.h"

#include <chrono>
#include <cmath>

#include "gazetteer/nearest_town.h"
#include "language/language.h"
#include "places/data_files.h"
#include "places/gazetteer_places.h"
#include "places/place_trouble.h"
#include "places/read_only_files.h"
#include "records/ascii_case.h"
#include "runs/atlas_table.h"
#include "runs/day_instants.h"
#include "zones/zone_clock.h"

namespace mwq {

namespace {

constexpr double kDegreesPerZoneHour = 15.0;
constexpr const char* kNameWithoutTown = "POSITION";

PlaceTrouble QueryTrouble(const std::string& message) { return {PlaceTrouble::Kind::kQuery, message}; }

Place TypedPlace(const TypedPosition& p) {
  Place place;
  place.name = p.name.empty() ? kNameWithoutTown : p.name;
  place.latitude = p.latitude;
  place.longitude = p.longitude;
  // The zone meridian the manual entry suggests, truncated toward zero.
  place.refLongitude =
      p.refLongitude.value_or(std::trunc(p.longitude / kDegreesPerZoneHour) * kDegreesPerZoneHour + 0.0);
  place.height = p.height;
  place.summerTime = p.summerTime.value_or(false) ? 1 : 0;
  return place;
}

// The atlas town of that name; else the gazetteer's, whose zone it keeps.
ResolvedPlace NamedPlace(const PlaceQuery& query, PlaceFiles& files, const Settings& settings,
                         std::optional<std::string>& zoneOfPlace, std::ostream& notes) {
  if (!files.atlasRead) ReadAtlasOnly(files.atlas, files.folder, notes);
  files.atlasRead = true;
  ResolvedPlace resolved;
  Place& place = resolved.place;
  const bool defaultTown = query.name.empty() && query.atlasName.empty();
  const std::string name = UpperCaseText(defaultTown ? settings.defaultCity : query.atlasName);
  const PlaceLookup lookup = LoadPlaceFromAtlas(files.atlas, name, place);
  const std::string atlasFile = (files.folder / kAtlasFileName).string();
  if (lookup.damage)
    throw PlaceTrouble(PlaceTrouble::Kind::kFile,
                       "the atlas entry for " + name + " is damaged: " + *lookup.damage);
  if (lookup.found) {
    place.name = name;
    return resolved;
  }
  if (defaultTown) {
    throw QueryTrouble("the default town " + name + " of the settings is not in the atlas " + atlasFile +
                       "; give the place with --lat and --lon (mawqitar towns lists the atlas)");
  }
  const Gazetteer& gazetteer = files.gazetteer.Get();
  const std::optional<GazetteerTown> town = FindPlaceTown(gazetteer, query.name, notes);
  if (!town) {
    const std::vector<std::string> closest = ClosestNames(gazetteer, query.name);
    Message message{
        Marked("\"%1$s\" is not in the atlas %2$s nor in the world gazetteer; give the place with "
               "--lat and --lon (mawqitar towns --search lists the towns whose name begins so)"),
        {query.name, atlasFile}};
    if (closest.size() == 1) {
      message.pattern = Marked(
          "\"%1$s\" is not in the atlas %2$s nor in the world gazetteer; did you mean %3$s? Or give the "
          "place "
          "with --lat and --lon (mawqitar towns --search lists the towns whose name begins so)");
      message.arguments.push_back(closest.front());
    } else if (closest.size() > 1) {
      message.pattern = Marked(
          "\"%1$s\" is not in the atlas %2$s nor in the world gazetteer; did you mean %3$s or %4$s? Or give "
          "the "
          "place with --lat and --lon (mawqitar towns --search lists the towns whose name begins so)");
      const OfferedNames offered = OfferedOf(closest);
      message.arguments.push_back(offered.others);
      message.arguments.push_back(offered.last);
    }
    throw PlaceTrouble(PlaceTrouble::Kind::kQuery, std::move(message));
  }
  SetGazetteerPlace(place, *town, gazetteer);
  resolved.country = town->country;
  resolved.spelled = town->name;
  zoneOfPlace = town->zone;
  return resolved;
}

}  // namespace

std::string CountryOfPlace(const ResolvedPlace& resolved, GazetteerFile& gazetteer) {
  if (!resolved.country.empty()) return resolved.country;
  try {
    const std::optional<NearTown> near =
        NearestTown(gazetteer.Get(), resolved.place.latitude, resolved.place.longitude);
    return near ? near->town.country : std::string();
  } catch (const std::exception&) {
    return {};  // no gazetteer: no country, the default method
  }
}

ResolvedPlace ResolvePlace(const PlaceQuery& query, PlaceFiles& files, const Settings& settings,
                           const Date& date, std::ostream& notes) {
  std::optional<TimeZone> zone;
  if (!query.zone.empty()) zone = ZoneNamed(query.zone, files.zones);
  std::optional<std::string> zoneOfPlace;
  ResolvedPlace resolved;
  if (query.position) {
    resolved.place = TypedPlace(*query.position);
    // A position alone: the clock of the zone around it.
    const TypedPosition& p = *query.position;
    if (!zone && !p.refLongitude && !p.summerTime && query.showsTimes)
      zoneOfPlace = NearestZone(files.gazetteer.Get(), p.latitude, p.longitude, notes);
  } else {
    resolved = NamedPlace(query, files, settings, zoneOfPlace, notes);
  }
  if (!query.showsTimes) return resolved;
  if (!zone && zoneOfPlace) zone = ZoneFrom(files.zones, *zoneOfPlace);
  if (!zone) return resolved;
  // Computed on the zone's standard meridian of the year; shown on its clock.
  const std::chrono::sys_seconds start{std::chrono::sys_days(CivilDateOf(date))};
  resolved.place.refLongitude = ReferenceMeridian(zone->StandardTimeAround(start).offset);
  resolved.place.summerTime = 0;
  resolved.zone = zone->Name();
  resolved.openedZone = zone;
  return resolved;
}

}  // namespace mwq
