#include "runs/atlas_merge.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "records/town.h"
#include "records/town_codec.h"
#include "runs/atlas_table.h"

namespace mwq {

namespace {

// The towns of an image in storage order, and its header.
struct Towns {
  Town header;
  std::vector<Town> list;
};

Towns TownsOf(const std::string& image) {
  auto table = std::make_unique<AtlasTable>();
  (void)ReadAtlas(FileContents{FileContents::Found::kPresent, image}, *table);
  Towns towns{table->Atlas[0], {}};
  for (int slot = 1; slot <= table->AtlasCount; ++slot) towns.list.push_back(table->Atlas[slot]);
  return towns;
}

const Town* Named(const Towns& towns, std::string_view name) {
  for (const Town& t : towns.list) {
    if (TownName(t) == name) return &t;
  }
  return nullptr;
}

bool Same(const Town& a, const Town& b) { return a.bytes == b.bytes; }

// Every town of this name must still be as base had it; each goes, the last
// town filling its slot as a delete does.
bool Remove(Towns& disk, const Town& was) {
  const std::string name = TownName(was);
  std::size_t slot = 0;
  while (slot < disk.list.size()) {
    if (TownName(disk.list[slot]) != name) {
      ++slot;
      continue;
    }
    if (!Same(disk.list[slot], was)) return false;
    disk.list[slot] = disk.list.back();
    disk.list.pop_back();
  }
  return true;
}

bool Change(Towns& disk, const Town& was, const Town& now) {
  for (Town& t : disk.list) {
    if (TownName(t) != TownName(was)) continue;
    if (!Same(t, was)) return false;
    t = now;
    return true;
  }
  return false;  // gone from the file meanwhile
}

bool Add(Towns& disk, const Town& town) {
  if (const Town* there = Named(disk, TownName(town))) return Same(*there, town);
  if (disk.list.size() >= static_cast<std::size_t>(kAtlasCapacity)) return false;
  disk.list.push_back(town);
  return true;
}

std::string ImageOf(const Towns& towns) {
  auto table = std::make_unique<AtlasTable>();
  table->Atlas[0] = towns.header;
  table->AtlasCount = static_cast<std::int16_t>(towns.list.size());
  std::copy(towns.list.begin(), towns.list.end(), table->Atlas.begin() + 1);
  return AtlasImage(*table);
}

}  // namespace

std::optional<std::string> MergeAtlasEdit(const std::string& base, const std::string& mine,
                                          const std::string& disk) {
  const Towns before = TownsOf(base), after = TownsOf(mine);
  Towns result = TownsOf(disk);
  for (const Town& was : before.list) {
    const Town* now = Named(after, TownName(was));
    if (now == nullptr) {
      if (!Remove(result, was)) return std::nullopt;
    } else if (!Same(*now, was) && !Change(result, was, *now)) {
      return std::nullopt;
    }
  }
  for (const Town& town : after.list) {
    if (Named(before, TownName(town)) == nullptr && !Add(result, town)) return std::nullopt;
  }
  return ImageOf(result);
}

}  // namespace mwq
