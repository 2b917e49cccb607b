#include "gazetteer/gazetteer.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "gazetteer/gazetteer_layout.h"
#include "gazetteer/gazetteer_trouble.h"
#include "gazetteer/little_endian.h"
#include "gazetteer/mapped_file.h"
#include "gazetteer/utf8.h"

namespace mwq {

using namespace gazetteer;

namespace {

constexpr std::int32_t kLargestLatitude = 90 * 100000;    // 1e-5 degree
constexpr std::int32_t kLargestLongitude = 180 * 100000;  // 1e-5 degree

// The first of `count` sorted entries that `below` is false for.
template <typename Below>
std::uint32_t FirstNotBelow(std::uint32_t count, Below below) {
  std::uint32_t low = 0;
  std::uint32_t high = count;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (below(mid))
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

}  // namespace

Gazetteer Gazetteer::Open(const std::filesystem::path& path, FileAccess access) {
  auto file = std::make_shared<const MappedFile>(path, access);
  const auto bytes = file->Bytes();
  const FileIdentity identity = file->Identity();
  Gazetteer g(std::move(file), bytes, path.string());
  g.identity_ = identity;
  return g;
}

bool Gazetteer::FileChanged() const { return identity_ && IdentityOf(name_) != identity_; }

Gazetteer Gazetteer::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  const std::span<const std::uint8_t> view(*owned);
  return Gazetteer(std::move(owned), view, std::move(name));
}

Gazetteer::Gazetteer(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes, std::string name)
    : owner_(std::move(owner)), bytes_(bytes), name_(std::move(name)) {
  CheckTables();
  townCount_ = U32(kTownCountAt);
  nameCount_ = U32(kNameCountAt);
}

void Gazetteer::Damaged(const std::string& what) const {
  throw GazetteerTrouble(GazetteerTrouble::Kind::kDamaged, name_ + " is damaged: " + what);
}

std::uint32_t Gazetteer::U32(std::size_t at) const { return ReadU32(bytes_.data() + at); }

void Gazetteer::CheckTables() const {
  const std::size_t size = bytes_.size();
  const std::string shortHeader = "shorter than its " + std::to_string(kHeaderSize) + "-byte header";
  if (size < kVersionAt + 4) Damaged(shortHeader);
  if (!std::equal(kMagic.begin(), kMagic.end(), bytes_.begin())) Damaged("it does not begin with MWQGAZET");
  if (U32(kVersionAt) != kVersion) {
    throw GazetteerTrouble(GazetteerTrouble::Kind::kDamaged,
                           name_ + " is a gazetteer of version " + std::to_string(U32(kVersionAt)) +
                               ", which this program does not read: it reads version " +
                               std::to_string(kVersion) + " (script/make_gazetteer writes it)");
  }
  if (size < kHeaderSize) Damaged(shortHeader);
  if (U32(kFileSizeAt) != size) {
    Damaged(std::to_string(size) + " bytes where its header says " + std::to_string(U32(kFileSizeAt)));
  }
  // Every table must lie wholly inside the file; 64-bit sums cannot wrap.
  const auto fits = [&](std::size_t offsetAt, std::uint64_t count, std::uint64_t entry, const char* table) {
    if (std::uint64_t{U32(offsetAt)} + count * entry > size)
      Damaged(std::string("its ") + table + " run past its end");
  };
  const std::uint32_t towns = U32(kTownCountAt);
  fits(kTownsAt, towns, kTownSize, "towns");
  fits(kNamesAt, U32(kNameCountAt), kNameSize, "names");
  fits(kZonesAt, U32(kZoneCountAt), kTextRefSize, "zone names");
  fits(kRegionsAt, U32(kRegionCountAt), kTextRefSize, "region codes");
  fits(kFoldsAt, U32(kFoldCountAt), kFoldSize, "folds");
  fits(kCountryNamesAt, U32(kCountryNameCountAt), kCountryNameSize, "country names");
  fits(kPositionsAt, towns, kPositionSize, "position index");
  fits(kTextAt, U32(kTextSizeAt), 1, "texts");
  if (U32(kBandCountAt) != kBandCount)
    Damaged(std::to_string(U32(kBandCountAt)) + " latitude bands, not 180");
  fits(kBandsAt, kBandCount + 1, 4, "latitude bands");
  std::uint32_t previous = 0;
  for (std::uint32_t b = 0; b <= kBandCount; ++b) {
    const std::uint32_t start = BandStart(b);
    if (start < previous || start > towns || (b == kBandCount && start != towns)) {
      Damaged("latitude band " + std::to_string(b) + " starts at entry " + std::to_string(start));
    }
    previous = start;
  }
  for (std::uint32_t i = 0; i < U32(kZoneCountAt); ++i)
    TextRef(U32(kZonesAt) + i * kTextRefSize, "zone name");
  for (std::uint32_t i = 0; i < U32(kRegionCountAt); ++i) {
    TextRef(U32(kRegionsAt) + i * kTextRefSize, "region code");
  }
  for (std::uint32_t i = 0; i < U32(kFoldCountAt); ++i) {
    const std::size_t at = U32(kFoldsAt) + i * kFoldSize;
    TextRef(at + kFoldTextAt, "fold");
    if (i > 0 && U32(at) <= U32(at - kFoldSize))
      Damaged("its folds are out of order at " + std::to_string(i));
  }
  for (std::uint32_t i = 0; i < U32(kCountryNameCountAt); ++i)
    TextRef(U32(kCountryNamesAt) + i * kCountryNameSize, "country name");
  fits(kRegionNamesAt, U32(kRegionNameCountAt), kRegionNameSize, "region names");
  for (std::uint32_t i = 0; i < U32(kRegionNameCountAt); ++i) {
    const std::size_t at = U32(kRegionNamesAt) + i * kRegionNameSize;
    TextRef(at, "region name");
    if (ReadU16(bytes_.data() + at + kRegionNameRegionAt) >= U32(kRegionCountAt))
      Damaged("region name " + std::to_string(i) + " names no region");
  }
}

std::string_view Gazetteer::TextRef(std::size_t at, const char* table) const {
  const std::uint32_t offset = U32(at);
  const std::uint16_t length = ReadU16(bytes_.data() + at + kTextRefLengthAt);
  if (std::uint64_t{offset} + length > U32(kTextSizeAt)) {
    Damaged(std::string("a ") + table + " points outside its texts (at byte " + std::to_string(at) + ")");
  }
  return {reinterpret_cast<const char*>(bytes_.data()) + U32(kTextAt) + offset, length};
}

std::size_t Gazetteer::TownAt(std::uint32_t number) const {
  if (number >= townCount_) throw std::out_of_range("gazetteer town " + std::to_string(number));
  return U32(kTownsAt) + std::size_t{number} * kTownSize;
}

FixedPosition Gazetteer::Position(std::uint32_t number) const {
  const std::size_t at = TownAt(number);
  const FixedPosition p{ReadI32(bytes_.data() + at + kTownLatitudeAt),
                        ReadI32(bytes_.data() + at + kTownLongitudeAt)};
  if (p.latitude < -kLargestLatitude || p.latitude > kLargestLatitude || p.longitude < -kLargestLongitude ||
      p.longitude > kLargestLongitude) {
    Damaged("town " + std::to_string(number) + " lies off the globe");
  }
  return p;
}

std::uint32_t Gazetteer::Population(std::uint32_t number) const {
  return U32(TownAt(number) + kTownPopulationAt);
}

bool Gazetteer::IsCapital(std::uint32_t number) const {
  return (bytes_[TownAt(number) + kTownFlagsAt] & kTownIsCapital) != 0;
}

// A text of a record: its u32 offset at `offsetAt`, its u8 length at `lengthAt`.
std::string_view Gazetteer::RecordText(std::size_t offsetAt, std::size_t lengthAt, const char* record,
                                       std::uint32_t number) const {
  const std::uint32_t offset = U32(offsetAt);
  const std::uint8_t length = bytes_[lengthAt];
  if (std::uint64_t{offset} + length > U32(kTextSizeAt))
    Damaged(std::string(record) + " " + std::to_string(number) + " points outside its texts");
  return {reinterpret_cast<const char*>(bytes_.data()) + U32(kTextAt) + offset, length};
}

std::string_view Gazetteer::TownName(std::uint32_t number) const {
  const std::size_t at = TownAt(number);
  return RecordText(at + kTownNameAt, at + kTownNameLengthAt, "town", number);
}

std::string_view Gazetteer::NameKey(std::uint32_t entry) const {
  if (entry >= nameCount_) throw std::out_of_range("gazetteer name " + std::to_string(entry));
  const std::size_t at = U32(kNamesAt) + std::size_t{entry} * kNameSize;
  return RecordText(at + kNameKeyAt, at + kNameKeyLengthAt, "name", entry);
}

std::uint32_t Gazetteer::NameTown(std::uint32_t entry) const {
  if (entry >= nameCount_) throw std::out_of_range("gazetteer name " + std::to_string(entry));
  const std::size_t at = U32(kNamesAt) + std::size_t{entry} * kNameSize + kNameTownAt;
  const std::uint32_t town = bytes_[at] | bytes_[at + 1] << 8 | std::uint32_t{bytes_[at + 2]} << 16;
  if (town >= townCount_) Damaged("name " + std::to_string(entry) + " names town " + std::to_string(town));
  return town;
}

std::string Gazetteer::CountryNamed(std::string_view folded) const {
  const std::uint32_t count = U32(kCountryNameCountAt);
  const auto entry = [&](std::uint32_t i) {
    return U32(kCountryNamesAt) + std::size_t{i} * kCountryNameSize;
  };
  const std::uint32_t i =
      FirstNotBelow(count, [&](std::uint32_t n) { return TextRef(entry(n), "country name") < folded; });
  if (i == count || TextRef(entry(i), "country name") != folded) return {};
  std::string code(reinterpret_cast<const char*>(bytes_.data()) + entry(i) + kCountryNameCodeAt, 2);
  for (char c : code) {
    if (c < 'A' || c > 'Z') Damaged("country name " + std::to_string(i) + " has no country code");
  }
  return code;
}

bool Gazetteer::RegionNamed(std::string_view folded, std::string_view country,
                            std::string_view region) const {
  const std::size_t table = U32(kRegionNamesAt);
  const auto nameAt = [&](std::uint32_t i) {
    return TextRef(table + std::size_t{i} * kRegionNameSize, "region name");
  };
  const std::uint32_t low =
      FirstNotBelow(U32(kRegionNameCountAt), [&](std::uint32_t i) { return nameAt(i) < folded; });
  for (std::uint32_t i = low; i < U32(kRegionNameCountAt) && nameAt(i) == folded; ++i) {
    const std::size_t at = table + std::size_t{i} * kRegionNameSize;
    const std::string_view code(reinterpret_cast<const char*>(bytes_.data()) + at + kRegionNameCountryAt, 2);
    const std::uint16_t number = ReadU16(bytes_.data() + at + kRegionNameRegionAt);
    if (code == country &&
        TextRef(U32(kRegionsAt) + std::size_t{number} * kTextRefSize, "region code") == region)
      return true;
  }
  return false;
}

std::string Gazetteer::CountryCode(std::uint32_t number) const {
  const std::size_t at = TownAt(number) + kTownCountryAt;
  std::string code(reinterpret_cast<const char*>(bytes_.data()) + at, 2);
  for (char c : code) {
    if (c < 'A' || c > 'Z') Damaged("town " + std::to_string(number) + " has no country code");
  }
  return code;
}

std::string Gazetteer::Region(std::uint32_t number) const {
  const std::uint16_t region = ReadU16(bytes_.data() + TownAt(number) + kTownRegionAt);
  if (region >= U32(kRegionCountAt)) Damaged("town " + std::to_string(number) + " names no region");
  return std::string(TextRef(U32(kRegionsAt) + std::size_t{region} * kTextRefSize, "region code"));
}

GazetteerTown Gazetteer::Town(std::uint32_t number) const {
  const std::size_t at = TownAt(number);
  GazetteerTown t;
  t.name = std::string(TownName(number));
  t.capital = IsCapital(number);
  t.country = CountryCode(number);
  t.region = Region(number);
  t.population = Population(number);
  const FixedPosition p = Position(number);
  t.latitude = p.latitude / kFixedPointPerDegree;
  t.longitude = p.longitude / kFixedPointPerDegree;
  const std::uint16_t zone = ReadU16(bytes_.data() + at + kTownZoneAt);
  if (zone >= U32(kZoneCountAt)) Damaged("town " + std::to_string(number) + " names no zone");
  t.zone = std::string(TextRef(U32(kZonesAt) + std::size_t{zone} * kTextRefSize, "zone name"));
  return t;
}

std::uint32_t Gazetteer::BandStart(std::uint32_t band) const {
  if (band > kBandCount) throw std::out_of_range("gazetteer band " + std::to_string(band));
  return U32(U32(kBandsAt) + std::size_t{band} * 4);
}

std::uint32_t Gazetteer::TownAtPosition(std::uint32_t entry) const {
  if (entry >= townCount_) throw std::out_of_range("gazetteer position entry " + std::to_string(entry));
  const std::uint32_t town = U32(U32(kPositionsAt) + std::size_t{entry} * kPositionSize);
  if (town >= townCount_) Damaged("its position index names town " + std::to_string(town));
  return town;
}

// The fold table's entry of a code point; none when it stands for itself.
std::optional<std::size_t> Gazetteer::FoldAt(std::uint32_t codePoint) const {
  const std::uint32_t count = U32(kFoldCountAt);
  const auto entry = [&](std::uint32_t i) { return U32(kFoldsAt) + std::size_t{i} * kFoldSize; };
  const std::uint32_t i = FirstNotBelow(count, [&](std::uint32_t n) { return U32(entry(n)) < codePoint; });
  if (i == count || U32(entry(i)) != codePoint) return std::nullopt;
  return entry(i);
}

std::string Gazetteer::Fold(std::string_view text) const {
  std::string folded;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8CodePoint c = DecodeUtf8(text, i);
    if (c.value < 0x80) {
      folded += AsciiLower(static_cast<char>(c.value));
    } else if (const auto f = FoldAt(c.value)) {
      folded += TextRef(*f + kFoldTextAt, "fold");
    } else {
      folded += text.substr(i, c.length);  // unfolded, or not UTF-8 at all: kept as it is
    }
    i += c.length;
  }
  return CollapseSpaces(folded);
}

std::string Gazetteer::Unaccented(std::string_view codePoint) const {
  const Utf8CodePoint c = DecodeUtf8(codePoint, 0);
  const auto f = FoldAt(c.value);
  if (!f) return std::string(codePoint);
  std::string letters(TextRef(*f + kFoldTextAt, "fold"));
  if ((bytes_[*f + kFoldFlagsAt] & kFoldIsUpperCase) != 0 && !letters.empty() && letters[0] >= 'a' &&
      letters[0] <= 'z')
    letters[0] = static_cast<char>(letters[0] - 'a' + 'A');
  return letters;
}

}  // namespace mwq
