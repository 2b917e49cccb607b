#pragma once

#include <map>
#include <string>
#include <string_view>

#include "zones/time_zone.h"

namespace mwq {

// The zones of one run, each read from the database once: a run of many
// places asks for the same few hundred zones again and again.
class ZoneShelf {
 public:
  // As TimeZone::Named; a zone that failed is asked of the database again.
  const TimeZone& Named(std::string_view name);

 private:
  std::map<std::string, TimeZone, std::less<>> zones_;
};

// The zone from the shelf when there is one, else from the database.
inline TimeZone ZoneFrom(ZoneShelf* shelf, std::string_view name) {
  return shelf ? shelf->Named(name) : TimeZone::Named(name);
}

}  // namespace mwq
