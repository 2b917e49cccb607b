#include "zones/zone_shelf.h"

namespace mwq {

const TimeZone& ZoneShelf::Named(std::string_view name) {
  if (const auto kept = zones_.find(name); kept != zones_.end()) return kept->second;
  return zones_.emplace(std::string(name), TimeZone::Named(name)).first->second;
}

}  // namespace mwq
