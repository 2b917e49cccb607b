#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argument_text.h"
#include "cli/calendar_output.h"
#include "cli/cli_errors.h"
#include "cli/empty_values.h"
#include "cli/hijri_columns.h"
#include "cli/method_options.h"
#include "cli/next_command.h"
#include "cli/output_names.h"
#include "cli/picture_runs.h"
#include "cli/places_runs.h"
#include "cli/report_runs.h"
#include "cli/shown_text.h"
#include "formats/language_table.h"
#include "formats/machine_formats.h"
#include "formats/qibla_json.h"
#include "formats/qibla_report.h"
#include "formats/report_text.h"
#include "formats/version.h"
#include "places/data_files.h"
#include "places/place_trouble.h"
#include "places/read_only_files.h"
#include "places/resolve_place.h"
#include "places/working_folder.h"
#include "platform/file_io.h"
#include "platform/headless.h"
#include "platform/output_file.h"
#include "platform/wall_clock.h"
#include "png/png_file.h"
#include "records/ascii_case.h"
#include "records/town_codec.h"
#include "requests/atlas_towns.h"
#include "requests/language_choice.h"
#include "requests/methods_list.h"
#include "requests/place_text.h"
#include "requests/user_config.h"
#include "runs/atlas_index.h"
#include "runs/atlas_table.h"
#include "runs/current_run.h"
#include "runs/qibla_run.h"

