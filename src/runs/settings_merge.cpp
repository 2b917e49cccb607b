#include "runs/settings_merge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "records/settings_record.h"

namespace mwq {

namespace {

// The fields of DEFAULT3.MWQ: offset, size and whether it is a short string,
// of which only the length byte and that many characters count.
struct Field {
  std::size_t offset, size;
  bool shortString;
};

constexpr Field kFields[] = {
    {0, 16, true},    // default city
    {16, 2, false},   // default year
    {18, 1, false},   // asr choice
    {19, 1, false},   // the angle byte, always 18
    {20, 1, false},   // summer start month
    {21, 1, false},   // summer end month
    {22, 1, false},   // summer start occurrence
    {23, 1, false},   // summer end occurrence
    {24, 10, true},   // summer start day
    {34, 10, true},   // summer end day
    {44, 1, false},   // isha choice
    {45, 1, false},   // fajr choice
    {46, 1, false},   // monitor type
    {47, 61, true},   // custom line
    {108, 6, false},  // fajr angle
    {114, 6, false},  // isha angle
};

std::string Significant(const std::string& record, const Field& f) {
  if (record.size() < f.offset + f.size) return {};
  if (!f.shortString) return record.substr(f.offset, f.size);
  const std::size_t length = static_cast<std::uint8_t>(record[f.offset]);
  return record.substr(f.offset, 1 + std::min(length, f.size - 1));
}

}  // namespace

std::string MergeSettingsEdit(const std::string& base, const std::string& mine, const std::string& disk) {
  // A record that is no record holds nothing worth keeping.
  if (disk.size() < static_cast<std::size_t>(kSettingsRecordSize) ||
      mine.size() != static_cast<std::size_t>(kSettingsRecordSize))
    return mine;
  std::string merged = disk.substr(0, kSettingsRecordSize);
  for (const Field& f : kFields) {
    if (Significant(mine, f) != Significant(base, f))
      merged.replace(f.offset, f.size, mine, f.offset, f.size);
  }
  return merged;
}

}  // namespace mwq
