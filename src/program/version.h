#pragma once

#include <string_view>

namespace mwq {

// Shown in the main menu's frame and at the foot of every copy.
inline constexpr std::string_view kVersionText = "Version 2.9";

}  // namespace mwq
