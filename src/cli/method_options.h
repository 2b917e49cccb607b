#pragma once

#include <string>

#include "records/settings.h"
#include "requests/convention_text.h"
#include "requests/user_config.h"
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

// The full-screen program's conventions for its session: those typed on its
// command line, else the settings file's. The settings' auto is for the
// subcommands and leaves the session on its own; a typed auto is refused,
// since one method holds for the whole session. UsageError otherwise.
ConventionChoice SessionConventions(const ConventionArguments& typed, const requests::UserConfig& config);

// --fajr-angle and --isha-angle: with a named method any angle of 0.5-30
// degrees in place of the method's; with classic 10-20 degrees in the run's
// settings, the range the settings file keeps.
void TakeTypedAngles(const std::string& fajr, const std::string& isha, ConventionChoice& choice,
                     Settings& settings);

}  // namespace mwq::cli
