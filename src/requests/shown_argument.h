#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mwq::requests {

// The longest piece of an argument a message repeats.
inline constexpr std::size_t kShownArgumentBytes = 120;

// An argument as a message repeats it: control bytes as ?, and cut after
// kShownArgumentBytes (at a character's start) with "..." where longer, so a
// stray byte or a pasted file cannot play on the user's terminal or flood it.
std::string ShownArgument(std::string_view text);

}  // namespace mwq::requests
