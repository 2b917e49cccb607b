#include "atlas/atlas_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "platform/folder_lock.h"
#include "program/data_files.h"
#include "program/program.h"
#include "records/town_codec.h"
#include "runs/atlas_merge.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

constexpr int kCreatePauseMs = 2000;
constexpr int kWriteFailurePauseMs = 3000;
constexpr int kHaltPauseMs = 4000;
constexpr int kNoticePauseMs = 3000;  // long enough to read one line
constexpr int kWarningBoxWidth = 46;

// Slots 0..AtlasCount as the file holds them.
bool WriteAtlasFile(Program& p) {
  p.atlasLoaded = AtlasImage(p);
  return WriteFileAtomically(p.FilePath(kAtlasFileName), p.atlasLoaded);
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
  const AtlasFileState state = ReadAtlasWithoutCreating(p, p.folder);
  p.atlasLoaded = AtlasImage(p);
  switch (state) {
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

void ClearAtlasNotice(TextScreen& screen, CursorPosition from) {
  TextScreen& s = screen;
  for (int row = from.y; row < s.WhereY(); ++row) {
    s.GotoXY(row == from.y ? from.x : 1, row);
    s.ClrEol();
  }
  s.GotoXY(from);
}

AtlasFileState ReadAtlasWithoutCreating(AtlasTable& table, const std::filesystem::path& folder) {
  return ReadAtlas(ReadFileContents(folder / kAtlasFileName, DanglingLink::kUnreadable), table);
}

namespace {

// The table takes the image just written or found.
void TakeImage(Program& p, const std::string& image) {
  (void)ReadAtlas(FileContents{FileContents::Found::kPresent, image}, p);
  p.atlasLoaded = AtlasImage(p);
}

// The edit and another program's save touched the same town: the file keeps
// the other's, and the table shows the file.
void ReportEditConflict(Program& p, const std::string& diskImage) {
  TakeImage(p, diskImage);
  DrawWarningBox(p, kWarningBoxWidth, 20, "WARNING !", 5, "DATA.MWQ changed meanwhile: not saved");
  p.delay.Pause(kWriteFailurePauseMs);
  p.screen.TextBackground(colour::kBlue);
}

}  // namespace

bool SaveAtlas(Program& p) {
  const std::filesystem::path path = p.FilePath(kAtlasFileName);
  // Another program saving in this folder waits, and is seen in the file.
  const FolderLock lock(p.folder);
  const FileContents now = ReadFileContents(path, DanglingLink::kUnreadable);
  std::string image = AtlasImage(p);
  if (now.found == FileContents::Found::kPresent && !p.atlasLoaded.empty()) {
    auto disk = std::make_unique<AtlasTable>();
    (void)ReadAtlas(now, *disk);
    const std::string diskImage = AtlasImage(*disk);
    if (diskImage != p.atlasLoaded) {
      const std::optional<std::string> merged = MergeAtlasEdit(p.atlasLoaded, image, diskImage);
      if (!merged) {
        ReportEditConflict(p, diskImage);
        return false;
      }
      image = *merged;
    }
  }
  // Replacing a file that cannot be read would lose the towns in it.
  if (now.found != FileContents::Found::kUnreadable && WriteFileAtomically(path, image)) {
    TakeImage(p, image);
    return true;
  }
  DrawWarningBox(p, kWarningBoxWidth, 20, "WARNING !", 12, "Unable to write data to disk");
  p.delay.Pause(kWriteFailurePauseMs);
  p.screen.TextBackground(colour::kBlue);
  return false;
}

}  // namespace mwq
