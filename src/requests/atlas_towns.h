#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "formats/machine_formats.h"
#include "runs/atlas_table.h"

namespace mwq::requests {

// The atlas's towns whose names begin with `start` (all for an empty one),
// in name order; a damaged entry is named on `err`, left out, and `damaged` set.
std::vector<AtlasTown> AtlasTowns(AtlasTable& atlas, const std::string& start, std::ostream& err,
                                  bool& damaged);

// The start of the atlas's names a search text asks for: its name before
// any qualifier, in upper case, without blanks around.
std::string AtlasSearchName(std::string_view text);

}  // namespace mwq::requests
