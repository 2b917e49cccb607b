#pragma once

#include <filesystem>

#include "platform/text_screen.h"
#include "runs/atlas_table.h"

namespace mwq {

struct Program;

// Replaces the table with the file's contents. A missing file is created
// holding Greenwich; when that is impossible the program ends. A damaged
// file gives the whole towns it holds, and one that cannot be read gives an
// empty table; both are reported on one line and left as they are.
void LoadAtlas(Program& p);

// Clears the rows from `from` to the cursor, where LoadAtlas wrote its
// notice, and puts the cursor back: for a screen drawn next that would cover
// only part of the notice.
void ClearAtlasNotice(TextScreen& screen, CursorPosition from);

// Fills the table from the file as LoadAtlas does, but never creates, writes
// or reports anything: a missing file gives the table a new file would hold
// (Greenwich), one that cannot be read an empty table, a damaged one the
// whole towns it holds. For the command line, which only reads.
AtlasFileState ReadAtlasWithoutCreating(AtlasTable& table, const std::filesystem::path& folder);

// Writes the header and towns 1..AtlasCount, replacing the file at once.
// A failure is shown in the warning box and leaves the file as it was; the
// table in memory keeps the change. Returns whether the file was written.
bool SaveAtlas(Program& p);

}  // namespace mwq
