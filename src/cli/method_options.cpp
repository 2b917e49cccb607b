#include "cli/method_options.h"

#include <CLI/CLI.hpp>

#include "cli/cli_errors.h"

namespace mwq::cli {

void AddConventionOptions(CLI::App& app, ConventionArguments& typed) {
  app.add_option(
      "--method", typed.method,
      "Calculation method: classic (default), mwl, isna, egypt, umm-al-qura, ..., or auto (the one "
      "of the place's country) "
      "(mawqitar methods lists them)");
  app.add_option("--asr", typed.asr, "Which Asr is the Asr: standard or hanafi");
  app.add_option("--high-latitude", typed.highLatitude,
                 "A method's Fajr and Isha where twilight lasts: middle-of-night (default), "
                 "seventh-of-night, twilight-angle or none; or, for every time that does not happen "
                 "(the polar days' too), nearest-day or nearest-latitude[=30-60] (45 by default)");
  app.add_option(
      "--adjust", typed.adjust,
      "Minutes added after the method's own, e.g. fajr=+2,sunrise=-1,dhuhr=+1,asr=0,maghrib=+3,isha=-2 "
      "(dhuhr also as zuhr or zawal)");
  app.add_option("--imsak", typed.imsak, "A method's Imsak, minutes before Fajr: 0-60 (default 10)");
}

ConventionChoice ParseConventionArguments(const ConventionArguments& typed) {
  return AsUsage([&] { return requests::ParseConventionArguments(typed, requests::Spelling::kOption); });
}

ConventionChoice SessionConventions(const ConventionArguments& typed, const requests::UserConfig& config) {
  ConventionArguments conventions = typed;
  const std::string* kept = config.Find("method");
  if (!(kept && *kept == "auto" && conventions.method.empty()))
    requests::TakeUserConventions(conventions, config);
  ConventionChoice choice = ParseConventionArguments(conventions);
  // A country's method would change with each town.
  if (choice.automatic)
    throw UsageError(
        "--method auto is for the subcommands: the full-screen program keeps one method "
        "for its whole session");
  return choice;
}

void TakeTypedAngles(const std::string& fajr, const std::string& isha, ConventionChoice& choice,
                     Settings& settings) {
  AsUsage([&] { requests::TakeTypedAngles(fajr, isha, choice, settings, requests::Spelling::kOption); });
}

}  // namespace mwq::cli
