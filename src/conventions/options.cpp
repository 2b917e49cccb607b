#include "conventions/options.h"

#include <array>
#include <cstdio>
#include <cstdlib>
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

using Rule = HighLatitudeRule;

constexpr std::array<std::pair<std::string_view, HighLatitude>, 6> kHighLatitudeNames = {{
    {"middle-of-night", {Rule::kMiddleOfNight}},
    {"seventh-of-night", {Rule::kSeventhOfNight}},
    {"twilight-angle", {Rule::kTwilightAngle}},
    {"none", {Rule::kNone}},
    {"nearest-day", {Rule::kNone, PolarRule::kNearestDay}},
    {"nearest-latitude", {Rule::kNone, PolarRule::kNearestLatitude}},
}};

namespace {

// One rule alone: a bound's name, or a polar rule's with its latitude.
Parsed<HighLatitude> ParseOneHighLatitude(std::string_view text) {
  const std::size_t equals = text.find('=');
  Parsed<HighLatitude> parsed = FindName("high-latitude rule", text.substr(0, equals), kHighLatitudeNames);
  if (!parsed.value || equals == std::string_view::npos) return parsed;
  const std::string value(text.substr(equals + 1));
  if (parsed.value->polar != PolarRule::kNearestLatitude)
    return Parsed<HighLatitude>::Fail("only nearest-latitude takes a value (\"" + std::string(text) + "\")");
  // strtod alone would take "inf", "0x30", signs and trailing text.
  const bool plain = !value.empty() && value.find_first_not_of("0123456789.") == std::string::npos;
  char* end = nullptr;
  const double latitude = plain ? std::strtod(value.c_str(), &end) : 0.0;
  if (!plain || end != value.c_str() + value.size() || !(latitude >= kMinNearestLatitude) ||
      !(latitude <= kMaxNearestLatitude)) {
    return Parsed<HighLatitude>::Fail("nearest-latitude=" + value +
                                      ": the latitude must be 30 to 60 degrees");
  }
  parsed.value->nearestLatitude = latitude;
  return parsed;
}

}  // namespace

Parsed<HighLatitude> ParseHighLatitude(std::string_view text) {
  const std::size_t plus = text.find('+');
  if (plus == std::string_view::npos) return ParseOneHighLatitude(text);
  // A bound for Fajr and Isha, then a polar rule for what still does not happen.
  const Parsed<HighLatitude> bound = ParseOneHighLatitude(text.substr(0, plus));
  if (!bound.value) return bound;
  const Parsed<HighLatitude> polar = ParseOneHighLatitude(text.substr(plus + 1));
  if (!polar.value) return polar;
  if (bound.value->polar != PolarRule::kNone || bound.value->rule == Rule::kNone ||
      polar.value->polar == PolarRule::kNone)
    return Parsed<HighLatitude>::Fail(
        "\"" + std::string(text) +
        "\": a bound (middle-of-night, seventh-of-night, twilight-angle) + a polar "
        "rule (nearest-day, nearest-latitude)");
  HighLatitude both = *polar.value;
  both.rule = bound.value->rule;
  return Parsed<HighLatitude>::Ok(both);
}

std::string HighLatitudeName(const HighLatitude& choice) {
  if (choice.polar != PolarRule::kNone && choice.rule != Rule::kNone)
    return HighLatitudeName({choice.rule}) + "+" +
           HighLatitudeName({Rule::kNone, choice.polar, choice.nearestLatitude});
  for (const auto& [name, value] : kHighLatitudeNames) {
    if (value.rule != choice.rule || value.polar != choice.polar) continue;
    std::string out(name);
    if (choice.polar == PolarRule::kNearestLatitude && choice.nearestLatitude != kDefaultNearestLatitude) {
      char degrees[32];
      std::snprintf(degrees, sizeof degrees, "=%g", choice.nearestLatitude);
      out += degrees;
    }
    return out;
  }
  return "none";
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
