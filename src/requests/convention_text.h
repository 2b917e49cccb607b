#pragma once

#include <string>

#include "records/settings.h"
#include "requests/bad_parameter.h"
#include "runs/method_run.h"

namespace mwq::requests {

// The convention parameters as typed; empty where not given.
struct ConventionArguments {
  std::string method, asr, highLatitude, adjust, imsak;
};

bool AnyConventionGiven(const ConventionArguments& typed);

// What was typed, checked; BadParameter naming the parameter as `spelling`
// writes it otherwise.
ConventionChoice ParseConventionArguments(const ConventionArguments& typed, Spelling spelling);

// The Fajr and Isha angles: with a named method any angle of 0.5-30 degrees
// in place of the method's; with classic 10-20 degrees in the run's
// settings, the range the settings file keeps.
void TakeTypedAngles(const std::string& fajr, const std::string& isha, ConventionChoice& choice,
                     Settings& settings, Spelling spelling);

}  // namespace mwq::requests
