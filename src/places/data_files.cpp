#include "places/data_files.h"

#include <sstream>
#include <system_error>

#include "platform/file_io.h"
#include "runs/atlas_table.h"
#include "runs/qibla_run.h"
#include "runs/settings_read.h"

// The install rules pass the data folder relative to the binary's folder.
#ifndef MAWQITAR_SHARE_FROM_BINARY
#define MAWQITAR_SHARE_FROM_BINARY "../share/mawqitar"
#endif
#ifndef MAWQITAR_LOCALE_FROM_BINARY
#define MAWQITAR_LOCALE_FROM_BINARY "../share/locale"
#endif

namespace mwq {

namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::filesystem::path DataFilePath(const std::filesystem::path& folder, std::string_view name,
                                   const std::filesystem::path& shareFolder) {
  const std::filesystem::path local = folder / name;
  if (IsFile(local) || shareFolder.empty()) return local;
  const std::filesystem::path installed = shareFolder / name;
  return IsFile(installed) ? installed : local;
}

std::filesystem::path InstalledDataFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return (self.parent_path() / MAWQITAR_SHARE_FROM_BINARY).lexically_normal();
}

std::filesystem::path ProgramLocaleFolder(const char* overriding) {
  if (overriding && *overriding) return overriding;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  // The build tree keeps its catalogs beside the program.
  const std::filesystem::path beside = self.parent_path() / "locale";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  return (self.parent_path() / MAWQITAR_LOCALE_FROM_BINARY).lexically_normal();
}

FileContents ReadFileContents(const std::filesystem::path& path, DanglingLink dangling) {
  std::error_code ec;
  const bool missing =
      dangling == DanglingLink::kMissing
          ? !std::filesystem::exists(path, ec) && !ec
          : std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
  if (missing) return {FileContents::Found::kMissing, {}};
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return {FileContents::Found::kUnreadable, {}};
  return {FileContents::Found::kPresent, std::move(*bytes)};
}

namespace {

constexpr const char* kDataFileNames[] = {kAtlasFileName,     kSettingsFileName,    kModelFileName,
                                          kCoastlineFileName, kCoastBinaryFileName, kGazetteerFileName};

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  // One that is not there yet is the same when the names lead to one place.
  // Absolute first: a relative name none of whose parts exists stays relative.
  const std::filesystem::path ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec), ec);
  if (ec) return false;
  const std::filesystem::path cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec), ec);
  return !ec && ca == cb;
}

}  // namespace

bool IsProgramDataFile(const std::filesystem::path& candidate, const std::filesystem::path& folder,
                       const std::filesystem::path& shareFolder) {
  for (const std::filesystem::path& where : {folder, shareFolder}) {
    if (where.empty()) continue;
    for (const char* name : kDataFileNames) {
      if (SameFile(candidate, where / name)) return true;
    }
  }
  return false;
}

QiblaRun QiblaOfFolder(const Place& place, const Date& date, const std::filesystem::path& folder,
                       const QiblaResult& previous) {
  const std::optional<std::string> bytes =
      ReadModelFile(DataFilePath(folder, kModelFileName, InstalledDataFolder()));
  std::istringstream model(bytes.value_or(""));
  return RunQibla(place, date, bytes ? &model : nullptr, previous);
}

std::optional<std::string> ReadModelFile(const std::filesystem::path& path) {
  return ReadWholeFile(path, kModelFileMaxBytes);
}

}  // namespace mwq
