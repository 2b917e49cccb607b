#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "gazetteer/gazetteer.h"
#include "runs/gazetteer_place.h"
#include "selection/town_data_entry.h"

namespace mwq {

struct Program;

// The values a suggested place offers for ENTER at the manual questions;
// a zone not known offers no meridian and no summer-time answer.
TownDataOffer OfferOf(const SuggestedPlace& place);

// Under the notice that the atlas lacks the name: the town of that name in
// the world gazetteer (name, country, zone) and what ENTER keeps, or the
// notice of manual entry when there is none; a gazetteer that cannot be used
// is said so in a line. Returns the values the manual questions offer.
TownDataOffer ShowWorldTown(Program& p, std::string_view name);

// The line naming the gazetteer's town of that name (name, country, zone), or
// nothing for one it lacks; the trouble line of a gazetteer that cannot be
// used is written either way.
std::optional<GazetteerTown> ShowGazetteerTown(Program& p, std::string_view name);

// The same lines for a town the gazetteer holds, and its offer; nothing, and
// no line, for one it lacks (the trouble line of a gazetteer that cannot be
// used is still written).
std::optional<TownDataOffer> FoundWorldTown(Program& p, std::string_view name);

}  // namespace mwq
