#pragma once

#include <array>
#include <cstdint>

#include "records/settings.h"

namespace mwq {

constexpr int kSettingsRecordSize = 120;
using SettingsRecord = std::array<std::uint8_t, kSettingsRecordSize>;

// The one record of DEFAULT3.MWQ. The default year travels beside the
// settings because it is the current date's year.
SettingsRecord EncodeSettingsRecord(const Settings& settings, std::int16_t defaultYear);
void DecodeSettingsRecord(const SettingsRecord& record, Settings& settings, std::int16_t& defaultYear);

}  // namespace mwq
