/*
 * Turns the raw bytes of the defaults file into working settings and a state telling how good they
 * are. A missing, unreadable or short file returns before anything is decoded, so the result keeps
 * the built-in values it was constructed with.
 */
#include "runs/settings_read.h"

#include <algorithm>

#include "records/settings_record.h"

namespace mwq {

SettingsRead ReadSettings(const FileContents& file) {
  SettingsRead read;
  read.size = file.bytes.size();
  switch (file.found) {
    case FileContents::Found::kMissing:
      read.state = SettingsRead::State::kMissing;
      return read;
    case FileContents::Found::kUnreadable:
      read.state = SettingsRead::State::kUnreadable;
      return read;
    case FileContents::Found::kPresent:
      break;
  }
  if (file.bytes.size() < kSettingsRecordSize) {
    read.state = SettingsRead::State::kShort;
    return read;
  }
  SettingsRecord record;
  // The size check above makes this copy fit; bytes beyond the record are ignored, so a longer
  // file still decodes.
  std::copy_n(file.bytes.begin(), kSettingsRecordSize, record.begin());
  DecodeSettingsRecord(record, read.settings, read.year);
  read.repaired = RepairSettings(read.settings);
  read.state = read.repaired.empty() ? SettingsRead::State::kSound : SettingsRead::State::kOutOfRange;
  return read;
}

std::string ShortSettingsText(std::size_t size) {
  return "it holds " + std::to_string(size) + " of its " + std::to_string(kSettingsRecordSize) + " bytes";
}

std::string FieldList(const std::vector<std::string>& fields) {
  std::string list;
  for (const std::string& field : fields) list += (list.empty() ? "" : ", ") + field;
  return list;
}

}  // namespace mwq
