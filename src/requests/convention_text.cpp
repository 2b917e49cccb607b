#include "requests/convention_text.h"

#include "conventions/adjustments.h"
#include "requests/value_text.h"

namespace mwq::requests {

namespace {

// The classic calculation's own range, which the settings file keeps too.
constexpr double kClassicMinAngle = 10.0;
constexpr double kClassicMaxAngle = 20.0;

template <class T>
T Checked(const std::string& parameter, const conventions::Parsed<T>& parsed) {
  if (!parsed.value) throw BadParameter(parameter, parameter + ": " + parsed.error);
  return *parsed.value;
}

}  // namespace

bool AnyConventionGiven(const ConventionArguments& t) {
  return !t.method.empty() || !t.asr.empty() || !t.highLatitude.empty() || !t.adjust.empty() ||
         !t.imsak.empty();
}

ConventionChoice ParseConventionArguments(const ConventionArguments& typed, Spelling spelling) {
  const auto name = [spelling](std::string_view n) { return ParameterName(spelling, n); };
  ConventionChoice choice;
  // "auto": the country's method, once the place is known; a named one till then.
  choice.automatic = typed.method == "auto";
  if (!typed.method.empty())
    choice.method = Checked(name("method"), conventions::FindMethod(choice.automatic ? "mwl" : typed.method));
  if (!typed.asr.empty()) choice.asr = Checked(name("asr"), conventions::ParseAsrSchool(typed.asr));
  if (!typed.highLatitude.empty()) {
    const std::string parameter = name("high_latitude");
    if (!IsComputedMethod(choice))
      throw BadParameter(parameter, parameter + ": it applies to a named " + name("method") +
                                        "; classic has its own 1/7-night times");
    const auto rule = Checked(parameter, conventions::ParseHighLatitude(typed.highLatitude));
    choice.highLatitude = rule.rule;
    choice.polar = rule.polar;
    choice.nearestLatitude = rule.nearestLatitude;
  } else if (choice.automatic) {
    // Asked for a place's own times without naming a rule: the night's bound
    // as for any method, and the polar days' times from the nearest day.
    const auto rule = conventions::ParseHighLatitude("middle-of-night+nearest-day");
    choice.highLatitude = rule.value->rule;
    choice.polar = rule.value->polar;
  }
  if (!typed.imsak.empty()) {
    const std::string parameter = name("imsak");
    if (!IsComputedMethod(choice))
      throw BadParameter(parameter, parameter + ": it applies to a named " + name("method"));
    choice.imsakMinutes = ParseWholeNumber(parameter, typed.imsak, 0, conventions::kMaxImsakMinutes);
  }
  choice.adjustments = Checked(name("adjust"), conventions::ParseAdjustments(typed.adjust));
  return choice;
}

void TakeTypedAngles(const std::string& fajr, const std::string& isha, ConventionChoice& choice,
                     Settings& settings, Spelling spelling) {
  const std::string fajrName = ParameterName(spelling, "fajr_angle");
  const std::string ishaName = ParameterName(spelling, "isha_angle");
  if (IsComputedMethod(choice)) {
    if (!fajr.empty())
      choice.fajrAngle =
          ParseDecimal(fajrName, fajr, conventions::kMinExplicitAngle, conventions::kMaxExplicitAngle);
    if (!isha.empty())
      choice.ishaAngle =
          ParseDecimal(ishaName, isha, conventions::kMinExplicitAngle, conventions::kMaxExplicitAngle);
    return;
  }
  if (!fajr.empty()) settings.fajrAngle = ParseDecimal(fajrName, fajr, kClassicMinAngle, kClassicMaxAngle);
  if (!isha.empty()) settings.ishaAngle = ParseDecimal(ishaName, isha, kClassicMinAngle, kClassicMaxAngle);
}

}  // namespace mwq::requests
