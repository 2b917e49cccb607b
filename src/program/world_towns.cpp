#include "program/world_towns.h"

#include <ostream>
#include <system_error>

#include "gazetteer/gazetteer_trouble.h"
#include "gazetteer/town_lookup.h"
#include "gazetteer/utf8.h"
#include "places/gazetteer_places.h"
#include "places/place_trouble.h"
#include "platform/cp437.h"

namespace mwq {

namespace {

constexpr std::uint8_t kFirstPrintable = 32;  // below it the screen would move its cursor

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < kFirstPrintable || static_cast<unsigned char>(c) >= 127) return false;
  }
  return true;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void Open(WorldTowns& towns, const std::filesystem::path& path, const std::optional<FileIdentity>& now) {
  towns.tried = true;
  towns.seen = now;
  towns.gazetteer.reset();
  towns.trouble.clear();
  try {
    towns.gazetteer.emplace(Gazetteer::Open(path, FileAccess::kCopied));
  } catch (const GazetteerTrouble& e) {
    std::error_code ec;
    // A file that is not there is the usual case: manual entry as ever.
    if (e.kind() == GazetteerTrouble::Kind::kDamaged || std::filesystem::exists(path, ec))
      towns.trouble = e.what();
  }
}

}  // namespace

WorldTownFind FindWorldTown(WorldTowns& towns, const std::filesystem::path& path, std::string_view text) {
  const std::optional<FileIdentity> now = IdentityOf(path);
  // A file removed meanwhile leaves the copy in use; another in its place is read.
  if (!towns.tried || (now && now != towns.seen)) Open(towns, path, now);
  WorldTownFind find;
  find.trouble = towns.trouble;
  if (!towns.gazetteer) return find;
  // The town the command line would take for the same text; its notes on
  // the other towns of the name are the command line's to give.
  std::ostream noNotes(nullptr);
  try {
    find.town = FindPlaceTown(*towns.gazetteer, text, noNotes);
    if (find.town) find.screenName = Cp437Text(*towns.gazetteer, find.town->name);
  } catch (const PlaceTrouble& e) {
    find.town.reset();
    find.trouble = e.what();
  }
  return find;
}

std::string Cp437Text(const Gazetteer& gazetteer, std::string_view utf8) {
  std::string shown;
  for (std::size_t i = 0; i < utf8.size();) {
    const gazetteer::Utf8CodePoint c = gazetteer::DecodeUtf8(utf8, i);
    const bool wordStart = shown.empty() || shown.back() == ' ' || shown.back() == '-';
    const auto byte = UnicodeToCp437(c.value);
    if (byte && *byte >= kFirstPrintable) {
      shown += static_cast<char>(*byte);
    } else if (const std::string folded = gazetteer.Fold(utf8.substr(i, c.length));
               c.value >= 0x80 && IsPrintableAscii(folded)) {
      // Empty for a combining accent: the letter before it stands alone.
      shown += folded;
      if (wordStart && !folded.empty()) shown[shown.size() - folded.size()] = AsciiUpper(folded.front());
    } else {
      shown += '?';
    }
    i += c.length;
  }
  return shown;
}

}  // namespace mwq
