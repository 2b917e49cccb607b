#pragma once

#include <string_view>

namespace mwq {

struct AtlasTable;

// 1 when a sorts before b or is the same name, 2 when it sorts after.
// Characters compare as unsigned codes, so a space comes before every
// letter and the code page 437 letters above 127 after Z; a name that is the
// start of another sorts before it (LONDON, LONDONDERRY).
int CompareNames(std::string_view a, std::string_view b);

// Rebuilds AtlasIndex: positions 1..AtlasCount list the slots in name order,
// the positions above hold their own number. A binary insertion sort: of
// two towns of the same name the later stored comes first.
void SortAtlasIndex(AtlasTable& table);

}  // namespace mwq
