#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "requests/place_text.h"
#include "requests/shown_argument.h"

namespace mwq::cli {

using requests::kShownArgumentBytes;
using requests::ShownArgument;

// A whole message made safe the same way: every word cut as an argument is,
// control bytes other than the line ends as ?.
std::string ShownMessage(std::string_view message);

using requests::TypedNameInCp437;

}  // namespace mwq::cli
