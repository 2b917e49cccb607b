#pragma once

#include <string_view>

namespace mwq {

// The one version, CMake's project(VERSION): the build defines it.
inline constexpr std::string_view kVersionNumber = MAWQITAR_VERSION;  // "2.9"

// Shown in the main menu's frame and at the foot of every copy.
inline constexpr std::string_view kVersionText = "Version " MAWQITAR_VERSION;

}  // namespace mwq
