#include "runs/atlas_index.h"

#include <algorithm>
#include <cstddef>

#include "records/town_codec.h"
#include "runs/atlas_table.h"

namespace mwq {

int CompareNames(std::string_view a, std::string_view b) {
  const std::size_t m = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < m; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? 1 : 2;
  }
  return a.size() <= b.size() ? 1 : 2;
}

namespace {

// The position among 1..i-1 where slot s goes.
int InsertionPoint(const AtlasTable& p, int s, int i) {
  const std::string name = TownName(p.Atlas[s]);
  int lo = 1;
  int hi = i - 1;
  while (hi >= lo) {
    const int mid = (lo + hi) / 2;
    if (CompareNames(name, TownName(p.Atlas[p.AtlasIndex[mid]])) == 1) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

}  // namespace

void SortAtlasIndex(AtlasTable& p) {
  for (int position = 1; position <= kAtlasCapacity; ++position) {
    p.AtlasIndex[position] = static_cast<std::int16_t>(position);
  }
  const int count = std::min<int>(p.AtlasCount, kAtlasCapacity);
  for (int i = 2; i <= count; ++i) {
    const std::int16_t s = p.AtlasIndex[i];
    const int lo = InsertionPoint(p, s, i);
    std::copy_backward(p.AtlasIndex.begin() + lo, p.AtlasIndex.begin() + i, p.AtlasIndex.begin() + i + 1);
    p.AtlasIndex[lo] = s;
  }
}

}  // namespace mwq
