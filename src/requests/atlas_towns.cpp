#include "requests/atlas_towns.h"

#include "records/ascii_case.h"
#include "records/town_codec.h"
#include "requests/shown_argument.h"
#include "runs/atlas_index.h"

namespace mwq::requests {

std::vector<AtlasTown> AtlasTowns(AtlasTable& p, const std::string& start, std::ostream& err, bool& damaged) {
  SortAtlasIndex(p);
  std::vector<AtlasTown> towns;
  for (int position = 1; position <= p.AtlasCount; ++position) {
    const Town& t = p.Atlas[p.AtlasIndex[position]];
    if (!TownName(t).starts_with(start)) continue;
    if (auto damage = TownDamage(t)) {
      err << "mawqitar: the atlas entry for " << ShownArgument(TownName(t)) << " is damaged: " << *damage
          << "\n";
      damaged = true;
      continue;
    }
    towns.push_back({TownName(t), TownCountry(t), TownLatitude(t), TownLongitude(t), TownRefLongitude(t),
                     TownHeight(t), TownSummerTime(t) == 1});
  }
  return towns;
}

std::string AtlasSearchName(std::string_view text) {
  std::string name = UpperCaseText(std::string(text.substr(0, text.find(','))));
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

}  // namespace mwq::requests
