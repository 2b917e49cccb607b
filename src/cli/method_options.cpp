#include "cli/method_options.h"

#include <CLI/CLI.hpp>

#include "cli/argument_text.h"
#include "cli/cli_errors.h"
#include "conventions/adjustments.h"

namespace mwq::cli {

namespace {

// The classic calculation's own range, which the settings file keeps too.
constexpr double kClassicMinAngle = 10.0;
constexpr double kClassicMaxAngle = 20.0;

template <class T>
T Checked(std::string_view option, const conventions::Parsed<T>& parsed) {
  if (!parsed.value) throw UsageError(std::string(option) + ": " + parsed.error);
  return *parsed.value;
}

}  // namespace

void AddConventionOptions(CLI::App& app, ConventionArguments& typed) {
  app.add_option("--method", typed.method,
                 "Calculation method: classic (default), mwl, isna, egypt, umm-al-qura, ... "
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

bool AnyConventionGiven(const ConventionArguments& t) {
  return !t.method.empty() || !t.asr.empty() || !t.highLatitude.empty() || !t.adjust.empty() ||
         !t.imsak.empty();
}

ConventionChoice ParseConventionArguments(const ConventionArguments& typed) {
  ConventionChoice choice;
  if (!typed.method.empty()) choice.method = Checked("--method", conventions::FindMethod(typed.method));
  if (!typed.asr.empty()) choice.asr = Checked("--asr", conventions::ParseAsrSchool(typed.asr));
  if (!typed.highLatitude.empty()) {
    if (!IsComputedMethod(choice))
      throw UsageError(
          "--high-latitude: it applies to a named --method; classic has its own 1/7-night times");
    const auto rule = Checked("--high-latitude", conventions::ParseHighLatitude(typed.highLatitude));
    choice.highLatitude = rule.rule;
    choice.polar = rule.polar;
    choice.nearestLatitude = rule.nearestLatitude;
  }
  if (!typed.imsak.empty()) {
    if (!IsComputedMethod(choice)) throw UsageError("--imsak: it applies to a named --method");
    choice.imsakMinutes = ParseWholeNumber("--imsak", typed.imsak, 0, conventions::kMaxImsakMinutes);
  }
  choice.adjustments = Checked("--adjust", conventions::ParseAdjustments(typed.adjust));
  return choice;
}

void TakeTypedAngles(const std::string& fajr, const std::string& isha, ConventionChoice& choice,
                     Settings& settings) {
  if (IsComputedMethod(choice)) {
    if (!fajr.empty())
      choice.fajrAngle =
          ParseDecimal("--fajr-angle", fajr, conventions::kMinExplicitAngle, conventions::kMaxExplicitAngle);
    if (!isha.empty())
      choice.ishaAngle =
          ParseDecimal("--isha-angle", isha, conventions::kMinExplicitAngle, conventions::kMaxExplicitAngle);
    return;
  }
  if (!fajr.empty())
    settings.fajrAngle = ParseDecimal("--fajr-angle", fajr, kClassicMinAngle, kClassicMaxAngle);
  if (!isha.empty())
    settings.ishaAngle = ParseDecimal("--isha-angle", isha, kClassicMinAngle, kClassicMaxAngle);
}

}  // namespace mwq::cli
