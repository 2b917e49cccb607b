#pragma once

namespace mwq {

struct Program;

// DATA.MWQ in the working folder: record 0 is the header holding the town
// count, then one 56-byte record per town in storage order.
inline constexpr const char* kAtlasFileName = "DATA.MWQ";

// Replaces the table with the file's contents. A missing file is created
// holding Greenwich; when that is impossible the program ends. A damaged
// file gives the whole towns it holds, and one that cannot be read gives an
// empty table; both are reported on one line and left as they are.
void LoadAtlas(Program& p);

// How the atlas file was found by ReadAtlasWithoutCreating.
enum class AtlasFileState { kSound, kMissing, kUnreadable, kDamaged };

// Fills the table from the file as LoadAtlas does, but never creates, writes
// or reports anything: a missing file gives the table a new file would hold
// (Greenwich), one that cannot be read an empty table, a damaged one the
// whole towns it holds. For the command line, which only reads.
AtlasFileState ReadAtlasWithoutCreating(Program& p);

// Writes the header and towns 1..AtlasCount, replacing the file at once.
// A failure is shown in the warning box and leaves the file as it was; the
// table in memory keeps the change. Returns whether the file was written.
bool SaveAtlas(Program& p);

}  // namespace mwq