namespace mwq {

namespace {

using cli::FileTrouble;
using cli::UsageError;

enum class Command {
  kNone,
  kDay,
  kMonth,
  kYear,
  kQibla,
  kTowns,
  kGraph,
  kMap,
  kNext,
  kMethods,
  kServe,
  kConfig
};

// Everything as typed: each value is checked by the parser of its kind, so a
// bad one gets a message naming its option.
struct Options {
  Command command = Command::kNone;
  std::string place, lat, lon, ref, height, summer, tz;
  std::string search;  // towns: the start of a name
  std::string date, month, year;
  std::string format;                                // empty: text, csv for the year
  std::string configAction, configKey, configValue;  // config
  std::optional<std::string> folder;                 // unset: the default working folder
  std::string fajrAngle, ishaAngle;
  bool crlf = false;
  bool quiet = false;  // no notices on standard error; errors still
  std::string png;     // the picture's file, "-" for standard output
  bool blackAndWhite = false, flat = false;
  std::string viewLat, centreLon;              // the globe's view; empty: centred on the place
  std::string graphics;                        // the full-screen program's; empty: the default
  cli::ConventionArguments conventions;        // a subcommand's
  cli::ConventionArguments screenConventions;  // the full-screen program's
  cli::HijriArguments hijri;
  cli::CalendarFileArguments calendarFile;
  cli::NextArguments next;
  std::string listen;  // serve's address; empty: the default
  bool accessLog = false;
  std::string places;  // day, month, year: the file of places, "-" for standard input
  std::string lang;    // --lang as typed; the run's language is chosen before the arguments are parsed
  bool asciiDigits = false;
  Language language;
};

constexpr const char* kDateHelp =
    Marked("YYYY-MM-DD, today, tomorrow, yesterday, +N or -N days (default today)");
constexpr const char* kDeclinationDateHelp =
    Marked("YYYY-MM-DD, today, tomorrow, yesterday, +N or -N days (default today), for the declination");

constexpr const char* kFolderHelp = Marked(
    "Working folder with DATA.MWQ and DEFAULT3.MWQ (default: the per-user folder "
    "~/.local/share/mawqitar for the installed program, the current one in the build tree)");

void AddQuietOption(CLI::App& sub, Options& o) {
  sub.add_flag("-q,--quiet", o.quiet, "No notices (a missing file, the built-in values used); errors still");
}

// Every subcommand takes the language; it is chosen before the arguments are
// parsed (see TypedLanguage), so that --help is in it too.
void AddLanguageOptions(CLI::App& sub, Options& o) {
  sub.add_option("--lang", o.lang,
                 "Language of the names and messages: ar, bn, en, fa, fr, id, ms, ru, tr or ur (default "
                 "the settings' language, else LANGUAGE, LC_ALL, LC_MESSAGES or LANG)");
  sub.add_flag("--ascii-digits", o.asciiDigits, "Digits 0-9 in Arabic, Persian and Urdu too");
}

void AddPlaceOptions(CLI::App& sub, Options& o, bool withTimes = true) {
  sub.add_option("PLACE", o.place,
                 "A town of the atlas (any case), else of the world gazetteer (\"Paris\", \"Springfield, IL, "
                 "US\"); with --lat/--lon, the name shown");
  auto* lat = sub.add_option("--lat", o.lat, "Latitude: 51.533, -33.87 or 51:32N");
  auto* lon = sub.add_option("--lon", o.lon, "Longitude, east positive: -0.117 or 0:07W");
  lat->needs(lon);
  lon->needs(lat);
  sub.add_option("--ref", o.ref,
                 "Reference longitude (time zone x 15), as --lon; with --summer alone, the meridian of the "
                 "longitude's zone")
      ->needs(lat);
  sub.add_option("--height", o.height, "Height above sea level in metres (0-9999); default 0")->needs(lat);
  sub.add_option("--summer", o.summer, "Whether summer time applies (yes/no); default no")->needs(lat);
  sub.add_option("--folder", o.folder, kFolderHelp);
  AddQuietOption(sub, o);
  sub.add_option("--fajr-angle", o.fajrAngle,
                 "Fajr twilight angle for this run (10-20 degrees; 0.5-30 with a --method)");
  sub.add_option("--isha-angle", o.ishaAngle,
                 "Isha twilight angle for this run (10-20 degrees; 0.5-30 with a --method)");
  if (withTimes) cli::AddConventionOptions(sub, o.conventions);
}

// The clock's zone, for the subcommands that show times; --ref and --summer
// give the clock another way.
void AddZoneOption(CLI::App& sub, Options& o) {
  sub.add_option("--tz", o.tz,
                 "IANA time zone of the times (Asia/Kuala_Lumpur); default the gazetteer town's, or for "
                 "--lat/--lon the nearest town's")
      ->excludes(sub.get_option("--ref"))
      ->excludes(sub.get_option("--summer"));
}

// Decides whether a run needs a clock zone at all. For the other commands PrepareRun skips the
// search for the nearest zone and drops a zone that came with a gazetteer town.
bool ShowsTimes(Command command) {
  return command == Command::kDay || command == Command::kMonth || command == Command::kYear ||
         command == Command::kGraph || command == Command::kNext;
}

// The formats on offer depend on the two flags: text with calendar is the month, text alone is the
// day, and neither text nor --crlf is the year. The last branch offers ics whatever withCalendar
// says, so a caller without text should pass withCalendar as true to get the calendar file's
// options as well.
void AddFormatOptions(CLI::App& sub, Options& o, bool withText, bool withCalendar = false) {
  cli::AddHijriOptions(sub, o.hijri);
  if (withCalendar) cli::AddCalendarFileOptions(sub, o.calendarFile);
  if (withText && withCalendar) {
    sub.add_option("-f,--format", o.format, "text (the copy), csv, json or ics (iCalendar)")
        ->check(CLI::IsMember({"text", "csv", "json", "ics"}));
  } else if (withText) {
    sub.add_option("-f,--format", o.format, "text (the copy), csv or json")
        ->check(CLI::IsMember({"text", "csv", "json"}));
  } else {
    sub.add_option("-f,--format", o.format, "csv, json or ics (iCalendar) (default csv)")
        ->check(CLI::IsMember({"csv", "json", "ics"}));
  }
  if (withText) sub.add_flag("--crlf", o.crlf, "CR LF line ends in the text, as the saved copy has them");
}

// Many places in one run; day has no calendar file, so --output is its own.
void AddPlacesOption(CLI::App& sub, Options& o) {
  sub.add_option("--places", o.places,
                 "A file of places, one a line (a town as PLACE takes it, or LAT,LON[,ZONE]), - for "
                 "standard input: all of them in one CSV (with a line column) or JSON lines");
}

void AddPictureOptions(CLI::App& sub, Options& o) {
  sub.add_option("-o,--png", o.png, "The PNG file to write, - for standard output")->required();
  sub.add_flag("--bw", o.blackAndWhite, "The black-on-white view");
}

constexpr const char* kTopUsage =
    "usage: mawqitar [--graphics window|terminal|none] [--method NAME] [--asr SCHOOL]\n"
    "                [--high-latitude RULE] [--adjust LIST]\n"
    "       mawqitar COMMAND ... (see mawqitar --help)\n";

// The one table of mode names. It serves both as the check while parsing and as the conversion in
// FullScreen, so a name accepted by the first cannot be unknown to the second.
std::optional<GraphicsMode> ParseGraphicsMode(const std::string& mode) {
  if (mode == "window") return GraphicsMode::kWindow;
  if (mode == "terminal") return GraphicsMode::kTerminal;
  if (mode == "none") return GraphicsMode::kNone;
  return std::nullopt;
}

void AddGraphicsOption(CLI::App& app, Options& o) {
  const CLI::Validator known(
      [](std::string& mode) {
        // A CLI11 validator answers with an empty string to accept the value and with the error
        // text to refuse it.
        return ParseGraphicsMode(mode) ? "" : "unknown graphics mode \"" + mode + "\"";
      },
      "window|terminal|none");
  app.add_option("--graphics", o.graphics,
                 "Without a subcommand: graphics in the window, in a sixel terminal or none "
                 "(default the window, else the terminal)")
      ->check(known);
}

constexpr std::array<std::string_view, 11> kSubcommandNames = {
    "day", "month", "year", "qibla", "graph", "map", "next", "towns", "methods", "serve", "config"};

// The subcommands, or only `only` where it names one: building them all is a
// fifth of a year's run, so a command line whose first word is its
// subcommand builds that one alone, and one with no words at all (the
// full-screen program) none ("" for none).
void BuildApp(CLI::App& app, Options& o, std::optional<std::string_view> only = std::nullopt) {
  const auto wanted = [&only](std::string_view name) { return !only || *only == name; };
  app.set_version_flag("--version", "mawqitar " + std::string(kVersionText));
  app.require_subcommand(0, 1);  // none: the full-screen program
  AddGraphicsOption(app, o);
  AddLanguageOptions(app, o);
  cli::AddConventionOptions(app, o.screenConventions);
  app.add_option("--folder", o.folder, kFolderHelp);
  if (wanted("day")) {
    auto* day = app.add_subcommand("day", "The day report's copy of the prayer times of one day");
    AddPlaceOptions(*day, o);
    AddZoneOption(*day, o);
    day->add_option("-d,--date", o.date, kDateHelp);
    AddFormatOptions(*day, o, true, true);
    AddPlacesOption(*day, o);
    day->callback([&o] { o.command = Command::kDay; });
  }

  if (wanted("month")) {
    auto* month = app.add_subcommand("month", "The month timetable's copy");
    AddPlaceOptions(*month, o);
    AddZoneOption(*month, o);
    month->add_option("--month", o.month, "YYYY-MM (default this month)");
    AddFormatOptions(*month, o, true, true);
    AddPlacesOption(*month, o);
    month->callback([&o] { o.command = Command::kMonth; });
  }

  if (wanted("year")) {
    auto* year = app.add_subcommand("year", "Every day of a year, as CSV, JSON or an iCalendar file");
    AddPlaceOptions(*year, o);
    AddZoneOption(*year, o);
    year->add_option("--year", o.year, "YYYY (default this year)");
    AddFormatOptions(*year, o, false, true);
    AddPlacesOption(*year, o);
    year->callback([&o] { o.command = Command::kYear; });
  }

  if (wanted("qibla")) {
    auto* qibla =
        app.add_subcommand("qibla", "The Qibla, the distance to Makkah and the magnetic declination");
    AddPlaceOptions(*qibla, o, false);
    qibla->add_option("-d,--date", o.date, kDeclinationDateHelp);
    qibla->add_option("-f,--format", o.format, "text (the report) or json")
        ->check(CLI::IsMember({"text", "json"}));
    qibla->callback([&o] { o.command = Command::kQibla; });
  }

  if (wanted("graph")) {
    auto* graph = app.add_subcommand("graph", "The year graph as a PNG picture, as the window shows it");
    AddPlaceOptions(*graph, o);
    AddZoneOption(*graph, o);
    graph->add_option("--year", o.year, "YYYY (default this year)");
    AddPictureOptions(*graph, o);
    graph->callback([&o] { o.command = Command::kGraph; });
  }

  if (wanted("map")) {
    auto* map = app.add_subcommand("map", "The Qibla on the world map as a PNG picture");
    AddPlaceOptions(*map, o, false);
    map->add_option("-d,--date", o.date, kDeclinationDateHelp);
    map->add_flag("--flat", o.flat, "The flat map instead of the globe");
    map->add_option("--view-lat", o.viewLat,
                    "Latitude under the globe's centre, as --lat (default the place's)");
    map->add_option("--centre-lon", o.centreLon,
                    "Longitude at the globe's centre, as --lon, to the nearest degree (default the place's)");
    AddPictureOptions(*map, o);
    map->callback([&o] { o.command = Command::kMap; });
  }

  if (wanted("next")) {
    auto* next =
        app.add_subcommand("next", "The next prayer's name, time and the time left, for status bars");
    AddPlaceOptions(*next, o);
    AddZoneOption(*next, o);
    cli::AddNextOptions(*next, o.next);
    next->callback([&o] { o.command = Command::kNext; });
  }

  if (wanted("towns")) {
    auto* towns = app.add_subcommand("towns", "The atlas in name order, one town a line");
    towns->add_option("--folder", o.folder, kFolderHelp);
    AddQuietOption(*towns, o);
    towns->add_option("-f,--format", o.format, "text (one town a line), csv or json")
        ->check(CLI::IsMember({"text", "csv", "json"}));
    towns->add_option("--search", o.search,
                      "Only the towns whose name begins so, of the atlas and of the world gazetteer "
                      "(\"paris\", \"springfield, us\")");
    towns->callback([&o] { o.command = Command::kTowns; });
  }

  if (wanted("methods")) {
    auto* methods =
        app.add_subcommand("methods", "The calculation methods with their parameters and sources");
    methods->add_option("-f,--format", o.format, "text or json")->check(CLI::IsMember({"text", "json"}));
    methods->callback([&o] { o.command = Command::kMethods; });
  }

  if (wanted("config")) {
    auto* config = app.add_subcommand("config",
                                      "The settings kept beside DEFAULT3.MWQ: town, method, asr, "
                                      "high-latitude, adjust, imsak, language, digits");
    config->add_option("ACTION", o.configAction, "list (the default), get KEY, set KEY VALUE or unset KEY")
        ->check(CLI::IsMember({"list", "get", "set", "unset"}));
    config->add_option("KEY", o.configKey,
                       "town, method, asr, high-latitude, adjust, imsak, language or digits");
    config->add_option("VALUE", o.configValue, "As the option of that name takes it (town: as PLACE)");
    config->callback([&o] { o.command = Command::kConfig; });
  }

  if (wanted("serve")) {
    auto* serve = app.add_subcommand(
        "serve", "The timetable over HTTP: a JSON and CSV API under /v1 and the mosque display page");
    serve->add_option("--listen", o.listen,
                      "ADDR:PORT to listen on (default 127.0.0.1:8080; [::1]:8080 for IPv6)");
    serve->add_option("--folder", o.folder, kFolderHelp);
    serve->add_flag("--access-log", o.accessLog, "One line of JSON per request on standard error");
    serve->callback([&o] { o.command = Command::kServe; });
  }
  for (CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) AddLanguageOptions(*sub, o);
}

// The help in the run's language: every description and CLI11's own words.
// The descriptions are the messages xgettext takes from the add_option,
// add_flag and add_subcommand calls.
void TranslateHelp(CLI::App& app, const Language& language) {
  if (language.IsEnglish()) return;
  const auto text = [&language](const std::string& message) { return std::string(language.Text(message)); };
  app.description(text(app.get_description()));
  for (CLI::Option* option : app.get_options([](const CLI::Option*) { return true; })) {
    option->description(text(option->get_description()));
    option->group(text(option->get_group()));
  }
  for (CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    sub->group(text(sub->get_group()));
    TranslateHelp(*sub, language);
  }
  // CLI11's own, which it puts in the help where xgettext cannot see them.
  [[maybe_unused]] static constexpr const char* kLibraryWords[] = {
      Marked("Options"), Marked("Subcommands"), Marked("Print this help message and exit"),
      Marked("Display program version information and exit")};
  const auto formatter = app.get_formatter();
  // The words CLI11 puts in the options' column stay as they are: it pads
  // that column by bytes, not by what a terminal shows.
  for (const char* label : {Marked("Usage"), Marked("OPTIONS"), Marked("SUBCOMMAND"), Marked("Positionals")})
    formatter->label(label, text(label));
}

bool IsSubcommand(const CLI::App& app, const std::string& name) {
  // CLI11 reports an unknown subcommand by throwing, not by returning null, so the exception is
  // the ordinary answer "no" here.
  try {
    return app.get_subcommand(name) != nullptr;
  } catch (const CLI::OptionNotFound&) {
    return false;
  }
}

// What a subcommand works on: the settings and place of the run, the atlas
// when it is read, and the folder of the data files.
struct RunState {
  std::filesystem::path folder;
  CurrentRun run;
  std::unique_ptr<AtlasTable> atlas = std::make_unique<AtlasTable>();
  GazetteerFile gazetteer{"."};
  ZoneShelf zones;
  std::optional<TimeZone> zone;  // the run's clock zone, read once
};

// The place the options ask for, as a query of the places layer.
PlaceQuery QueryOfOptions(const Options& o) {
  const requests::PlaceArguments typed{o.place, o.lat, o.lon, o.ref, o.height, o.summer, o.tz};
  return cli::AsUsage([&] {
    return requests::PlaceQueryOf(typed, ShowsTimes(o.command), requests::Spelling::kOption, "PLACE");
  });
}

void CheckFolder(const Options& o) {
  std::error_code ec;
  if (o.folder && !std::filesystem::is_directory(*o.folder, ec))
    throw UsageError(
        o.language.Format("%1$s: %2$s is not a folder", {"--folder", cli::ShownArgument(*o.folder)}));
}

// The settings and the convention of the run, before any place.
void PrepareSettings(CurrentRun& run, const RunState& state, const Options& o, std::ostream& err) {
  run.Convention = cli::ParseConventionArguments(o.conventions);
  run.Settings = ReadSettingsOnly(state.folder, err);
  cli::TakeTypedAngles(o.fajrAngle, o.ishaAngle, run.Convention, run.Settings);
}

// The query's place on the run, and the method of its country for --method auto.
std::optional<TimeZone> ResolveRunPlace(CurrentRun& run, PlaceFiles& files, const PlaceQuery& query,
                                        const Date& date, std::ostream& err) {
  ResolvedPlace resolved = ResolvePlace(query, files, run.Settings, date, err);
  run.Place = resolved.place;
  run.ClockZone = resolved.zone;
  run.PlaceSpelled = resolved.spelled;
  if (run.Convention.automatic) {
    const std::string country = CountryOfPlace(resolved, files.gazetteer);
    ChooseMethodOfCountry(run.Convention, country);
    err << "mawqitar: --method auto: " << MethodName(run.Convention)
        << (AsrSchoolOf(run.Convention, run.Settings) == conventions::AsrSchool::kHanafi
                ? " with the Hanafi Asr"
                : "")
        << (country.empty() ? std::string() : " for " + country) << ": " << run.Convention.why << "\n";
  }
  return std::move(resolved.openedZone);
}

void PrepareRun(RunState& state, const Options& o, const Date& date, std::ostream& err) {
  CheckFolder(o);
  if (o.command == Command::kTowns) return;  // the atlas alone
  // The options first: a mistake in them is said before any file is read.
  const PlaceQuery query = QueryOfOptions(o);
  if (!o.tz.empty()) ZoneNamed(o.tz, &state.zones);
  PrepareSettings(state.run, state, o, err);
  PlaceFiles files{state.folder, *state.atlas, state.gazetteer, &state.zones};
  state.zone = ResolveRunPlace(state.run, files, query, date, err);
}

// Standard output has LF line ends unless the saved copy's CR LF is asked for.
std::string TextForOutput(std::string copy, bool crlf) {
  if (crlf) return copy;
  std::string out;
  out.reserve(copy.size());
  for (std::size_t i = 0; i < copy.size(); ++i) {
    // Drops a CR only when an LF follows, so "a\r\nb" becomes "a\nb" while a lone CR is kept. The
    // bound on i keeps the look ahead inside the string.
    if (copy[i] == '\r' && i + 1 < copy.size() && copy[i + 1] == '\n') continue;
    out += copy[i];
  }
  return out;
}

// A day, a month or a year as the format asks: the text copy, CSV, JSON or
// a calendar file, each rendered from the run's timetable.
std::string Formatted(CurrentRun& current, const Options& o, const Date& d,
                      const std::optional<TimeZone>& zone) {
  const cli::HijriChoice hijri = cli::ParseHijriChoice(o.hijri);
  cli::CheckCalendarFileArguments(o.calendarFile, o.format == "ics");
  const bool text = o.format == "text";
  // CSV and JSON always date their days; the copy only when asked.
  // The text in another language than English dates its days always.
  const bool translated = text && !o.language.IsEnglish();
  std::optional<HijriReckoning> reckoning;
  if ((!text && o.format != "ics") || hijri.asked || translated) reckoning = cli::ReckoningOf(hijri);
  TimetableQuery query = TimetableQueryOf(current, reckoning);
  query.openedZone = zone;
  const bool copy = text && !translated;
  const cli::ReportRun run = o.command == Command::kDay ? cli::RunDay(current, query, d, copy)
                             : o.command == Command::kMonth
                                 ? cli::RunMonth(current, query, d.year, d.month, copy)
                                 : cli::RunYear(current, query, d.year);
  if (o.format == "ics") return cli::CalendarFileOutput(query, run, o.calendarFile, o.language);
  if (o.format == "csv") return CsvTable(query, run.table, o.language);
  if (o.format == "json") return JsonTable(query, run.table, o.language);
  if (translated)
    return o.command == Command::kDay ? LanguageDayText(query, run.table, o.language)
                                      : LanguageMonthText(query, run.table, o.language);
  return TextForOutput(hijri.asked ? cli::CopyWithHijriDates(run) : run.copy, o.crlf);
}

// One town a line, as `towns` lists the atlas; `prefix` before each.
std::string AtlasTownsText(const std::vector<AtlasTown>& towns, std::string_view prefix) {
  std::string out;
  for (const AtlasTown& t : towns) {
    char fields[80];
    std::snprintf(fields, sizeof fields, "%7s  %7s  %7s  %4dm", AngleText(t.latitude, 'N', 'S').c_str(),
                  AngleText(t.longitude, 'E', 'W').c_str(), AngleText(t.refLongitude, 'E', 'W').c_str(),
                  t.heightM);
    out += std::string(prefix) + PadRight(t.name, kTownNameCapacity) + "  " +
           PadRight(t.country, kCountryNameCapacity) + "  " + fields + (t.summerTime ? "  summer time" : "") +
           "\n";
  }
  return out;
}

std::string TownsList(AtlasTable& p, const std::string& format, std::ostream& err, bool& damaged) {
  const std::vector<AtlasTown> towns = requests::AtlasTowns(p, "", err, damaged);
  if (format == "csv") return TownsCsv(towns);
  if (format == "json") return TownsJson(towns);
  return AtlasTownsText(towns, "");
}

// `towns --search`: the atlas's towns of that start, then the gazetteer's,
// each line saying which.
std::string SearchList(RunState& state, const std::string& text, const std::string& format, std::ostream& err,
                       std::ostream& notes, bool& damaged) {
  const std::vector<AtlasTown> atlas =
      requests::AtlasTowns(*state.atlas, requests::AtlasSearchName(text), err, damaged);
  const std::vector<GazetteerTown> world = GazetteerSearch(state.gazetteer.Get(), text, notes);
  if (format == "csv") return SearchCsv(atlas, world);
  if (format == "json") return SearchJson(atlas, world);
  std::string out = AtlasTownsText(atlas, "atlas      ");
  std::istringstream lines(GazetteerSearchList(world));
  for (std::string line; std::getline(lines, line);) out += "gazetteer  " + line + "\n";
  return out;
}

// The user's settings file, for the choices not typed: the town where no
// PLACE or position is given, each convention where its option is not.
void TakeUserConfig(Options& o, const requests::UserConfig& config) {
  // --places names its own places: the file's town is not one of them.
  if (const std::string* town = config.Find("town");
      town && o.place.empty() && o.lat.empty() && o.places.empty())
    o.place = *town;
  requests::TakeUserConventions(o.conventions, config);
}

// `mawqitar config`: the settings file listed, a value of it, or one set or
// unset (the file replaced whole, atomically, through a link).
std::string ConfigCommand(const Options& o, const std::filesystem::path& path) {
  const std::string action = o.configAction.empty() ? "list" : o.configAction;
  if (path.empty()) throw FileTrouble(std::string(requests::kNoUserConfigPath));
  requests::UserConfig config = requests::ReadUserConfig(path);
  if (action == "list") return requests::UserConfigLines(config);
  if (o.configKey.empty()) throw UsageError(o.language.Format("config %s: a KEY is needed", {action}));
  cli::AsUsage([&] {
    if (action == "set") {
      requests::CheckConfigValue(o.configKey, o.configValue);
    } else {
      requests::CheckConfigKey(o.configKey);
    }
  });
  if (action == "get") {
    const std::string* value = config.Find(o.configKey);
    return value ? *value + "\n" : std::string();
  }
  if (action == "set") {
    config.values[o.configKey] = o.configValue;
  } else {
    config.values.erase(o.configKey);
  }
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  int error = 0;
  if (!WriteFileAtomically(path, requests::UserConfigText(config), &error))
    throw FileTrouble("the settings file " + path.string() +
                      " could not be written: " + std::strerror(error));
  return {};
}

// The date a run asks for, checked before any file is read.
Date RunDate(const Options& o) {
  switch (o.command) {
    case Command::kDay:
    case Command::kQibla:
    case Command::kMap:
      return o.date.empty() ? cli::Today() : cli::ParseDate("--date", o.date);
    case Command::kMonth:
      return o.month.empty() ? cli::Today() : cli::ParseMonth("--month", o.month);
    case Command::kYear:
    case Command::kGraph:
      return o.year.empty() ? cli::Today() : cli::ParseYear("--year", o.year);
    case Command::kNext:
      return cli::Today();  // the zone's standard offset of this year
    default:
      return {};
  }
}

std::string QiblaText(const RunState& state, const Date& date, const std::string& format) {
  const CurrentRun& run = state.run;
  const QiblaRun qibla = QiblaOfFolder(run.Place, date, state.folder, run.Qibla);
  if (format == "json") return QiblaJson(run.Place, run.PlaceSpelled, date, qibla);
  std::string text;
  for (const QiblaReportLine& line : QiblaReportLines(run.Place, date, qibla.qibla, qibla.magnetic)) {
    text += line.text.substr(0, line.text.find_last_not_of(' ') + 1) + "\n";
  }
  return text;
}

// The pictures are drawn by the screens' own drawing on a screen in memory.
void DrawPicture(const RunState& state, const Options& o, const Date& d, std::ostream& out,
                 std::ostream& notes) {
  if (o.png.empty()) throw UsageError("--png: a file name is needed");
  cli::RefuseDataFileAsOutput("--png", o.png, state.folder);
  if (o.command == Command::kGraph) {
    GraphicsScreen picture;
    cli::DrawGraphPicture(picture, state.run, d.year, o.blackAndWhite);
    WritePictureFile(o.png, EncodePng(picture), out);
    return;
  }
  cli::MapPictureView view;
  if (!o.viewLat.empty()) view.viewLatitude = cli::ParseAngle("--view-lat", o.viewLat, 'N', 'S', 90.0);
  if (!o.centreLon.empty())
    view.centreLongitude = cli::ParseAngle("--centre-lon", o.centreLon, 'E', 'W', 180.0);
  GraphicsScreen picture;
  cli::DrawMapPicture(picture, state.run, state.folder, o.flat, o.blackAndWhite, view, notes);
  WritePictureFile(o.png, EncodePng(picture), out);
}

// The places file, or standard input for "-".
std::istream& PlacesInput(const std::string& name, std::ifstream& file) {
  if (name == "-") return std::cin;
  std::error_code ec;
  const auto kind = std::filesystem::status(name, ec).type();
  if (kind == std::filesystem::file_type::directory)
    throw FileTrouble("--places: " + cli::ShownArgument(name) + " is a folder");
  // A device would never end (/dev/zero) or never be a list of places.
  if (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::fifo &&
      kind != std::filesystem::file_type::not_found)
    throw FileTrouble("--places: " + cli::ShownArgument(name) + " is neither a file nor a pipe");
  file.open(name, std::ios::binary);
  if (!file)
    throw FileTrouble("--places: " + cli::ShownArgument(name) + " cannot be read: " + std::strerror(errno));
  return file;
}

// `--places`: every line's place on the run's settings, the gazetteer, the
// atlas and each zone read once; written whole to --output at the end.
std::string PlacesCommand(RunState& state, const Options& o, const Date& d, std::ostream& out,
                          std::ostream& err, int& status) {
  CheckFolder(o);
  if (!o.place.empty() || !o.lat.empty() || !o.tz.empty())
    throw UsageError("--places: the places are the file's; no PLACE, --lat/--lon or --tz beside it");
  if (o.format != "csv" && o.format != "json")
    throw UsageError("--places: the format is csv (the default) or json (JSON lines)");
  cli::ParseHijriChoice(o.hijri);  // refused once, not on every line
  cli::CheckCalendarFileArguments(
      {o.calendarFile.alarm, o.calendarFile.duration, "", o.calendarFile.extraEvents}, false);
  if (!o.calendarFile.output.empty())
    cli::RefuseDataFileAsOutput("--output", o.calendarFile.output, state.folder);
  std::ostream nowhere(nullptr);
  PrepareSettings(state.run, state, o, o.quiet ? nowhere : err);
  std::ifstream file;
  std::istream& in = PlacesInput(o.places, file);
  Options each = o;  // a place's table: no --output of its own
  each.calendarFile = {};
  PlaceFiles files{state.folder, *state.atlas, state.gazetteer, &state.zones};
  const auto table = [&](const requests::PlaceArguments& typed, std::ostream& notes) {
    const PlaceQuery query = cli::AsUsage(
        [&] { return requests::PlaceQueryOf(typed, true, requests::Spelling::kQuery, "place"); });
    CurrentRun run = state.run;
    const std::optional<TimeZone> zone = ResolveRunPlace(run, files, query, d, notes);
    return Formatted(run, each, d, zone);
  };
  const std::string& output = o.calendarFile.output;
  const bool toFile = !output.empty() && output != "-";
  std::string whole;
  const auto emit = [&](std::string_view piece) {
    if (toFile) {
      whole += piece;
    } else {
      out << piece;
    }
  };
  const std::string shown = o.places == "-" ? "standard input" : cli::ShownArgument(o.places);
  const cli::PlacesOutcome outcome =
      cli::RunPlaces(in, shown, o.format == "json", table, emit, err, o.quiet ? nullptr : &err, o.language);
  if (outcome.done == 0 && outcome.failed == 0) err << "mawqitar: " << shown << ": no places in it\n";
  if (outcome.done == 0 || outcome.failed > 0) status = cli::kExitFileTrouble;
  if (toFile && outcome.done > 0) cli::WriteOutputOption(output, whole, "the places' table");
  return {};
}

std::string Execute(RunState& state, Options& o, std::ostream& out, std::ostream& err, int& status) {
  const std::filesystem::path configPath =
      requests::UserConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (o.command == Command::kConfig) return ConfigCommand(o, configPath);
  TakeUserConfig(o, requests::ReadUserConfig(configPath));
  if (o.format.empty()) o.format = o.command == Command::kYear || !o.places.empty() ? "csv" : "text";
  if (o.command == Command::kMethods)
    return o.format == "json" ? requests::MethodsJson() : requests::MethodsText();
  const Date d = RunDate(o);
  // Notices go nowhere with --quiet; errors are thrown and always shown.
  std::ostream nowhere(nullptr);
  std::ostream& notes = o.quiet ? nowhere : err;
  if (!o.places.empty()) return PlacesCommand(state, o, d, out, err, status);
  PrepareRun(state, o, d, notes);
  if (!o.calendarFile.output.empty())
    cli::RefuseDataFileAsOutput("--output", o.calendarFile.output, state.folder);
  CurrentRun& run = state.run;
  switch (o.command) {
    case Command::kDay:
    case Command::kMonth:
    case Command::kYear:
      return Formatted(run, o, d, state.zone);
    case Command::kQibla:
      return QiblaText(state, d, o.format);
    case Command::kTowns: {
      ReadAtlasOnly(*state.atlas, state.folder, notes);
      bool damaged = false;
      std::string list = o.search.empty() ? TownsList(*state.atlas, o.format, err, damaged)
                                          : SearchList(state, o.search, o.format, err, notes, damaged);
      if (damaged) status = cli::kExitFileTrouble;
      return list;
    }
    case Command::kGraph:
    case Command::kMap:
      DrawPicture(state, o, d, out, notes);
      return {};
    case Command::kNext:
      return cli::RunNext(run, o.next, out, o.language);
    case Command::kMethods:
    case Command::kServe:
    case Command::kConfig:
    case Command::kNone:
      break;
  }
  throw UsageError(std::string(o.language.Text(
      "a subcommand is needed: day, month, year, next, qibla, towns, graph, map or methods")));
}

int RunSubcommand(Options& o, std::ostream& out, std::ostream& err) {
  RunState state;
  state.folder = o.folder ? std::filesystem::path(*o.folder) : DefaultWorkingFolder();
  // A run of moments: the file is looked at again at most every 0.1 s.
  state.gazetteer = GazetteerFile(state.folder, std::chrono::milliseconds(100));
  int status = cli::kExitOk;
  const char* zoneFolder = std::getenv("TZDIR");
  if (auto notice =
          UnusableTimeZoneVariable(std::getenv("TZ"), zoneFolder ? zoneFolder : "/usr/share/zoneinfo"))
    err << "mawqitar: " << cli::ShownMessage(*notice) << "\n";
  try {
    const std::string text = Execute(state, o, out, err, status);
    errno = 0;
    out << text;
    out.flush();
    if (!out) {
      err << "mawqitar: the output " << NotWrittenText(errno) << "\n";
      return cli::kExitFileTrouble;
    }
  } catch (const UsageError& e) {
    err << "mawqitar: " << cli::ShownMessage(cli::SaidIn(o.language, e)) << "\n";
    return cli::kExitUsage;
  } catch (const requests::BadParameter& e) {
    err << "mawqitar: " << cli::ShownMessage(cli::SaidIn(o.language, e)) << "\n";
    return cli::kExitUsage;
  } catch (const FileTrouble& e) {
    err << "mawqitar: " << cli::ShownMessage(e.what()) << "\n";
    return cli::kExitFileTrouble;
  } catch (const PlaceTrouble& e) {
    err << "mawqitar: " << cli::ShownMessage(cli::SaidIn(o.language, e)) << "\n";
    return e.kind() == PlaceTrouble::Kind::kQuery ? cli::kExitUsage : cli::kExitFileTrouble;
  } catch (const std::exception& e) {
    err << "mawqitar: " << cli::ShownMessage(e.what()) << "\n";
    return cli::kExitFileTrouble;
  }
  return status;
}

// CLI11's commonest refusals in the run's language: the words it did not
// expect, and a value that is none of an option's. Any other is left as
// CLI11 words it.
std::string TranslatedParseError(const std::string& line, const Language& language) {
  if (language.IsEnglish()) return line;
  constexpr std::string_view kOne = "The following argument was not expected: ";
  constexpr std::string_view kMany = "The following arguments were not expected: ";
  if (line.starts_with(kOne))
    return language.Format("The following argument was not expected: %s", {line.substr(kOne.size())});
  if (line.starts_with(kMany))
    return language.Format("The following arguments were not expected: %s", {line.substr(kMany.size())});
  // "--format: pdf not in {text,csv,json}"
  const std::size_t colon = line.find(": ");
  const std::size_t notIn = line.rfind(" not in {");
  if (colon != std::string::npos && notIn != std::string::npos && notIn > colon && line.ends_with("}") &&
      line.starts_with("-")) {
    return language.Format("%1$s: %2$s is none of %3$s",
                           {line.substr(0, colon), line.substr(colon + 2, notIn - colon - 2),
                            line.substr(notIn + 9, line.size() - notIn - 10)});
  }
  return line;
}

// A refusal of the arguments. Before any subcommand the usage of both ways
// of starting is shown, since the mistake may be in either.
int ParseFailure(const CLI::App& app, const CLI::ParseError& e, std::ostream& out, std::ostream& err) {
  // CLI11 delivers --help and --version as parse errors with exit code 0, so they pass through
  // here too. Its own failure codes, which are other numbers, are all reduced to the usage status
  // 2.
  if (e.get_exit_code() == 0 || !app.get_subcommands().empty()) {
    const int code = app.exit(e, out, err);
    if (code == 0 && !out.flush()) {
      // The help or the version went nowhere: a script must know.
      err << "mawqitar: the output could not be written\n";
      return cli::kExitFileTrouble;
    }
    return code == 0 ? cli::kExitOk : cli::kExitUsage;
  }
  err << "mawqitar: " << cli::ShownMessage(e.what()) << "\n" << kTopUsage;
  return cli::kExitUsage;
}

// No subcommand: the full-screen program, with the graphics asked for (the
// option's check has already refused an unknown mode) and the convention of
// its whole session.
CommandLineResult FullScreen(const Options& o, std::ostream& err) {
  std::error_code ec;
  if (o.folder && !std::filesystem::is_directory(*o.folder, ec)) {
    err << "mawqitar: --folder: " << *o.folder << " is not a folder\n";
    return {std::nullopt, cli::kExitUsage};
  }
  CommandLineResult result{o.graphics.empty() ? GraphicsMode::kDefault : ParseGraphicsMode(o.graphics),
                           cli::kExitOk};
  result.folder = o.folder ? std::filesystem::path(*o.folder) : DefaultWorkingFolder();
  result.folderGiven = o.folder.has_value();
  try {
    result.typedConventions = o.screenConventions;
    result.conventions = cli::SessionConventions(
        o.screenConventions, requests::ReadUserConfig(requests::UserConfigPath(std::getenv("XDG_CONFIG_HOME"),
                                                                               std::getenv("HOME"))));
  } catch (const UsageError& e) {
    err << "mawqitar: " << e.what() << "\n" << kTopUsage;
    return {std::nullopt, cli::kExitUsage};
  } catch (const requests::ConfigTrouble& e) {
    err << "mawqitar: " << cli::ShownMessage(e.what()) << "\n";
    return {std::nullopt, cli::kExitFileTrouble};
  }
  return result;
}

// `serve`: the folder checked here, the rest by the server as it starts.
CommandLineResult ServeStart(const Options& o, std::ostream& err) {
  std::error_code ec;
  if (o.folder && !std::filesystem::is_directory(*o.folder, ec)) {
    err << "mawqitar: --folder: " << cli::ShownArgument(*o.folder) << " is not a folder\n";
    return {std::nullopt, cli::kExitUsage};
  }
  CommandLineResult result{std::nullopt, cli::kExitOk};
  ServeArguments serve;
  if (!o.listen.empty()) serve.listen = o.listen;
  serve.folder = o.folder ? std::filesystem::path(*o.folder) : DefaultWorkingFolder();
  serve.accessLog = o.accessLog;
  try {
    serve.settings = requests::ReadUserConfig(
        requests::UserConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
  } catch (const requests::ConfigTrouble& e) {
    err << "mawqitar: " << cli::ShownMessage(e.what()) << "\n";
    return {std::nullopt, cli::kExitFileTrouble};
  }
  result.serve = serve;
  return result;
}

}  // namespace

namespace {

// --lang's value as typed, and whether -q or --quiet is given, from the
// words before any "--".
struct EarlyWords {
  std::string lang;
  bool quiet = false;
  bool asciiDigits = false;
};

EarlyWords ScanEarlyWords(int argc, char** argv) {
  EarlyWords words;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") break;
    if (word == "--lang" && i + 1 < argc) words.lang = argv[++i];
    if (word.substr(0, 7) == "--lang=") words.lang = std::string(word.substr(7));
    if (word == "-q" || word == "--quiet") words.quiet = true;
    if (word == "--ascii-digits") words.asciiDigits = true;
  }
  return words;
}

// The run's language, chosen before the arguments are parsed so that their
// help and their mistakes are said in it: --lang, else the settings file's,
// else the environment's. A notice for a language that cannot be had.
Language ChosenLanguage(int argc, char** argv, std::ostream& err) {
  const EarlyWords words = ScanEarlyWords(argc, argv);
  std::optional<requests::UserConfig> config;
  try {
    config = requests::ReadUserConfig(
        requests::UserConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
  } catch (const requests::ConfigTrouble&) {
    // Said when the run reads the file again.
  }
  const std::string* kept = config ? config->Find("language") : nullptr;
  std::vector<std::string> notices;
  Language language = requests::CommandLineLanguage(
      words.lang, kept, ProgramLocaleFolder(std::getenv("MAWQITAR_LOCALEDIR")), notices);
  const std::string* digits = config ? config->Find("digits") : nullptr;
  if (words.asciiDigits || (digits && *digits == "ascii")) language.KeepAsciiDigits();
  if (!words.quiet)
    for (const std::string& notice : notices) err << "mawqitar: " << cli::ShownMessage(notice) << "\n";
  return language;
}

}  // namespace

CommandLineResult RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app{Marked("Mawqitar: Islamic prayer times, the Qibla and the magnetic declination.\n"
                      "Without a subcommand it is the full-screen program."),
               "mawqitar"};
  Options o;
  o.language = ChosenLanguage(argc, argv, err);
  std::optional<std::string_view> only;
  if (argc <= 1) {
    only = "";
  } else if (std::find(kSubcommandNames.begin(), kSubcommandNames.end(), argv[1]) != kSubcommandNames.end()) {
    only = argv[1];
  }
  BuildApp(app, o, only);
  TranslateHelp(app, o.language);
  // CLI11's own messages repeat arguments too.
  app.failure_message([&o](const CLI::App* a, const CLI::Error& e) {
    std::string message = CLI::FailureMessage::simple(a, e);
    constexpr std::string_view kMore = Marked("Run with --help for more information.");
    if (const std::size_t at = message.find(kMore); at != std::string::npos)
      message.replace(at, kMore.size(), o.language.Text(kMore));
    const std::size_t end = message.find('\n');
    message.replace(0, end, TranslatedParseError(message.substr(0, end), o.language));
    return "mawqitar: " + cli::ShownMessage(message);
  });
  // CLI11 would only say that the arguments were not expected.
  if (argc > 1 && argv[1][0] != '-' && !IsSubcommand(app, argv[1])) {
    err << "mawqitar: "
        << o.language.Format(
               "unknown subcommand \"%s\": day, month, year, next, qibla, towns, graph, map, "
               "methods or serve",
               {cli::ShownArgument(argv[1])})
        << "\n"
        << o.language.Text("Run with --help for more information.") << "\n";
    return {std::nullopt, cli::kExitUsage};
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, ParseFailure(app, e, out, err)};
  }
  if (const std::optional<std::string> empty = cli::EmptyValueMessage(app)) {
    err << "mawqitar: " << *empty << "\n";
    return {std::nullopt, cli::kExitUsage};
  }
  if (o.command == Command::kNone) return FullScreen(o, err);
  if (o.command == Command::kServe) return ServeStart(o, err);
  if (!o.graphics.empty()) {
    err << "mawqitar: --graphics is for the full-screen program; the subcommands open no screen\n"
        << kTopUsage;
    return {std::nullopt, cli::kExitUsage};
  }
  if (cli::AnyConventionGiven(o.screenConventions)) {
    err << "mawqitar: --method, --asr, --high-latitude and --adjust go after the subcommand's name\n"
        << kTopUsage;
    return {std::nullopt, cli::kExitUsage};
  }
  return {std::nullopt, RunSubcommand(o, out, err)};
}

CommandLineResult RunCommandLine(int argc, char** argv) {
  return RunCommandLine(argc, argv, std::cout, std::cerr);
}

}  // namespace mwq
