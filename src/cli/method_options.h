#pragma once

#include <string>

#include "records/settings.h"
#include "requests/convention_text.h"
#include "runs/method_run.h"

namespace CLI {
class App;
}

namespace mwq::cli {

// The convention options as typed; empty where not given.
using requests::ConventionArguments;

// --method, --asr, --high-latitude, --adjust and --imsak on a subcommand, or on the
// full-screen program for its whole session.
void AddConventionOptions(CLI::App& app, ConventionArguments& typed);

using requests::AnyConventionGiven;

// What was typed, checked; UsageError naming the option otherwise.
ConventionChoice ParseConventionArguments(const ConventionArguments& typed);

// --fajr-angle and --isha-angle: with a named method any angle of 0.5-30
// degrees in place of the method's; with classic 10-20 degrees in the run's
// settings, the range the settings file keeps.
void TakeTypedAngles(const std::string& fajr, const std::string& isha, ConventionChoice& choice,
                     Settings& settings);

}  // namespace mwq::cli
