#pragma once

namespace mwq {

struct Program;

// Fixes Place for a calculation: the current name accepted with ENTER,
// another town picked from the atlas list with the cursor and page keys, or
// a name typed; a name not in the atlas has its data asked by hand. Unless
// the run is the graph (MenuChoice 3) the year and month follow. Sets
// EscapeFlag on ESC.
void SelectPlace(Program& p);

}  // namespace mwq
