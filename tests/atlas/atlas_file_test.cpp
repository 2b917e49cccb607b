/*
 * Checks how the atlas table is read from and written to its file, by running LoadAtlas and
 * SaveAtlas in the rig's folder and comparing file bytes, screen rows and pause lengths. A typical
 * test writes a file image, loads it into the 1-based Atlas table and AtlasCount, perhaps changes
 * both, saves, and compares the file with the image expected for the new state. Where messages are
 * cleared before LoadAtlas returns, WatchedRig supplies a delay that copies the screen at each
 * pause, so the rows can still be checked afterwards.
 */
#include "atlas/atlas_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "atlas/atlas_fixture.h"
#include "records/town_codec.h"
#include "support/rig.h"

namespace mwq {
namespace {

using test::AtlasImage;
using test::MakeTown;
using test::ReadFileOrEmpty;
using test::Rig;
using test::WriteFile;
using ::testing::ElementsAre;

// Thrown by the test's exitProgram handler, so that a halt leaves LoadAtlas with its exit code
// instead of ending the test process.
struct ExitCalled {
  int code;
};

std::filesystem::path AtlasPath(const Rig& rig) { return rig.folder.path() / kAtlasFileName; }

// Keeps the screen rows as they were at each pause.
struct ScreenAtPauses : Delay {
  // Holds a reference, so the screen must outlive this object.
  explicit ScreenAtPauses(const TextScreen& s) : screen(s) {}
  void Pause(int ms) override {
    pauses.push_back(ms);
    std::vector<std::string> rows;
    for (int row = 1; row <= kScreenRows; ++row) rows.push_back(screen.RowText(row));
    screens.push_back(rows);
  }
  // The pause counts from 0 but the row from 1, as on the screen. Trailing spaces are cut; on a
  // blank row find_last_not_of gives npos, npos + 1 wraps to 0, and the whole text is erased.
  std::string Line(std::size_t pause, int row) const {
    std::string text = screens.at(pause).at(static_cast<std::size_t>(row - 1));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  const TextScreen& screen;
  std::vector<int> pauses;
  std::vector<std::vector<std::string>> screens;
};

// A second Program on the rig's screen, keys and printer, with the recording delay in place of the
// rig's own. The order of the members matters: they are constructed as declared, and watch needs
// rig.screen while program needs both rig and watch. Tests must use this program, not rig.program,
// or no screens are recorded.
struct WatchedRig {
  // The program works in the rig's folder, or in a missing folder below it.
  explicit WatchedRig(const char* missingFolder = nullptr)
      : program(rig.screen, rig.keys, watch, rig.printer,
                missingFolder ? rig.folder.path() / missingFolder : rig.folder.path()) {}
  Rig rig;
  ScreenAtPauses watch{rig.screen};
  Program program;
};

TEST(LoadAtlas, CreatesTheGreenwichFileWhenMissing) {
  WatchedRig w;
  w.rig.screen.ClrScr();
  // The messages start at the cursor's row, which is why rows 10 and 11 are read below.
  w.rig.screen.GotoXY(1, 10);
  LoadAtlas(w.program);

  // Worked from the record layout: a header holding the count 1, then Greenwich.
  std::string expected(112, '\0');
  // The count is stored low byte first, so a 1 in byte 0 and the zero after it make 1. Bytes not
  // set below must be zero in the new file.
  expected[0] = 1;
  // Strings carry their length in front: one length byte and nine letters make the 10 bytes
  // replaced, starting at byte 2 of the second 56-byte record.
  expected.replace(56 + 2, 10, "\x09GREENWICH");
  expected[56 + 18] = 7;
  expected.replace(56 + 19, 7, "ENGLAND");
  expected[56 + 34] = 1;
  expected.replace(56 + 36, 6, "\x86\x22\x22\x22\x22\x4E");
  expected[56 + 54] = 110;
  EXPECT_EQ(ReadFileOrEmpty(AtlasPath(w.rig)), expected);
  EXPECT_EQ(w.program.AtlasCount, 1);
  EXPECT_EQ(TownName(w.program.Atlas[1]), "GREENWICH");

  ASSERT_THAT(w.watch.pauses, ElementsAre(2000, 2000));
  EXPECT_EQ(w.watch.Line(0, 10), "File called DATA.MWQ not present in same directory...");
  EXPECT_EQ(w.watch.Line(0, 11), "Creating a new file....");
  EXPECT_EQ(w.watch.Line(1, 11), "Creating a new file....New DATA.MWQ has been created");
  EXPECT_EQ(w.rig.Line(10), "") << "cleared after the messages";
  EXPECT_EQ(w.rig.Line(11), "");
}

TEST(LoadAtlas, HaltsWhenTheFileCannotBeCreated) {
  // The folder does not exist, so the atlas is missing and creating it fails as well.
  WatchedRig w("no such folder");
  // Throwing takes control out of LoadAtlas at the point of the halt, so FAIL below is reached
  // only if LoadAtlas returns normally.
  w.program.exitProgram = [](int code) { throw ExitCalled{code}; };
  try {
    LoadAtlas(w.program);
    FAIL() << "the program went on";
  } catch (const ExitCalled& e) {
    EXPECT_EQ(e.code, 1) << "a failure, not a success";
  }
  ASSERT_THAT(w.watch.pauses, ElementsAre(2000, 4000));
  EXPECT_EQ(w.watch.Line(1, 2),
            std::string(1, '\xB0') + std::string(18, ' ') + "WARNING !" + std::string(18, ' ') + '\xB0');
  // The box is 47 columns wide, 45 inside its borders. The 37 letters of this message leave 4
  // spaces on either side, so it starts at index 5, after one border character and 4 spaces.
  EXPECT_EQ(w.watch.Line(1, 3).find("Unable to write data to disk, HALTING"), 5u);
  EXPECT_EQ(w.watch.Line(1, 10), "") << "the box comes on a cleared screen";
  EXPECT_EQ(w.rig.Line(2), "") << "cleared after the box";
}

// The file holds five records but its header counts three, so DELTA and ECHO lie past the count.
// Saving four towns must put FOXTROT in DELTA's place and end the file there, without ECHO.
TEST(LoadAtlas, ExtraRecordsAreIgnoredAndDropSilentlyOnSave) {
  Rig rig;
  std::vector<Town> towns;
  for (const char* n : {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}) towns.push_back(MakeTown(n));
  // Give the records odd spare fields and string tails that must survive.
  for (Town& t : towns) {
    // Bytes 0 and 1 come before the name. The name's length is at byte 2 and the country's at byte
    // 18, so the seven letters of CHARLIE and NOWHERE end at bytes 9 and 25, and bytes 15 and 33
    // lie beyond the text.
    t.bytes[0] = 0x5A;
    t.bytes[1] = 0xA5;
    t.bytes[15] = 'Z';
    t.bytes[33] = 'Q';
  }
  WriteFile(AtlasPath(rig), AtlasImage(3, towns, 0x77));
  LoadAtlas(rig.program);
  EXPECT_TRUE(rig.delay.pauses.empty()) << "a sound file gives no message";
  ASSERT_EQ(rig.program.AtlasCount, 3);

  Town added = MakeTown("FOXTROT");
  rig.program.Atlas[4] = added;
  rig.program.AtlasCount = 4;
  ASSERT_TRUE(SaveAtlas(rig.program));

  // The header fill 0x77 is expected again: a save changes the count but keeps the header's other
  // bytes.
  const std::string expected = AtlasImage(4, {towns[0], towns[1], towns[2], added}, 0x77);
  EXPECT_EQ(ReadFileOrEmpty(AtlasPath(rig)), expected);
}

struct DamagedCase {
  const char* what;
  std::string image;
  int towns;  // whole towns the load must give
};

// Makes ATOWN, BTOWN and so on; the letter is 'A' + i, so n should not pass 26.
std::vector<Town> Towns(int n) {
  std::vector<Town> towns;
  for (int i = 0; i < n; ++i) towns.push_back(MakeTown(std::string(1, static_cast<char>('A' + i)) + "TOWN"));
  return towns;
}

// When the count cannot be right, the number of towns follows from the whole records present. The
// shortened image has 56 * 4 - 20 = 204 bytes: the header, two whole records and 36 bytes of a
// third, so two towns are read.
TEST(LoadAtlas, DamagedFilesGiveTheWholeTownsAndStayUntouched) {
  const DamagedCase cases[] = {
      {"negative count", AtlasImage(-1, Towns(2)), 2},
      {"count above 1000", AtlasImage(1001, Towns(3)), 3},
      {"count 32767", AtlasImage(32767, Towns(1)), 1},
      {"count larger than the records", AtlasImage(5, Towns(2)), 2},
      {"last record cut short", AtlasImage(3, Towns(3)).substr(0, 56 * 4 - 20), 2},
      {"header cut short", std::string("\x02\x00\x00", 3), 0},
      {"empty file", std::string(), 0},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case gives it an empty folder and fresh pauses, so one case's report
    // cannot affect the next.
    Rig rig;
    rig.screen.ClrScr();
    rig.screen.GotoXY(1, 12);
    WriteFile(AtlasPath(rig), c.image);
    LoadAtlas(rig.program);
    EXPECT_EQ(rig.program.AtlasCount, c.towns);
    for (int i = 1; i <= c.towns; ++i) {
      EXPECT_EQ(TownName(rig.program.Atlas[i]), std::string(1, static_cast<char>('A' + i - 1)) + "TOWN");
    }
    const std::string towns = c.towns == 1 ? "1 town was read" : std::to_string(c.towns) + " towns were read";
    EXPECT_EQ(rig.Line(12), "The atlas file DATA.MWQ is damaged; " + towns + " from it.");
    EXPECT_THAT(rig.delay.pauses, ElementsAre(3000));
    // Loading only reports the damage; the file on disk must keep its bytes until a save.
    EXPECT_EQ(ReadFileOrEmpty(AtlasPath(rig)), c.image);
  }
}

// The same damaged file is reported once, not at every reload of a run; a
// file changed since is reported again.
TEST(LoadAtlas, ADamagedFileIsReportedOnceWhileItIsUnchanged) {
  Rig rig;
  WriteFile(AtlasPath(rig), AtlasImage(9, Towns(2)));
  LoadAtlas(rig.program);
  LoadAtlas(rig.program);
  LoadAtlas(rig.program);
  EXPECT_THAT(rig.delay.pauses, ElementsAre(3000));
  EXPECT_EQ(rig.program.AtlasCount, 2);
  // The new image differs in both count and length: 56 * 4 = 224 bytes after 56 * 3 = 168.
  WriteFile(AtlasPath(rig), AtlasImage(8, Towns(3)));
  LoadAtlas(rig.program);
  EXPECT_THAT(rig.delay.pauses, ElementsAre(3000, 3000));
  EXPECT_EQ(rig.program.AtlasCount, 3);
}

TEST(LoadAtlas, ADamagedFileIsReplacedBySoundOneAtTheNextSave) {
  Rig rig;
  const std::vector<Town> towns = Towns(2);
  // The header claims nine towns but two records follow, so the load reports damage and sets the
  // count to 2, which the save then writes.
  WriteFile(AtlasPath(rig), AtlasImage(9, towns));
  LoadAtlas(rig.program);
  ASSERT_EQ(rig.program.AtlasCount, 2);
  ASSERT_TRUE(SaveAtlas(rig.program));
  EXPECT_EQ(ReadFileOrEmpty(AtlasPath(rig)), AtlasImage(2, towns));
}

TEST(LoadAtlas, AFileThatCannotBeReadIsNeitherCreatedOverNorReplaced) {
  Rig rig;
  // A folder in the file's place cannot be read as a file, even by root.
  std::filesystem::create_directory(AtlasPath(rig));
  rig.screen.ClrScr();
  rig.screen.GotoXY(1, 8);
  // A leftover count shows that a failed read resets it to 0 and does not keep the old table in
  // use.
  rig.program.AtlasCount = 7;
  LoadAtlas(rig.program);
  EXPECT_EQ(rig.program.AtlasCount, 0);
  EXPECT_EQ(rig.Line(8), "The atlas file DATA.MWQ cannot be read; the atlas is empty for now.");
  EXPECT_THAT(rig.delay.pauses, ElementsAre(3000));
  EXPECT_TRUE(std::filesystem::is_directory(AtlasPath(rig)));

  // Gives the save something to write, so its refusal cannot come from an empty table.
  rig.program.Atlas[1] = MakeTown("NEWTOWN");
  rig.program.AtlasCount = 1;
  EXPECT_FALSE(SaveAtlas(rig.program));
  EXPECT_TRUE(std::filesystem::is_directory(AtlasPath(rig)));
}

// A directory in the atlas's place cannot be read, not even by root: it is
// neither replaced nor emptied, and what it holds stays.
TEST(LoadAtlas, AnUnreadableFileKeepsItsTowns) {
  Rig rig;
  const std::string image = AtlasImage(2, Towns(2));
  std::filesystem::create_directory(AtlasPath(rig));
  WriteFile(AtlasPath(rig) / "towns", image);
  LoadAtlas(rig.program);
  EXPECT_EQ(rig.program.AtlasCount, 0);
  EXPECT_NE(rig.Dump().find("cannot be read"), std::string::npos) << rig.Dump();
  rig.program.Atlas[1] = MakeTown("NEWTOWN");
  rig.program.AtlasCount = 1;
  EXPECT_FALSE(SaveAtlas(rig.program));
  ASSERT_TRUE(std::filesystem::is_directory(AtlasPath(rig)));
  EXPECT_EQ(ReadFileOrEmpty(AtlasPath(rig) / "towns"), image);
}

TEST(SaveAtlas, AFailedSaveWarnsAndKeepsTheTable) {
  Rig rig;
  const std::string image = AtlasImage(2, Towns(2));
  WriteFile(AtlasPath(rig), image);
  LoadAtlas(rig.program);
  rig.program.Atlas[3] = MakeTown("CTOWN");
  rig.program.AtlasCount = 3;
  // The folder is changed only after the load, so the load succeeds and the save alone fails.
  rig.program.folder = rig.folder.path() / "gone";  // nowhere to write
  // Starts from background 0, so the 1 checked below must have been set during the save.
  rig.screen.TextBackground(0);
  EXPECT_FALSE(SaveAtlas(rig.program));
  EXPECT_EQ(rig.Line(2).find("WARNING !"), 19u);
  EXPECT_EQ(rig.Line(3).find("Unable to write data to disk"), 11u);
  EXPECT_EQ(rig.screen.At(2, 2).bg, 4);
  EXPECT_EQ(rig.screen.CurrentBackground(), 1);
  EXPECT_THAT(rig.delay.pauses, ElementsAre(3000));
  EXPECT_EQ(rig.program.AtlasCount, 3) << "the table keeps the change";
}

// A save must copy the stored bytes, not rebuild records from decoded fields, since the bytes need
// not form valid fields.
TEST(SaveAtlas, RoundTripKeepsEveryByteOfUntouchedRecords) {
  Rig rig;
  std::string image = AtlasImage(3, Towns(3), 0x33);
  // Arbitrary bytes in every record, as another program might have left them.
  for (std::size_t i = 56; i < image.size(); ++i) {
    // Leaves bytes 2 to 12 of each record, the name's length and first ten letters, and overwrites
    // the rest. The second record's country length becomes 130 * 7 = 910, which is 142 in one
    // byte, more than its field can hold.
    if ((i % 56) < 2 || (i % 56) > 12) image[i] = static_cast<char>(i * 7);
  }
  WriteFile(AtlasPath(rig), image);
  LoadAtlas(rig.program);
  ASSERT_TRUE(SaveAtlas(rig.program));
  EXPECT_EQ(ReadFileOrEmpty(AtlasPath(rig)), image);
}

}  // namespace
}  // namespace mwq
