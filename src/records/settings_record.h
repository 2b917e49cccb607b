#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/settings.h"

namespace mwq {

constexpr int kSettingsRecordSize = 120;
using SettingsRecord = std::array<std::uint8_t, kSettingsRecordSize>;

// The one record of DEFAULT3.MWQ. The default year travels beside the
// settings because it is the current date's year.
SettingsRecord EncodeSettingsRecord(const Settings& settings, std::int16_t defaultYear);
void DecodeSettingsRecord(const SettingsRecord& record, Settings& settings, std::int16_t& defaultYear);

// Puts the built-in value in every field outside its range (angles 10..20,
// choices 1..3, months 1..12, a summer-time day name other than Day and the
// seven weekdays, an occurrence other than 0 (the last) to 4, a date outside
// its month, a monitor letter other than C or B) and returns the names of
// the fields it replaced; none for sound settings.
std::vector<std::string> RepairSettings(Settings& settings);

}  // namespace mwq
