#include "conventions/options.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace mwq::conventions {
namespace {

template <class T, std::size_t N>
Parsed<T> FindName(std::string_view what, std::string_view name,
                   const std::array<std::pair<std::string_view, T>, N>& table) {
  std::string names;
  for (const auto& [text, value] : table) {
    if (text == name) return Parsed<T>::Ok(value);
    names += names.empty() ? "" : ", ";
    names += text;
  }
  return Parsed<T>::Fail("unknown " + std::string(what) + " \"" + std::string(name) + "\" (" + names + ")");
}

}  // namespace

Parsed<AsrSchool> ParseAsrSchool(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, AsrSchool>, 2> kNames = {{
      {"standard", AsrSchool::kStandard},
      {"hanafi", AsrSchool::kHanafi},
  }};
  return FindName("Asr school", name, kNames);
}

Parsed<HighLatitudeRule> ParseHighLatitudeRule(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, HighLatitudeRule>, 4> kNames = {{
      {"middle-of-night", HighLatitudeRule::kMiddleOfNight},
      {"seventh-of-night", HighLatitudeRule::kSeventhOfNight},
      {"twilight-angle", HighLatitudeRule::kTwilightAngle},
      {"none", HighLatitudeRule::kNone},
  }};
  return FindName("high-latitude rule", name, kNames);
}

Parsed<double> CheckedAngle(std::string_view which, double degrees) {
  // Written so that NaN fails too.
  if (!(degrees >= kMinExplicitAngle && degrees <= kMaxExplicitAngle)) {
    char typed[32];
    std::snprintf(typed, sizeof typed, "%g", degrees);
    return Parsed<double>::Fail(std::string(which) + " angle " + typed + " is outside 0.5 to 30 degrees");
  }
  return Parsed<double>::Ok(degrees);
}

}  // namespace mwq::conventions
