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
                 "seventh-of-night, twilight-angle or none");
  app.add_option(
      "--adjust", typed.adjust,
      "Minutes added after the method's own, e.g. fajr=+2,sunrise=-1,dhuhr=+1,asr=0,maghrib=+3,isha=-2");
}

bool AnyConventionGiven(const ConventionArguments& t) {
  return !t.method.empty() || !t.asr.empty() || !t.highLatitude.empty() || !t.adjust.empty();
}

ConventionChoice ParseConventionArguments(const ConventionArguments& typed) {
  ConventionChoice choice;
  if (!typed.method.empty()) choice.method = Checked("--method", conventions::FindMethod(typed.method));
  if (!typed.asr.empty()) choice.asr = Checked("--asr", conventions::ParseAsrSchool(typed.asr));
  if (!typed.highLatitude.empty()) {
    if (!IsComputedMethod(choice))
      throw UsageError(
          "--high-latitude: it applies to a named --method; classic has its own 1/7-night times");
    choice.highLatitude = Checked("--high-latitude", conventions::ParseHighLatitudeRule(typed.highLatitude));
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
