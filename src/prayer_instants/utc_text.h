#pragma once

#include <chrono>
#include <string>

namespace mwq {

// "2026-02-18T11:15:00Z": an instant in ISO 8601, UTC.
std::string UtcText(std::chrono::sys_seconds instant);

}  // namespace mwq
