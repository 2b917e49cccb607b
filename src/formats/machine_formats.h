#pragma once

#include <string>
#include <vector>

#include "astro/records.h"
#include "gazetteer/gazetteer.h"
#include "language/language.h"
#include "runs/timetable.h"

namespace mwq {

// RFC 4180: a header row, then one row per day with every time as HH:MM
// (an empty cell where it has no solution), the place and the settings used
// repeated on each row, then the zone (empty for the place's own clock), the
// day's utc_offset, its Hijri date, and Imsak, the middle and the last third
// of the night; CR LF line ends.
// The Hijri month's name in the language; every key stays English.
std::string CsvTable(const TimetableQuery& query, const Timetable& table, const Language& language = {});

// One object: "place" (with its "zone" or null), "settings" and "days", each
// day with every time as "HH:MM" and, as "<name>_at", as an ISO 8601 local
// date-time with its offset, or null (Imsak and the night's parts too); LF
// line ends. "names" gives each time's name in the language and
// "hijri_month_name" is the language's; the keys and the other values never
// change with it.
std::string JsonTable(const TimetableQuery& query, const Timetable& table, const Language& language = {});

// Degrees as CSV and JSON give them: rounded to 6 decimals (about 0.1 m).
double DegreesValue(double degrees);

// The atlas in the order given, one row or object a town: name, country,
// latitude, longitude, ref_longitude, height_m, summer_time.
struct AtlasTown {
  std::string name, country;
  double latitude, longitude, refLongitude;
  int heightM;
  bool summerTime;
};
std::string TownsCsv(const std::vector<AtlasTown>& towns);
std::string TownsJson(const std::vector<AtlasTown>& towns);

// `towns --search`: the atlas's matches, then the gazetteer's, each row or
// object with its "source"; the cells one source lacks are empty (null).
std::string SearchCsv(const std::vector<AtlasTown>& atlas, const std::vector<GazetteerTown>& gazetteer);
std::string SearchJson(const std::vector<AtlasTown>& atlas, const std::vector<GazetteerTown>& gazetteer);

// The place's name for the UTF-8 outputs: as the gazetteer spells it, else
// the copies' name in UTF-8.
std::string PlaceNameText(const Place& place, std::string_view spelled);
std::string PlaceNameText(const TimetableQuery& query);

// YYYY-MM-DD.
std::string IsoDate(const Date& d);

// A text of the atlas or the settings (code page 437) in UTF-8.
std::string Utf8Text(const std::string& cp437);

}  // namespace mwq
