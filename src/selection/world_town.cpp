#include "selection/world_town.h"

#include <string>

#include "gazetteer/country_names.h"
#include "program/data_files.h"
#include "program/program.h"
#include "program/world_towns.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kMenuChoiceQibla = 4;

// "28:39 N", "67:01 E", as the questions echo it.
std::string Shown(const AngleOffer& a) {
  return std::to_string(a.degrees) + (a.minutes < 10 ? ":0" : ":") + std::to_string(a.minutes) + " " +
         a.letter;
}

std::string Kept(const Program& p, const TownDataOffer& o, const SuggestedPlace& place) {
  std::string kept = "ENTER keeps: " + Shown({o.latitudeLetter, o.latitudeDegrees, o.latitudeMinutes}) +
                     "  " + Shown({o.longitudeLetter, o.longitudeDegrees, o.longitudeMinutes});
  if (p.MenuChoice == kMenuChoiceQibla || !place.zoneKnown) return kept;  // no more is asked, or offered
  return kept + "  meridian " + Shown({o.refLetter, o.refDegrees, o.refMinutes}) + "  height " +
         std::to_string(o.height) + "  summer time " + (place.summerTime == 1 ? "Y" : "N");
}

}  // namespace

TownDataOffer OfferOf(const SuggestedPlace& place) {
  TownDataOffer offer;
  const AngleOffer latitude = OfferAngle(place.latitude, 90, 'N', 'S');
  const AngleOffer longitude = OfferAngle(place.longitude, 180, 'E', 'W');
  offer.latitudeLetter = latitude.letter;
  offer.latitudeDegrees = latitude.degrees;
  offer.latitudeMinutes = latitude.minutes;
  offer.longitudeLetter = longitude.letter;
  offer.longitudeDegrees = longitude.degrees;
  offer.longitudeMinutes = longitude.minutes;
  offer.height = place.height;
  if (!place.zoneKnown) return offer;
  const AngleOffer ref = OfferAngle(place.refLongitude, 180, 'E', 'W');
  offer.refLetter = ref.letter;
  offer.refDegrees = ref.degrees;
  offer.refMinutes = ref.minutes;
  offer.suggestedMeridian = place.refLongitude;
  offer.summerTime = place.summerTime == 1 ? EnterAnswers::kYes : EnterAnswers::kNo;
  offer.zone = place.zone;
  return offer;
}

std::optional<GazetteerTown> ShowGazetteerTown(Program& p, std::string_view name) {
  TextScreen& s = p.screen;
  const WorldTownFind find = FindWorldTown(p.worldTowns, DataFilePath(p, kGazetteerFileName), name);
  if (!find.trouble.empty()) WriteFitted(s, "World gazetteer not used: " + find.trouble);
  if (!find.town) return std::nullopt;
  const GazetteerTown& town = *find.town;
  const std::string_view country = CountryName(town.country);
  WriteFitted(s, "Found in the world gazetteer: " + find.screenName + ", " +
                     std::string(country.empty() ? town.country : country) + " (" + town.zone + ")");
  return town;
}

std::optional<TownDataOffer> FoundWorldTown(Program& p, std::string_view name) {
  TextScreen& s = p.screen;
  const std::optional<GazetteerTown> town = ShowGazetteerTown(p, name);
  if (!town) return std::nullopt;
  const SuggestedPlace place = SuggestPlace(*town, p.CurrentDate.year);
  const TownDataOffer offer = OfferOf(place);
  // A zone newer than the system's database: the position is still worth keeping.
  if (!place.zoneKnown && p.MenuChoice != kMenuChoiceQibla)
    WriteFitted(s, "Meridian and summer time to type: " + place.zoneTrouble);
  WriteFitted(s, Kept(p, offer, place));
  return offer;
}

TownDataOffer ShowWorldTown(Program& p, std::string_view name) {
  const std::optional<TownDataOffer> offer = FoundWorldTown(p, name);
  if (offer) return *offer;
  p.screen.WriteLn("Enter remaining data manually.");
  return {};
}

}  // namespace mwq
