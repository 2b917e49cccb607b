#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gazetteer/mapped_file.h"

namespace mwq {

// One town of the world gazetteer.
struct GazetteerTown {
  std::string name;     // UTF-8, as GeoNames writes it ("São Paulo")
  std::string country;  // ISO 3166-1 alpha-2 code ("BR")
  std::string region;   // GeoNames first-level division code ("27", "IL"); may be empty
  std::uint32_t population = 0;
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  std::string zone;        // IANA time zone name ("America/Sao_Paulo")
  bool capital = false;    // the capital of its country
};

// A position as the file holds it: 1e-5 degree.
struct FixedPosition {
  std::int32_t latitude = 0;   // north positive
  std::int32_t longitude = 0;  // east positive
};

// gazetteer.mwg, opened for lookups. Opening checks the header and the small
// tables against the file's size; a town is checked when it is read. Anything
// out of place throws GazetteerTrouble (damaged) naming the file and the fault,
// so a damaged file never reads outside its bytes.
class Gazetteer {
 public:
  // Mapped for a run of moments (a subcommand); copied whole where the
  // program holds it for long (the full-screen program), so that the file
  // cut short or rewritten meanwhile cannot fault it.
  static Gazetteer Open(const std::filesystem::path& path, FileAccess access = FileAccess::kMapped);
  // The same checks over bytes in memory; `name` stands for the file in messages.
  static Gazetteer FromBytes(std::vector<std::uint8_t> bytes, std::string name);

  // Whether the file under the name it was opened from is another file or
  // has been changed since (never for bytes in memory): its holder opens it
  // again before the next lookup, and never touches a mapping cut short.
  bool FileChanged() const;

  std::uint32_t TownCount() const { return townCount_; }
  GazetteerTown Town(std::uint32_t number) const;
  FixedPosition Position(std::uint32_t number) const;
  std::uint32_t Population(std::uint32_t number) const;
  bool IsCapital(std::uint32_t number) const;
  std::string CountryCode(std::uint32_t number) const;
  std::string Region(std::uint32_t number) const;

  // The names towns are found by, folded, in the order of their keys (the
  // town to choose first first among equal keys): the main names and the
  // alternate ones.
  std::uint32_t NameCount() const { return nameCount_; }
  std::string_view NameKey(std::uint32_t entry) const;
  std::uint32_t NameTown(std::uint32_t entry) const;

  // The ISO 3166-1 code of the country whose name or code (folded, in English
  // or in one of its languages) this is; empty when none is.
  std::string CountryNamed(std::string_view folded) const;
  // Whether the region of that code in that country is named so (folded:
  // "illinois" for IL, US).
  bool RegionNamed(std::string_view folded, std::string_view country, std::string_view region) const;

  // Text folded as the keys are: every code point through the file's fold
  // table (accents dropped, letters in lower case), runs of spaces made one,
  // no space at either end.
  std::string Fold(std::string_view text) const;
  // One code point's letters without their accents, the first in upper case
  // when it was ("Ł": "L"); the code point itself when it has no fold.
  std::string Unaccented(std::string_view codePoint) const;

  // The towns of one latitude band, by longitude: the first and one past the
  // last entries of the position index, and the town at an entry.
  std::uint32_t BandStart(std::uint32_t band) const;
  std::uint32_t TownAtPosition(std::uint32_t entry) const;

 private:
  Gazetteer(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes, std::string name);
  void CheckTables() const;
  [[noreturn]] void Damaged(const std::string& what) const;
  std::uint32_t U32(std::size_t at) const;
  std::string_view TextRef(std::size_t at, const char* table) const;
  std::size_t TownAt(std::uint32_t number) const;
  std::optional<std::size_t> FoldAt(std::uint32_t codePoint) const;
  std::string_view TownName(std::uint32_t number) const;
  std::string_view RecordText(std::size_t offsetAt, std::size_t lengthAt, const char* record,
                              std::uint32_t number) const;

  std::shared_ptr<const void> owner_;  // keeps the bytes alive
  std::span<const std::uint8_t> bytes_;
  std::string name_;
  std::optional<FileIdentity> identity_;  // of the file opened; none for bytes in memory
  std::uint32_t townCount_ = 0;
  std::uint32_t nameCount_ = 0;
};

}  // namespace mwq
