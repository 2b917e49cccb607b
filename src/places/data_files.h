#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runs/file_contents.h"
#include "runs/qibla_run.h"

namespace mwq {

// The read-only data files, found by DataFilePath (the model's name stands
// with its reader in runs/qibla_run.h).
inline constexpr const char* kCoastlineFileName = "worldmap.mwq";
// The coastlines' binary form, made by the build from the shipped text.
inline constexpr const char* kCoastBinaryFileName = "worldmap.mwc";
inline constexpr const char* kGazetteerFileName = "gazetteer.mwg";

// Where a read-only data file (magmodel.dat, worldmap.mwq) is read from: the
// working folder when it has the file, else the installed copy in
// shareFolder when that has it, else the working folder's path, so that the
// caller reports the file missing where the user keeps it.
std::filesystem::path DataFilePath(const std::filesystem::path& folder, std::string_view name,
                                   const std::filesystem::path& shareFolder);

// The installed data folder, share/mawqitar beside the bin/ folder of the
// running program, wherever the package or `cmake --install` put it; empty
// when the program's own path cannot be found.
std::filesystem::path InstalledDataFolder();

// The folder of the message catalogs (<folder>/<lang>/LC_MESSAGES/mawqitar.mo):
// `overriding` when set (MAWQITAR_LOCALEDIR), else the build tree's locale
// folder beside the program, else the installed share/locale beside its bin/;
// empty when the program's own path cannot be found.
std::filesystem::path ProgramLocaleFolder(const char* overriding);

// Whether a link that points nowhere counts as a missing file (one the
// program may create) or as a file that cannot be read (left alone).
enum class DanglingLink { kMissing, kUnreadable };

// The whole file at the path, or why there is none.
FileContents ReadFileContents(const std::filesystem::path& path, DanglingLink dangling);

// Whether the path names one of the program's own data files (the atlas, the
// defaults, the model, the coastlines, the gazetteer) in the working folder
// or the installed one, by name or as the same file: no output may replace
// one of those.
bool IsProgramDataFile(const std::filesystem::path& candidate, const std::filesystem::path& folder,
                       const std::filesystem::path& shareFolder);

// The Qibla report's values for the place and date, the magnetic model read
// from the working folder or the installed one (none: the declination is
// left out, as RunQibla says).
QiblaRun QiblaOfFolder(const Place& place, const Date& date, const std::filesystem::path& folder,
                       const QiblaResult& previous);

// The magnetic model file's text for RunQibla, or nothing when it is missing,
// no regular file (a FIFO or a device is refused at once, never waited on) or
// larger than any model.
std::optional<std::string> ReadModelFile(const std::filesystem::path& path);

}  // namespace mwq
