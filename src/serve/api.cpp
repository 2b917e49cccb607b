#include "serve/api.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "formats/hijri_fields.h"
#include "formats/machine_formats.h"
#include "formats/qibla_json.h"
#include "hijri/hijri_date.h"
#include "next_prayer/status_line.h"
#include "places/data_files.h"
#include "places/place_trouble.h"
#include "places/read_only_files.h"
#include "requests/atlas_towns.h"
#include "requests/calendar_text.h"
#include "requests/convention_text.h"
#include "requests/hijri_text.h"
#include "requests/methods_list.h"
#include "requests/next_answer.h"
#include "requests/place_text.h"
#include "requests/shown_argument.h"
#include "requests/value_text.h"
#include "runs/day_instants.h"
#include "runs/qibla_run.h"
#include "runs/timetable.h"
#include "serve/display_page.h"
#include "serve/openapi.h"
#include "serve/query_string.h"
#include "zones/time_zone.h"

namespace mwq::serve {

namespace {

using namespace std::chrono;
using requests::BadParameter;
using requests::Spelling;

constexpr const char* kJson = "application/json";
constexpr const char* kCsv = "text/csv; charset=utf-8; header=present";
// An answer for a date given whole never changes for the same program.
constexpr const char* kFixedCache = "public, max-age=604800";

// A town that is in neither file: 404, with the towns whose names begin as it does.
class UnknownTown : public std::runtime_error {
 public:
  UnknownTown(const std::string& message, std::vector<std::string> closest)
      : std::runtime_error(message), closest_(std::move(closest)) {}
  const std::vector<std::string>& closest() const { return closest_; }

