#include "requests/place_text.h"

#include <cstdint>
#include <optional>

#include "gazetteer/utf8.h"
#include "platform/cp437.h"
#include "records/ascii_case.h"
#include "records/town_codec.h"
#include "requests/shown_argument.h"
#include "requests/value_text.h"

namespace mwq::requests {

namespace {

// A name typed with a position, as the full-screen program stores names.
std::string PlaceName(const std::string& typed, std::string_view parameter) {
  const std::string name = UpperCaseText(TypedNameInCp437(typed));
  if (name.size() > static_cast<std::size_t>(kTownNameCapacity))
    throw BadParameter(std::string(parameter), std::string(parameter) + ": \"" + ShownArgument(typed) +
                                                   "\" is longer than 15 characters");
  return name;
}

}  // namespace

PlaceQuery PlaceQueryOf(const PlaceArguments& typed, bool showsTimes, Spelling spelling,
                        std::string_view placeParameter) {
  const auto name = [spelling](std::string_view n) { return ParameterName(spelling, n); };
  PlaceQuery query;
  query.zone = typed.tz;
  query.showsTimes = showsTimes;
  if (typed.lat.empty()) {
    query.name = typed.place;
    query.atlasName = UpperCaseText(TypedNameInCp437(typed.place));
    return query;
  }
  TypedPosition p;
  if (!typed.place.empty()) p.name = PlaceName(typed.place, placeParameter);
  p.latitude = ParseAngle(name("lat"), typed.lat, 'N', 'S', 90.0);
  p.longitude = ParseAngle(name("lon"), typed.lon, 'E', 'W', 180.0);
  if (!typed.ref.empty()) p.refLongitude = ParseAngle(name("ref"), typed.ref, 'E', 'W', 180.0);
  p.height = static_cast<std::int16_t>(
      typed.height.empty() ? 0 : ParseWholeNumber(name("height"), typed.height, 0, 9999));
  if (!typed.summer.empty()) p.summerTime = ParseYesNo(name("summer"), typed.summer);
  query.position = p;
  return query;
}

std::string TypedNameInCp437(std::string_view utf8) {
  std::string name;
  // An ill-formed byte reads as U+FFFD, which code page 437 lacks: '?'.
  for (std::size_t at = 0; at < utf8.size();) {
    const gazetteer::Utf8CodePoint c = gazetteer::DecodeUtf8(utf8, at);
    at += c.length;
    const std::optional<std::uint8_t> byte =
        c.value < 0x20 || c.value == 0x7F ? std::nullopt : UnicodeToCp437(static_cast<char32_t>(c.value));
    name += byte ? static_cast<char>(*byte) : '?';
  }
  return name;
}

}  // namespace mwq::requests
