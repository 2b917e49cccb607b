#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/settings.h"
#include "runs/file_contents.h"

namespace mwq {

inline constexpr const char* kSettingsFileName = "DEFAULT3.MWQ";

// What the defaults file gave: the settings to work with and, when the file
// could not be used as it is, why.
struct SettingsRead {
  enum class State { kSound, kMissing, kUnreadable, kShort, kOutOfRange };
  State state = State::kMissing;
  Settings settings;                        // the file's, else the built-in ones
  std::int16_t year = kBuiltInDefaultYear;  // the current year the file holds, else the built-in one
  std::size_t size = 0;                     // bytes the file held
  std::vector<std::string> repaired;        // fields out of range, given their built-in values
};

// Decodes the record. A short file gives the built-in settings; fields out
// of range are replaced by their built-in values and named in `repaired`.
SettingsRead ReadSettings(const FileContents& file);

// "it holds 12 of its 120 bytes": why a short file cannot be used.
std::string ShortSettingsText(std::size_t size);

// The repaired fields as one list: "fajr angle, asr choice".
std::string FieldList(const std::vector<std::string>& fields);

}  // namespace mwq