 private:
  std::vector<std::string> closest_;
};

const std::vector<std::string_view> kPlaceNames = {"town", "lat", "lon", "ref", "height", "summer", "tz"};
const std::vector<std::string_view> kConventionNames = {"method", "asr",        "high_latitude", "adjust",
                                                        "imsak",  "fajr_angle", "isha_angle"};

std::vector<std::string_view> Names(std::initializer_list<std::vector<std::string_view>> groups) {
  std::vector<std::string_view> all;
  for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
  return all;
}

// The answer's language: lang= when given (an unknown one is English, as a
// browser's unknown preference is), else the best of Accept-Language's;
// digits=ascii keeps 0-9 in Arabic, Persian and Urdu.
Language RequestLanguage(const QueryParameters& p, const Ask& ask, const DataFiles& files) {
  const std::string digits = p.Get("digits");
  if (!digits.empty()) requests::CheckDigits("digits", digits);
  if (!files.languages) return {};
  bool known = true;
  Language language = files.languages->Choose(p.Get("lang"), ask.acceptLanguage, known);
  if (digits == "ascii") language.KeepAsciiDigits();
  return language;
}

const std::vector<std::string_view> kLanguageNames = {"lang", "digits"};

Answer Json(std::string body, std::string cache) {
  Answer a;
  a.contentType = kJson;
  a.body = std::move(body);
  a.cacheControl = std::move(cache);
  return a;
}

// An answer that is the same whenever asked.
Answer Kept(Answer a) {
  a.keeps = true;
  return a;
}

// The names of the atlas and the gazetteer that begin as `name` does, the
// longest start that has any.
std::vector<std::string> ClosestNames(DataFiles& files, const std::string& name) {
  std::ostringstream notes;
  std::vector<std::string> found;
  std::string start = name.substr(0, name.find(','));
  bool damaged = false;
  while (!start.empty() && found.empty()) {
    for (const AtlasTown& t :
         requests::AtlasTowns(*files.atlas, requests::AtlasSearchName(start), notes, damaged))
      if (found.size() < 5) found.push_back(Utf8Text(t.name));
    try {
      for (const GazetteerTown& t : GazetteerSearch(files.gazetteer.Get(), start, notes))
        if (found.size() < 5) found.push_back(t.name + ", " + t.country);
    } catch (const PlaceTrouble&) {
    }
    start.pop_back();
  }
  return found;
}

// A place query's answer, with the date of the place it is asked on.
struct PlaceRun {
  TimetableQuery query;
  year_month_day today;  // the place's date now
  seconds untilMidnight{0};
};

// The place, settings and convention the parameters ask for, resolved for
// the year around `date`.
PlaceRun ResolveRun(const QueryParameters& p, DataFiles& files, bool showsTimes, const Ask& ask,
                    const std::optional<Date>& date) {
  requests::PlaceArguments typed{p.Get("town"),   p.Get("lat"),    p.Get("lon"), p.Get("ref"),
                                 p.Get("height"), p.Get("summer"), p.Get("tz")};
  if (const std::string* town = files.settings.Find("town"); town && typed.place.empty() && typed.lat.empty())
    typed.place = *town;
  if (!typed.place.empty() && !typed.lat.empty())
    throw BadParameter("town", "town: give a town or lat and lon, not both");
  if (typed.lat.empty() != typed.lon.empty())
    throw BadParameter(typed.lat.empty() ? "lat" : "lon", "lat and lon go together");
  if (typed.lat.empty() && (!typed.ref.empty() || !typed.height.empty() || !typed.summer.empty()))
    throw BadParameter(!typed.ref.empty()      ? "ref"
                       : !typed.height.empty() ? "height"
                                               : "summer",
                       "ref, height and summer go with lat and lon");
  if (!typed.tz.empty() && (!typed.ref.empty() || !typed.summer.empty()))
    throw BadParameter("tz", "tz: it goes with neither ref nor summer");
  const PlaceQuery placeQuery = requests::PlaceQueryOf(typed, showsTimes, Spelling::kQuery, "town");
  if (!typed.tz.empty()) {
    try {
      ZoneNamed(typed.tz);
    } catch (const PlaceTrouble& e) {
      throw BadParameter("tz", std::string("tz: ") + e.what());
    }
  }
  requests::ConventionArguments conventions{p.Get("method"), p.Get("asr"), p.Get("high_latitude"),
                                            p.Get("adjust"), p.Get("imsak")};
  requests::TakeUserConventions(conventions, files.settings);
  PlaceRun run;
  run.query.convention = requests::ParseConventionArguments(conventions, Spelling::kQuery);
  std::ostringstream notes;
  run.query.settings = ReadSettingsOnly(files.folder, notes);
  requests::TakeTypedAngles(p.Get("fajr_angle"), p.Get("isha_angle"), run.query.convention,
                            run.query.settings, Spelling::kQuery);
  PlaceFiles placeFiles{files.folder, *files.atlas, files.gazetteer};
  const Date around = date.value_or(RunDateOf(year_month_day{floor<days>(ask.now)}));
  ResolvedPlace resolved;
  try {
    resolved = ResolvePlace(placeQuery, placeFiles, run.query.settings, around, notes);
  } catch (const PlaceTrouble& e) {
    if (e.kind() != PlaceTrouble::Kind::kQuery) throw;
    if (placeQuery.position) throw BadParameter("lat", e.what());
    // The command line's message names the folder and its options; a client is told only of the town.
    throw UnknownTown("\"" + requests::ShownArgument(typed.place) +
                          "\" is in neither the atlas nor the world gazetteer; give lat and lon, or see "
                          "/v1/towns?search=",
                      ClosestNames(files, typed.place));
  }
  run.query.place = resolved.place;
  run.query.zone = resolved.zone;
  run.query.spelled = resolved.spelled;
  if (run.query.convention.automatic)
    ChooseMethodOfCountry(run.query.convention, CountryOfPlace(resolved, files.gazetteer));
  const seconds offset = resolved.zone.empty()
                             ? ComputedClockAt(resolved.place, run.query.settings, ask.now).offset
                             : TimeZone::Named(resolved.zone).OffsetAt(ask.now);
  const sys_days localDay = floor<days>(ask.now + offset);
  run.today = year_month_day{localDay};
  run.untilMidnight = std::max(seconds{1}, (localDay + days{1}) - offset - ask.now);
  return run;
}

std::string TodayCache(const PlaceRun& run) {
  return "public, max-age=" + std::to_string(run.untilMidnight.count());
}

// Whether a date parameter names a date whole, not by today.
bool WholeDate(const std::string& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

// A day, a month or a year, in JSON or CSV as the command line gives them.
Answer Table(const Ask& ask, DataFiles& files, std::string_view kind) {
  const std::string_view dateName = kind == "day" ? "date" : kind;
  const QueryParameters p = DecodeQuery(
      SplitTarget(ask.target).second,
      Names({kPlaceNames, kConventionNames, kLanguageNames, {dateName, "hijri", "hijri_adjust", "format"}}));
  const Language language = RequestLanguage(p, ask, files);
  const std::string format = p.Get("format");
  if (!format.empty() && format != "json" && format != "csv")
    throw BadParameter("format", "format: \"" + requests::ShownArgument(format) + "\" is not json or csv");
  const bool csv =
      format == "csv" || (format.empty() && ask.accept.find("text/csv") != std::string_view::npos &&
                          ask.accept.find("application/json") == std::string_view::npos);
  const requests::HijriChoice hijri =
      requests::ParseHijriChoice(p.Get("hijri"), p.Get("hijri_adjust"), Spelling::kQuery);
  const std::string dateText = p.Get(dateName);
  // A date given whole is checked before any file is read; a relative one
  // needs the place's today.
  std::optional<Date> date;
  if (WholeDate(dateText)) {
    date = kind == "day"     ? requests::ParseDate("date", dateText, {})
           : kind == "month" ? requests::ParseMonth("month", dateText)
                             : requests::ParseYear("year", dateText);
  } else if (!dateText.empty() && kind != "day") {
    throw BadParameter(std::string(dateName),
                       kind == "month"
                           ? "month: \"" + requests::ShownArgument(dateText) + "\" is not a month YYYY-MM"
                           : "year: \"" + requests::ShownArgument(dateText) + "\" is not a year YYYY");
  }
  PlaceRun run = ResolveRun(p, files, true, ask, date);
  if (!date) {
    const Date today = RunDateOf(run.today);
    date = dateText.empty() ? today : requests::ParseDate("date", dateText, today);
    // The zone's standard meridian of the date's own year.
    if (date->year != today.year) run = ResolveRun(p, files, true, ask, date);
  }
  run.query.hijri = requests::ReckoningOf(hijri);
  const Timetable table = kind == "day"     ? MakeTimetable(run.query, CivilDateOf(*date), 1)
                          : kind == "month" ? MonthTimetable(run.query, date->year, date->month)
                                            : YearTimetable(run.query, date->year);
  Answer a = Json(csv ? CsvTable(run.query, table, language) : JsonTable(run.query, table, language),
                  WholeDate(dateText) ? kFixedCache : TodayCache(run));
  if (csv) a.contentType = kCsv;
  a.headers.emplace_back("Content-Language", std::string(language.code()));
  a.keeps = WholeDate(dateText);
  a.zone = run.query.zone;
  return a;
}

Answer Next(const Ask& ask, DataFiles& files) {
  const QueryParameters p = DecodeQuery(SplitTarget(ask.target).second,
                                        Names({kPlaceNames, kConventionNames, kLanguageNames, {"now"}}));
  const Language language = RequestLanguage(p, ask, files);
  PlaceRun run = ResolveRun(p, files, true, ask, std::nullopt);
  const std::string nowText = p.Get("now");
  const sys_seconds now = requests::NowOf("now", nowText, run.query);
  const requests::NextAnswer answer = requests::FindNextAnswer(run.query, now);
  // The minutes left change with every minute.
  const long untilMinute = 60 - static_cast<long>(ask.now.time_since_epoch().count() % 60);
  Answer a = Json(NextPrayerJson(answer.next, answer.shown, PlaceNameText(run.query), language).dump() + "\n",
                  nowText.empty() ? "public, max-age=" + std::to_string(untilMinute) : kFixedCache);
  a.headers.emplace_back("Content-Language", std::string(language.code()));
  return a;
}

Answer Qibla(const Ask& ask, DataFiles& files) {
  const QueryParameters p = DecodeQuery(SplitTarget(ask.target).second, Names({kPlaceNames, {"date"}}));
  const std::string dateText = p.Get("date");
  std::optional<Date> date;
  if (WholeDate(dateText)) date = requests::ParseDate("date", dateText, {});
  PlaceRun run = ResolveRun(p, files, false, ask, date);
  if (!date) date = requests::ParseDate("date", dateText.empty() ? "today" : dateText, RunDateOf(run.today));
  const QiblaRun qibla = QiblaOfFolder(run.query.place, *date, files.folder, {});
  return Json(QiblaJson(run.query.place, run.query.spelled, *date, qibla),
              WholeDate(dateText) ? kFixedCache : TodayCache(run));
}

Answer Towns(const Ask& ask, DataFiles& files) {
  const QueryParameters p = DecodeQuery(SplitTarget(ask.target).second, {"search"});
  std::ostringstream notes;
  ReadAtlasOnly(*files.atlas, files.folder, notes);
  bool damaged = false;
  const std::string search = p.Get("search");
  if (search.empty())
    return Kept(Json(TownsJson(requests::AtlasTowns(*files.atlas, "", notes, damaged)), kFixedCache));
  const std::vector<AtlasTown> atlas =
      requests::AtlasTowns(*files.atlas, requests::AtlasSearchName(search), notes, damaged);
  return Kept(Json(SearchJson(atlas, GazetteerSearch(files.gazetteer.Get(), search, notes)), kFixedCache));
}

// The civil date of a Hijri date: the tabular calendar's estimate, then the
// days around it until the calendar asked for agrees.
std::optional<year_month_day> CivilOfHijri(const HijriDate& h, const requests::HijriChoice& choice) {
  const long yearsDays = static_cast<long>(h.year - 1) * 354 + (3 + 11L * h.year) / 30;
  const long monthDays = static_cast<long>(std::ceil(29.5 * (h.month - 1)));
  // Day 1 of Muharram 1 AH was 16 July 622 (Julian), JD 1948439.5.
  const long julianDay = h.day + monthDays + yearsDays + 1948439 - 1;
  const sys_days estimate{days{julianDay - 2440588}};
  const HijriConverter converter(choice.calendar);
  for (int delta = 0; delta <= 6; ++delta) {
    for (int sign : {1, -1}) {
      const year_month_day d{estimate + days{sign * delta}};
      const int year = static_cast<int>(d.year());
      if (year < requests::kFirstYear || year > requests::kLastYear) continue;
      if (converter.DateOf(d, choice.adjustmentDays) == h) return d;
    }
  }
  return std::nullopt;
}

Answer Hijri(const Ask& ask, const DataFiles& files) {
  const QueryParameters p = DecodeQuery(SplitTarget(ask.target).second,
                                        {"date", "hijri", "calendar", "hijri_adjust", "lang", "digits"});
  const Language language = RequestLanguage(p, ask, files);
  const requests::HijriChoice choice = requests::ParseHijriChoice(
      p.Get("calendar").empty() ? std::string{} : p.Get("calendar"), p.Get("hijri_adjust"), Spelling::kQuery);
  const std::string hijriText = p.Get("hijri");
  const std::string dateText = p.Get("date");
  if (!hijriText.empty() && !dateText.empty())
    throw BadParameter("hijri", "hijri: give a civil date or a Hijri date, not both");
  year_month_day civil;
  if (!hijriText.empty()) {
    HijriDate h;
    char extra = 0;
    if (std::sscanf(hijriText.c_str(), "%4d-%2d-%2d%c", &h.year, &h.month, &h.day, &extra) != 3 ||
        hijriText.size() != 10 || h.month < 1 || h.month > 12 || h.day < 1 || h.day > 30 || h.year < 1)
      throw BadParameter("hijri", "hijri: \"" + requests::ShownArgument(hijriText) +
                                      "\" is not a Hijri date YYYY-MM-DD (month 1-12, day 1-30)");
    const std::optional<year_month_day> found = CivilOfHijri(h, choice);
    if (!found)
      throw BadParameter(
          "hijri",
          "hijri: " + hijriText + " is no day of that calendar between 1900 and 2300 (a month of 29 days?)");
    civil = *found;
  } else {
    const Date today = RunDateOf(year_month_day{floor<days>(ask.now)});
    civil = CivilDateOf(dateText.empty() ? today : requests::ParseDate("date", dateText, today));
  }
  nlohmann::ordered_json out;
  out["date"] = IsoDate(RunDateOf(civil));
  out["calendar"] = std::string(HijriCalendarName(choice.calendar));
  out["hijri_adjust"] = choice.adjustmentDays;
  const HijriDate h = HijriConverter(choice.calendar).DateOf(civil, choice.adjustmentDays);
  AddHijriFields(out, h, language);
  out["hijri_text"] = HijriDateText(h, language);
  const bool fixed = !hijriText.empty() || WholeDate(dateText);
  const long untilMidnight = 86400 - static_cast<long>(ask.now.time_since_epoch().count() % 86400);
  return Json(out.dump(2) + "\n", fixed ? kFixedCache : "public, max-age=" + std::to_string(untilMidnight));
}

// A rolling year from the place's today, through the calendar plugin; its
// stamp is the day's start, so the same day's file is the same bytes.
Answer Calendar(const Ask& ask, DataFiles& files) {
  const QueryParameters p = DecodeQuery(
      SplitTarget(ask.target).second,
      Names({kPlaceNames, kConventionNames, kLanguageNames, {"alarm", "duration", "extra_events"}}));
  const Language language = RequestLanguage(p, ask, files);
  CalendarFileOptions options;
  const std::string alarm = p.Get("alarm"), duration = p.Get("duration"), events = p.Get("extra_events");
  requests::TakeCalendarChoices(options, {"alarm", alarm}, {"duration", duration}, {"extra_events", events});
  const PlaceRun run = ResolveRun(p, files, true, ask, std::nullopt);
  const Timetable table = MakeTimetable(run.query, run.today, 365);
  const Place& place = run.query.place;
  const CalendarPlace where{PlaceNameText(run.query), place.latitude, place.longitude};
  options.zone = run.query.zone;
  options.stamp = sys_seconds{sys_days{run.today}};
  options.words = requests::CalendarWordsOf(language, where.name, options.alarmMinutes);
  requests::CalendarText made =
      requests::MakeCalendarText(where, InstantsOf(table, run.query), options, files.pluginLock);
  if (made.outcome == requests::CalendarText::Outcome::kNoPlugin)
    return Problem(503, "the calendar file cannot be made: " + made.text);
  if (made.outcome != requests::CalendarText::Outcome::kMade)
    return Problem(500, "the calendar file cannot be made: " + made.text);
  Answer a = Json(std::move(made.text), TodayCache(run));
  a.contentType = "text/calendar; charset=utf-8";
  a.headers.emplace_back("Content-Language", std::string(language.code()));
  return a;
}

Answer Routed(const Ask& ask, DataFiles& files, const std::string& path) {
  if (path == "/v1/day") return Table(ask, files, "day");
  if (path == "/v1/month") return Table(ask, files, "month");
  if (path == "/v1/year") return Table(ask, files, "year");
  if (path == "/v1/next") return Next(ask, files);
  if (path == "/v1/qibla") return Qibla(ask, files);
  if (path == "/v1/towns") return Towns(ask, files);
  if (path == "/v1/hijri") return Hijri(ask, files);
  if (path == "/v1/calendar.ics") return Calendar(ask, files);
  if (path == "/v1/methods") {
    DecodeQuery(SplitTarget(ask.target).second, {});
    return Kept(Json(requests::MethodsJson(), kFixedCache));
  }
  if (path == "/v1/openapi.json") return Json(std::string(OpenApiDocument()), "public, max-age=3600");
  if (path == "/healthz") {
    Answer a = Json("{\"status\":\"ok\"}\n", "no-store");
    return a;
  }
  if (path == "/display") {
    const QueryParameters p =
        DecodeQuery(SplitTarget(ask.target).second,
                    {"town", "lat", "lon", "tz", "method", "asr", "high_latitude", "adjust", "hijri",
                     "hijri_adjust", "iqamah", "now", "lang", "digits"});
    Answer a;
    a.contentType = "text/html; charset=utf-8";
    const Language language = RequestLanguage(p, ask, files);
    a.body = DisplayPage(language);
    a.headers.emplace_back("Content-Language", std::string(language.code()));
    a.cacheControl = "public, max-age=3600";
    return a;
  }
  if (path == "/display.js") {
    Answer a;
    a.contentType = "text/javascript; charset=utf-8";
    a.body = std::string(DisplayScript());
    a.cacheControl = "public, max-age=3600";
    return a;
  }
  Answer a = Problem(404, "there is no such route; see /v1/openapi.json");
  a.route = "other";
  return a;
}

const std::vector<std::string_view> kRoutes = {
    "/v1/day",          "/v1/month",   "/v1/year",         "/v1/next", "/v1/qibla", "/v1/towns",  "/v1/hijri",
    "/v1/calendar.ics", "/v1/methods", "/v1/openapi.json", "/healthz", "/display",  "/display.js"};

}  // namespace

Answer Problem(int status, std::string_view detail, std::string_view parameter) {
  const char* title = status == 400   ? "Bad Request"
                      : status == 404 ? "Not Found"
                      : status == 405 ? "Method Not Allowed"
                      : status == 408 ? "Request Timeout"
                      : status == 413 ? "Content Too Large"
                      : status == 414 ? "URI Too Long"
                      : status == 431 ? "Request Header Fields Too Large"
                      : status == 503 ? "Service Unavailable"
                                      : "Internal Server Error";
  nlohmann::ordered_json doc;
  doc["type"] = "about:blank";
  doc["title"] = title;
  doc["status"] = status;
  doc["detail"] = std::string(detail);
  if (!parameter.empty()) doc["parameter"] = std::string(parameter);
  Answer a;
  a.status = status;
  a.contentType = "application/problem+json";
  a.body = doc.dump() + "\n";
  a.cacheControl = "no-store";
  return a;
}

Answer Respond(const Ask& ask, DataFiles& files) {
  const std::string path(SplitTarget(ask.target).first);
  std::string route = "other";
  for (std::string_view r : kRoutes)
    if (path == r) route = std::string(r);
  Answer a;
  if (ask.method != "GET" && ask.method != "HEAD") {
    a = Problem(405, "only GET and HEAD are answered");
    a.headers.emplace_back("Allow", "GET, HEAD");
  } else {
    try {
      a = Routed(ask, files, path);
    } catch (const BadParameter& e) {
      a = Problem(400, e.what(), e.parameter());
    } catch (const BadQuery& e) {
      a = Problem(400, e.what(), e.parameter());
    } catch (const UnknownTown& e) {
      a = Problem(404, e.what(), "town");
      nlohmann::ordered_json doc = nlohmann::ordered_json::parse(a.body);
      doc["closest"] = e.closest();
      a.body = doc.dump() + "\n";
    } catch (const ZoneTrouble& e) {
      a = Problem(500, e.what());
    } catch (const std::exception& e) {
      a = Problem(500, e.what());
    }
  }
  a.route = route;
  return a;
}

}  // namespace mwq::serve
