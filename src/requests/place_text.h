#pragma once

#include <string>
#include <string_view>

#include "places/resolve_place.h"
#include "requests/bad_parameter.h"

namespace mwq::requests {

// The place parameters as typed; empty where not given.
struct PlaceArguments {
  std::string place;  // a town's name; with a position, the name shown
  std::string lat, lon, ref, height, summer, tz;
};

// The query of the places layer they make: a town by name, or a position
// (ref, height and summer only with one). BadParameter naming the parameter
// (`placeParameter` for the name) for a bad text.
PlaceQuery PlaceQueryOf(const PlaceArguments& typed, bool showsTimes, Spelling spelling,
                        std::string_view placeParameter);

// A name typed in UTF-8 as the program's records hold names: code page 437,
// a character it lacks (or a control character, or a byte that is no UTF-8)
// as ?.
std::string TypedNameInCp437(std::string_view utf8);

}  // namespace mwq::requests
