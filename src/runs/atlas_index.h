#pragma once

#include <string_view>

namespace mwq {

struct AtlasTable;

// 1 when a sorts before b or ties with it (one is the start of the other),
// 2 when it sorts after; characters compare as unsigned codes, so a space
// comes before every letter.
int CompareNames(std::string_view a, std::string_view b);

// Rebuilds AtlasIndex: positions 1..AtlasCount list the slots in name order,
// the positions above hold their own number. A binary insertion sort, so
// the order of names that tie depends on their storage order.
void SortAtlasIndex(AtlasTable& table);

}  // namespace mwq
