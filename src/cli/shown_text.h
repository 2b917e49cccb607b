#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mwq::cli {

// The longest piece of an argument a message repeats.
inline constexpr std::size_t kShownArgumentBytes = 120;

// An argument as a message repeats it: control bytes as ?, and cut after
// kShownArgumentBytes (at a character's start) with "..." where longer, so a
// stray byte or a pasted file cannot play on the user's terminal or flood it.
std::string ShownArgument(std::string_view text);

// A whole message made safe the same way: every word cut as an argument is,
// control bytes other than the line ends as ?.
std::string ShownMessage(std::string_view message);

// A name typed in UTF-8 as the program's records hold names: code page 437,
// a character it lacks (or a control character, or a byte that is no UTF-8)
// as ?.
std::string TypedNameInCp437(std::string_view utf8);

}  // namespace mwq::cli
