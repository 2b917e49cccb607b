#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gazetteer/gazetteer.h"
#include "places/data_files.h"

namespace mwq {

// The world gazetteer of the full-screen program: copied into memory on the
// first lookup and kept for the next ones, so that the file cut short or
// rewritten meanwhile cannot reach it; a file replaced or changed since (or
// put back) is opened again at the next lookup, one removed leaves the copy
// in use, and one that cannot be opened is not tried again until it changes.
struct WorldTowns {
  bool tried = false;
  std::optional<FileIdentity> seen;  // the file at the last try
  std::optional<Gazetteer> gazetteer;
  std::string trouble;  // why a file that is there cannot be used
};

// What the gazetteer holds for a typed name.
struct WorldTownFind {
  std::optional<GazetteerTown> town;  // the most populous match
  std::string screenName;             // its name as code page 437 shows it
  std::string trouble;                // a damaged or unreadable file: why; empty when missing
};

// Looks the text up in the gazetteer at the path, opening it the first time.
// Never throws for the file's sake: a missing file finds nothing, a damaged
// one finds nothing and says why.
WorldTownFind FindWorldTown(WorldTowns& towns, const std::filesystem::path& path, std::string_view text);

// UTF-8 text in code page 437 bytes: each letter the code page has as it is,
// any other as the gazetteer folds it ("ã" as "a", "ø" as "o", upper case at
// the start of a word), and '?' for what neither shows, so no stray byte or
// control code reaches the screen.
std::string Cp437Text(const Gazetteer& gazetteer, std::string_view utf8);

}  // namespace mwq
