/*
 * Reads a compiled gettext catalog from memory into a map from English message to translation.
 * Parse checks the size, then finds the byte order, then checks that both tables fit, and each
 * step makes the reads of the next one stay inside the bytes. One bad entry refuses the whole
 * catalog, with the reason in `trouble`. The strings are copied, so the input may go once Parse
 * returns.
 */
#include "language/mo_catalog.h"

#include <cstdint>
#include <string>

namespace mwq {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kHeaderBytes = 28;
// Far more than any catalog of the program: a number beyond it is damage.
constexpr std::uint32_t kMostMessages = 100000;

struct Reader {
  std::string_view bytes;
  bool bigEndian = false;

  // Does no range check: four bytes must exist from `at` on. The most significant byte is taken
  // first, so in a little-endian file the bytes de 12 04 95 are read backwards and give
  // 0x950412de.
  std::uint32_t Word(std::size_t at) const {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = static_cast<unsigned char>(bytes[at + (bigEndian ? i : 3 - i)]);
      v = (v << 8) | b;
    }
    return v;
  }

  // The string of table entry `index` (length, offset), or nothing when it
  // leaves the file or lacks its NUL.
  std::optional<std::string_view> Entry(std::uint32_t table, std::uint32_t index) const {
    // Sums are made in 64 bits so that large values from the file cannot wrap and pass the check.
    // The + 1 makes room for the NUL, tested only once its position is known to be inside.
    const std::uint64_t at = std::uint64_t{table} + 8ULL * index;
    const std::uint32_t length = Word(at);
    const std::uint32_t offset = Word(at + 4);
    if (std::uint64_t{offset} + length + 1 > bytes.size() || bytes[offset + length] != '\0')
      return std::nullopt;
    return bytes.substr(offset, length);
  }
};

// Plural forms are separated by NULs; text without one is returned whole.
std::string_view FirstForm(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::optional<int> ArgumentPlaces(std::string_view message) {
  int sequential = 0, highest = 0;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] != '%') continue;
    if (++i >= message.size()) return std::nullopt;
    if (message[i] == '%') continue;
    if (message[i] == 's') {
      ++sequential;
      continue;
    }
    int n = 0;
    while (i < message.size() && message[i] >= '0' && message[i] <= '9' && n < 100)
      n = n * 10 + (message[i++] - '0');
    if (n == 0 || i + 1 >= message.size() || message[i] != '$' || message[i + 1] != 's') return std::nullopt;
    ++i;
    if (n > highest) highest = n;
  }
  // A translation may number and reorder its places: "%s %s" counts two, and "%2$s %1$s" has 2 as
  // its highest, so they agree.
  return sequential > highest ? sequential : highest;
}

std::optional<MoCatalog> MoCatalog::Parse(std::string_view bytes, std::string& trouble) {
  if (bytes.size() < kHeaderBytes) {
    trouble = "it is too short for a catalog";
    return std::nullopt;
  }
  Reader r{bytes};
  if (r.Word(0) != kMagic) {
    r.bigEndian = true;
    if (r.Word(0) != kMagic) {
      trouble = "it is not a gettext catalog";
      return std::nullopt;
    }
  }
  const std::uint32_t revision = r.Word(4), count = r.Word(8), originals = r.Word(12),
                      translations = r.Word(16);
  // The upper half of the word is the major revision: 0 and 1 are accepted, whatever the minor
  // one.
  if ((revision >> 16) > 1) {
    trouble = "its revision " + std::to_string(revision >> 16) + " is unknown";
    return std::nullopt;
  }
  const auto tableFits = [&](std::uint32_t table) {
    // Each entry takes eight bytes, so 100 entries at offset 28 need a file of at least 828 bytes.
    return table % 4 == 0 && std::uint64_t{table} + 8ULL * count <= bytes.size();
  };
  if (count > kMostMessages || !tableFits(originals) || !tableFits(translations)) {
    trouble = "its tables leave the file";
    return std::nullopt;
  }
  MoCatalog catalog;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> message = r.Entry(originals, i);
    const std::optional<std::string_view> translation = r.Entry(translations, i);
    if (!message || !translation) {
      trouble = "its entry " + std::to_string(i) + " leaves the file";
      return std::nullopt;
    }
    if (!IsUtf8(*message) || !IsUtf8(*translation)) {
      trouble = "its entry " + std::to_string(i) + " is not UTF-8";
      return std::nullopt;
    }
    // The empty message holds the catalog's header, which is no pattern and so skips the argument
    // check.
    if (message->empty()) {
      catalog.header_ = std::string(*translation);
      continue;
    }
    const std::string_view shown = FirstForm(*translation);
    const std::string_view original = FirstForm(*message);
    if (ArgumentPlaces(shown) != ArgumentPlaces(original)) {
      trouble = "the translation of \"" + std::string(original.substr(0, 60)) + "\" takes other arguments";
      return std::nullopt;
    }
    // An untranslated message is left out, so Find reports nothing and Language::Text shows the
    // original.
    if (!shown.empty()) catalog.messages_.emplace(original, shown);
  }
  // A catalog without a header entry fails here too.
  if (catalog.header_.find("charset=UTF-8") == std::string::npos) {
    trouble = "it is not in UTF-8";
    return std::nullopt;
  }
  return catalog;
}

// The view points into the map's string and lasts as long as the catalog.
std::optional<std::string_view> MoCatalog::Find(std::string_view message) const {
  const auto it = messages_.find(message);
  if (it == messages_.end()) return std::nullopt;
  return it->second;
}

}  // namespace mwq
