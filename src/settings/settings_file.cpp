/*
 * Moves the user's defaults between the settings file and the working values in Program.
 * LoadSettings runs first and either takes over the file's record, creates a new file, or falls
 * back to the built-in values. The raw record last read or written stays in settingsLoaded, and
 * SaveSettings compares the file with it to notice a change made by another program. An empty
 * settingsLoaded means there is nothing to compare with, so a save then replaces the file without
 * merging.
 */
#include "settings/settings_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/folder_lock.h"
#include "program/data_files.h"
#include "program/program.h"
#include "records/settings_record.h"
#include "runs/settings_merge.h"
#include "runs/settings_read.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kMissingPause = 2000;  // ms
constexpr int kResultPause = 3000;   // ms

// The record also holds the default year, which lives in CurrentDate and not in Settings, so both
// must be up to date before this is called.
std::string RecordBytes(const Program& p) {
  const SettingsRecord r = EncodeSettingsRecord(p.Settings, p.CurrentDate.year);
  return std::string(r.begin(), r.end());
}

void ShowWriteFailure(Program& p) { DrawWarningBox(p, 46, 20, "WARNING !", 12, "Unable to write to disk"); }

void UseBuiltInDefaults(Program& p) {
  p.Settings = Settings{};
  // The current place follows the default city, so both are reset together.
  p.Place.name = p.Settings.defaultCity;
}

// A file that is there but cannot be used is left exactly as it is, so that
// nothing of the user's is lost; the program goes on with the built-in values.
void ReportUnusableFile(Program& p, const std::string& why) {
  TextScreen& s = p.screen;
  s.ClrScr();
  s.Write("The file called ");
  s.Write(kSettingsFileName);
  s.WriteLn(" " + why);
  s.WriteLn("It has been left as it is; the built-in defaults are used until they are saved.");
  UseBuiltInDefaults(p);
  p.delay.Pause(kResultPause);
}

// Fields out of range are replaced in memory only: the file is the user's and
// changes when the defaults are saved.
void ReportRepairedFields(Program& p, const std::vector<std::string>& fields) {
  if (fields.empty()) return;
  const std::string list = FieldList(fields);
  TextScreen& s = p.screen;
  s.ClrScr();
  s.Write("The file called ");
  s.Write(kSettingsFileName);
  s.WriteLn(" holds values out of range:");
  s.WriteLn(list + ".");
  s.WriteLn("The built-in values are used for them until the defaults are saved.");
  p.delay.Pause(kResultPause);
}

void CreateSettingsFile(Program& p) {
  TextScreen& s = p.screen;
  s.ClrScr();
  s.Write("The file called ");
  s.Write(kSettingsFileName);
  s.WriteLn(" is not present in the same directory...");
  p.delay.Pause(kMissingPause);
  s.WriteLn("Creating a new file...");
  UseBuiltInDefaults(p);
  // A thisYear of 0 leaves the year that LoadSettings has already set, kBuiltInDefaultYear. This
  // must come before RecordBytes, which writes the year into the new file.
  if (p.thisYear != 0) p.CurrentDate.year = p.thisYear;
  p.settingsLoaded.clear();
  if (WriteFileAtomically(p.FilePath(kSettingsFileName), RecordBytes(p))) {
    // Set only once the write has succeeded; after a failure it stays empty, and a later save does
    // not try to merge.
    p.settingsLoaded = RecordBytes(p);
    s.Write("New ");
    s.Write(kSettingsFileName);
    s.WriteLn(" has been created");
  } else {
    s.ClrScr();
    ShowWriteFailure(p);
    s.TextBackground(colour::kBlue);
  }
  p.delay.Pause(kResultPause);
}

}  // namespace

void LoadSettings(Program& p) {
  p.screen.TextBackground(colour::kBlue);
  p.screen.TextColor(colour::kWhite);
  // The date is set before the file is read, because the paths that return early below do not all
  // set a year themselves.
  p.CurrentDate.day = 1;
  p.CurrentDate.month = 1;
  p.CurrentDate.year = kBuiltInDefaultYear;
  p.LastMainChoice = 2;

  const FileContents file = ReadFileContents(p.FilePath(kSettingsFileName), DanglingLink::kMissing);
  const SettingsRead read = ReadSettings(file);
  // Cleared before the switch, so that an unreadable or short file leaves no record behind for
  // SaveSettings to merge with.
  p.settingsLoaded.clear();
  switch (read.state) {
    case SettingsRead::State::kMissing:
      CreateSettingsFile(p);
      return;
    case SettingsRead::State::kUnreadable:
      ReportUnusableFile(p, "cannot be read.");
      return;
    case SettingsRead::State::kShort:
      ReportUnusableFile(p, "is damaged: " + ShortSettingsText(read.size) + ".");
      return;
    case SettingsRead::State::kSound:
    case SettingsRead::State::kOutOfRange:
      break;
  }
  p.Settings = read.settings;
  p.CurrentDate.year = read.year;
  p.Place.name = p.Settings.defaultCity;
  // These are the file's own bytes, not the settings encoded again: with repaired fields the two
  // could differ, and SaveSettings would take that for another program's change.
  p.settingsLoaded = file.bytes.substr(0, kSettingsRecordSize);
  ReportRepairedFields(p, read.repaired);
}

bool SaveSettings(Program& p) {
  const std::filesystem::path path = p.FilePath(kSettingsFileName);
  // Another program saving in this folder waits, and its fields are kept.
  const FolderLock lock(p.folder);
  std::string record = RecordBytes(p);
  // Read while the lock is held, which lasts until the function returns, so the comparison, the
  // merge and the write belong together.
  const FileContents now = ReadFileContents(path, DanglingLink::kMissing);
  const bool changedMeanwhile = now.found == FileContents::Found::kPresent && !p.settingsLoaded.empty() &&
                                now.bytes.substr(0, kSettingsRecordSize) != p.settingsLoaded;
  // The merge gets the record both sides started from, this program's record and the file's
  // present bytes.
  if (changedMeanwhile) record = MergeSettingsEdit(p.settingsLoaded, record, now.bytes);
  if (WriteFileAtomically(path, record)) {
    // Updated only after a successful write, so a failed save keeps the old record and the next
    // attempt compares against it again.
    p.settingsLoaded = record;
    if (changedMeanwhile) {
      // The working values are what the file now holds.
      const SettingsRead merged = ReadSettings(FileContents{FileContents::Found::kPresent, record});
      p.Settings = merged.settings;
      p.CurrentDate.year = merged.year;
    }
    return true;
  }
  ShowWriteFailure(p);
  p.delay.Pause(kResultPause);
  p.screen.TextBackground(colour::kBlue);
  return false;
}

}  // namespace mwq
