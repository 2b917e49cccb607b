#include "atlas/atlas_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "program/program.h"
#include "records/town_codec.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kCreatePauseMs = 2000;
constexpr int kWriteFailurePauseMs = 3000;
constexpr int kHaltPauseMs = 4000;
constexpr int kNoticePauseMs = 3000;  // long enough to read one line
constexpr int kWarningBoxWidth = 46;

// The town of a freshly created atlas: 51 deg 32 min N, 0 deg, 110 m.
Town GreenwichTown() {
  Town t;
  SetTownName(t, "GREENWICH");
  SetTownCountry(t, "ENGLAND");
  SetTownSummerTime(t, 1);
  SetTownLatitude(t, 51.0 + 32.0 / 60.0);
  SetTownLongitude(t, 0.0);
  SetTownRefLongitude(t, 0.0);
  SetTownHeight(t, 110);
  return t;
}

bool IsMissing(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
}

// Slots 0..AtlasCount as the file holds them.
bool WriteAtlasFile(Program& p) {
  const int count = std::clamp<int>(p.AtlasCount, 0, kAtlasCapacity);
  SetHeaderCount(p.Atlas[0], static_cast<std::int16_t>(count));
  std::string image;
  image.reserve(static_cast<std::size_t>(count + 1) * kTownRecordSize);
  for (int slot = 0; slot <= count; ++slot) {
    image.append(reinterpret_cast<const char*>(p.Atlas[slot].bytes.data()), kTownRecordSize);
  }
  return WriteFileAtomically(p.FilePath(kAtlasFileName), image);
}

// Fills the table from a file image. A sound file has at least its count of
// whole records after the header; from any other file the whole records
// present are taken, up to the capacity. Returns false for a damaged file.
bool ReadAtlasImage(Program& p, const std::string& image) {
  const int records = static_cast<int>(image.size() / kTownRecordSize);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
  if (records == 0) {
    p.Atlas[0] = Town{};
    p.AtlasCount = 0;
    return false;
  }
  std::copy_n(bytes, kTownRecordSize, p.Atlas[0].bytes.begin());
  const int count = HeaderCount(p.Atlas[0]);
  const int present = records - 1;
  const bool sound = count >= 0 && count <= kAtlasCapacity && count <= present;
  const int towns = sound ? count : std::min(present, kAtlasCapacity);
  for (int slot = 1; slot <= towns; ++slot) {
    std::copy_n(bytes + static_cast<std::size_t>(slot) * kTownRecordSize, kTownRecordSize,
                p.Atlas[slot].bytes.begin());
  }
  p.AtlasCount = static_cast<std::int16_t>(towns);
  return sound;
}

void Notice(Program& p, const std::string& line) {
  p.screen.WriteLn(line);
  p.delay.Pause(kNoticePauseMs);
}

// Changes whenever the file is replaced or written.
std::string FileIdentity(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) +
         ":" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

void ReportDamagedFile(Program& p) {
  const std::string identity = FileIdentity(p.FilePath(kAtlasFileName));
  if (!identity.empty() && identity == p.atlasDamageNoticed) return;
  p.atlasDamageNoticed = identity;
  const std::string towns =
      p.AtlasCount == 1 ? "1 town was read" : std::to_string(p.AtlasCount) + " towns were read";
  Notice(p, std::string("The atlas file ") + kAtlasFileName + " is damaged; " + towns + " from it.");
}

// The one fatal path of the program: no atlas can exist.
void Halt(Program& p) {
  p.screen.ClrScr();
  DrawWarningBox(p, kWarningBoxWidth, 20, "WARNING !", 6, "Unable to write data to disk, HALTING");
  p.delay.Pause(kHaltPauseMs);
  p.screen.ClrScr();
  if (p.exitProgram) p.exitProgram(1);  // a failure, whatever started us must know
}

void CreateAtlasFile(Program& p) {
  TextScreen& s = p.screen;
  s.Write("File called ");
  s.Write(kAtlasFileName);
  s.WriteLn(" not present in same directory...");
  s.Write("Creating a new file....");
  p.delay.Pause(kCreatePauseMs);
  p.Atlas[0] = Town{};
  p.Atlas[1] = GreenwichTown();
  p.AtlasCount = 1;
  if (!WriteAtlasFile(p)) {
    Halt(p);
    return;
  }
  s.Write("New ");
  s.Write(kAtlasFileName);
  s.WriteLn(" has been created");
  p.delay.Pause(kCreatePauseMs);
  s.ClrScr();
}

}  // namespace

void LoadAtlas(Program& p) {
  switch (ReadAtlasWithoutCreating(p)) {
    case AtlasFileState::kMissing:
      CreateAtlasFile(p);
      return;
    case AtlasFileState::kUnreadable:
      // Never create over a file we merely cannot read: it may hold the user's towns.
      Notice(p, std::string("The atlas file ") + kAtlasFileName +
                    " cannot be read; the atlas is empty for now.");
      return;
    case AtlasFileState::kDamaged:
      ReportDamagedFile(p);
      return;
    case AtlasFileState::kSound:
      return;
  }
}

AtlasFileState ReadAtlasWithoutCreating(Program& p) {
  const std::filesystem::path path = p.FilePath(kAtlasFileName);
  if (IsMissing(path)) {
    p.Atlas[0] = Town{};
    p.Atlas[1] = GreenwichTown();
    p.AtlasCount = 1;
    return AtlasFileState::kMissing;
  }
  const std::optional<std::string> image = ReadWholeFile(path);
  if (!image) {
    p.AtlasCount = 0;
    return AtlasFileState::kUnreadable;
  }
  return ReadAtlasImage(p, *image) ? AtlasFileState::kSound : AtlasFileState::kDamaged;
}

bool SaveAtlas(Program& p) {
  const std::filesystem::path path = p.FilePath(kAtlasFileName);
  // Replacing a file that cannot be read would lose the towns in it.
  const bool replaceable = IsMissing(path) || ReadWholeFile(path).has_value();
  if (replaceable && WriteAtlasFile(p)) return true;
  DrawWarningBox(p, kWarningBoxWidth, 20, "WARNING !", 12, "Unable to write data to disk");
  p.delay.Pause(kWriteFailurePauseMs);
  p.screen.TextBackground(colour::kBlue);
  return false;
}

}  // namespace mwq
