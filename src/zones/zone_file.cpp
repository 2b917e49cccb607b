#include "zones/zone_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "zones/zone_trouble.h"

namespace mwq {

namespace {

constexpr std::string_view kMagic = "TZif";
constexpr std::size_t kHeaderSize = 44;  // magic, version, 15 unused bytes, six 32-bit counts
constexpr std::size_t kCountsAt = 20;    // the first count's offset in a header
constexpr std::size_t kTypeSize = 6;     // a local time type: offset (32 bits), DST flag, abbreviation index
constexpr std::int32_t kFarthestWest = -89999;  // seconds from UTC (RFC 8536: within 25 hours)
constexpr std::int32_t kFarthestEast = 93599;
constexpr std::size_t kLongestName = 255;
constexpr std::array<std::string_view, 2> kSuggestedZones = {"Europe/London", "Asia/Kolkata"};

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The counts of a header, in the file's order.
struct Counts {
  std::uint64_t isUt, isStd, leaps, times, types, chars;
};

Counts CountsAt(std::string_view bytes, std::size_t header) {
  const auto n = [&](int i) -> std::uint64_t { return BigEndian32(bytes, header + kCountsAt + 4 * i); };
  return {n(0), n(1), n(2), n(3), n(4), n(5)};
}

// The data block's length after a header whose times take `timeSize` bytes
// (4 in the first block, 8 in the second); 64-bit, so no count overflows it.
std::uint64_t DataLength(const Counts& c, std::uint64_t timeSize) {
  return c.times * (timeSize + 1) + c.types * kTypeSize + c.chars + c.leaps * (timeSize + 4) + c.isStd +
         c.isUt;
}

std::string Bytes(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// The tables of a data block whose length has been checked against the file.
std::optional<std::string> TablesFault(std::string_view bytes, std::size_t data, const Counts& c,
                                       std::size_t timeSize) {
  if (c.types == 0) return "it has no local time types";
  if ((c.isStd != 0 && c.isStd != c.types) || (c.isUt != 0 && c.isUt != c.types)) {
    return "its standard and UT indicators do not match its " + std::to_string(c.types) + " local time types";
  }
  const std::size_t indices = data + c.times * timeSize;
  for (std::size_t i = 0; i < c.times; ++i) {
    if (static_cast<unsigned char>(bytes[indices + i]) >= c.types) {
      return "transition " + std::to_string(i) + " names a local time type it lacks";
    }
  }
  const std::size_t types = indices + c.times;
  for (std::size_t t = 0; t < c.types; ++t) {
    const std::size_t at = types + t * kTypeSize;
    const auto offset = static_cast<std::int32_t>(BigEndian32(bytes, at));
    if (offset < kFarthestWest || offset > kFarthestEast) {
      return "local time type " + std::to_string(t) + " is " + std::to_string(offset) +
             " seconds from UTC, more than 25 hours";
    }
    if (static_cast<unsigned char>(bytes[at + 4]) > 1)
      return "local time type " + std::to_string(t) + " has no DST flag";
    if (static_cast<unsigned char>(bytes[at + 5]) >= c.chars) {
      return "local time type " + std::to_string(t) + " names an abbreviation beyond its table";
    }
  }
  return std::nullopt;
}

// A local time type as the file gives it.
struct LocalType {
  std::int32_t offset;  // seconds east of UTC
  bool summer;
  std::string_view abbreviation;
  std::uint8_t abbreviationAt;
};

// The 64-bit data block's tables, as the closing rule is checked against them.
class Tables {
 public:
  Tables(std::string_view bytes, std::size_t data, const Counts& c)
      : bytes_(bytes), indices_(data + c.times * 8), types_(indices_ + c.times), counts_(c) {}

  LocalType Type(std::size_t t) const {
    const std::size_t at = types_ + t * kTypeSize;
    const auto abbreviationAt = static_cast<std::uint8_t>(bytes_[at + 5]);
    std::string_view abbreviation = bytes_.substr(types_ + counts_.types * kTypeSize, counts_.chars);
    abbreviation = abbreviation.substr(abbreviationAt);
    abbreviation = abbreviation.substr(0, abbreviation.find('\0'));
    return {static_cast<std::int32_t>(BigEndian32(bytes_, at)), bytes_[at + 4] != 0, abbreviation,
            abbreviationAt};
  }
  // The type of transition n.
  LocalType Of(std::size_t n) const { return Type(static_cast<unsigned char>(bytes_[indices_ + n])); }

  // The transitions CCTZ keeps: the last ones that change nothing dropped.
  std::size_t Kept() const {
    std::size_t kept = counts_.times;
    while (kept > 1 && Same(Of(kept - 1), Of(kept - 2))) --kept;
    return kept;
  }

 private:
  static bool Same(const LocalType& a, const LocalType& b) {
    return a.offset == b.offset && a.summer == b.summer && a.abbreviationAt == b.abbreviationAt;
  }
  std::string_view bytes_;
  std::size_t indices_, types_;
  Counts counts_;
};

// The closing TZ rule ("EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30"): POSIX's
// form with RFC 8536's wider times of day (-167 to 167 hours), as CCTZ reads
// it. A cursor over the text; each step says whether it read its part.
class ClosingRule {
 public:
  explicit ClosingRule(std::string_view text) : text_(text) {}
  static constexpr const char* kNotCarriedOn =
      "its closing TZ rule does not carry on its last local time types";

  // Why the rule is not one CCTZ reads as it stands, or carries on from the
  // transitions before it as CCTZ requires (it would only say so on standard
  // error), or nothing.
  std::optional<std::string> Fault(const Tables& tables) {
    Part standard, summer;
    if (!Name(standard.name) || !Offset(24, standard.west)) return "its closing TZ rule cannot be read";
    if (AtEnd()) {
      // No summer time: the last transition's type (the first type, with none) lasts.
      const std::size_t kept = tables.Kept();
      if (!standard.Is(kept == 0 ? tables.Type(0) : tables.Of(kept - 1), false)) return kNotCarriedOn;
      return std::nullopt;
    }
    if (!Name(summer.name)) return "its closing TZ rule cannot be read";
    summer.west = standard.west - 3600;  // an hour ahead of standard time unless given
    if (!AtEnd() && Peek() != ',' && !Offset(24, summer.west)) return "its closing TZ rule cannot be read";
    if (!Take(',') || !Change() || !Take(',') || !Change() || !AtEnd())
      return "its closing TZ rule cannot be read";
    // Summer time: the last two transitions, one into it and one out of it.
    const std::size_t kept = tables.Kept();
    if (kept < 2) return "its closing TZ rule has summer time but it lists too few changes before it";
    const LocalType last = tables.Of(kept - 1), before = tables.Of(kept - 2);
    if (!summer.Is(last.summer ? last : before, true) || !standard.Is(last.summer ? before : last, false)) {
      return kNotCarriedOn;
    }
    return std::nullopt;
  }

 private:
  // A clock of the rule: its name and offset, POSIX's west positive.
  struct Part {
    std::string_view name;
    std::int32_t west = 0;
    bool Is(const LocalType& type, bool summer) const {
      return type.offset == -west && type.summer == summer && type.abbreviation == name;
    }
  };

  bool AtEnd() const { return at_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  static bool Alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // Three letters or more, or <...> of letters, digits, + and -.
  bool Name(std::string_view& name) {
    const std::size_t start = at_;
    if (Take('<')) {
      while (Alpha(Peek()) || Digit(Peek()) || Peek() == '+' || Peek() == '-') ++at_;
      name = text_.substr(start + 1, at_ - start - 1);
      return name.size() >= 3 && Take('>');
    }
    while (Alpha(Peek())) ++at_;
    name = text_.substr(start, at_ - start);
    return name.size() >= 3;
  }
  bool Number(int largest, int& value) {
    if (!Digit(Peek())) return false;
    value = 0;
    while (Digit(Peek())) {
      value = value * 10 + (text_[at_++] - '0');
      if (value > largest) return false;
    }
    return true;
  }
  // [+-]hh[:mm[:ss]], hours up to `largest`: seconds, west positive.
  bool Offset(int largest, std::int32_t& seconds) {
    const bool west = !Take('-');
    if (west) Take('+');
    int hours = 0, minutes = 0, secs = 0;
    if (!Number(largest, hours)) return false;
    if (Take(':') && (!Number(59, minutes) || (Take(':') && !Number(59, secs)))) return false;
    seconds = (west ? 1 : -1) * (hours * 3600 + minutes * 60 + secs);
    return true;
  }
  // Jn, n or Mm.w.d, then an optional /time.
  bool Change() {
    int n = 0, week = 0, day = 0;
    if (Take('J')) {
      if (!Number(365, n) || n == 0) return false;
    } else if (Take('M')) {
      if (!Number(12, n) || n == 0 || !Take('.') || !Number(5, week) || week == 0 || !Take('.') ||
          !Number(6, day)) {
        return false;
      }
    } else if (!Number(365, n)) {
      return false;
    }
    std::int32_t time = 0;
    return !Take('/') || Offset(167, time);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::string UnknownZone(std::string_view name, const std::string& why) {
  return "unknown time zone \"" + std::string(name) + "\": " + why;
}

const std::string kGiveAZone = "give an IANA zone name such as Europe/London or Asia/Kolkata";

// The name's file is not there: no database, a database without a zone every
// one holds, or a name that is no zone.
[[noreturn]] void ThrowMissing(const std::filesystem::path& database, std::string_view name) {
  std::error_code ec;
  const bool folder = std::filesystem::is_directory(database, ec);
  if (!folder || ec || std::filesystem::is_empty(database, ec) || ec) {
    throw ZoneTrouble(ZoneTrouble::Kind::kNoDatabase,
                      "no time-zone database in " + database.string() + ": install tzdata");
  }
  for (const std::string_view suggested : kSuggestedZones) {
    if (name == suggested) {
      throw ZoneTrouble(ZoneTrouble::Kind::kNoDatabase,
                        UnknownZone(name, "the time-zone database in " + database.string() +
                                              " lacks it: install tzdata again"));
    }
  }
  throw ZoneTrouble(ZoneTrouble::Kind::kUnknownZone, UnknownZone(name, kGiveAZone));
}

// Closes the file on every path out.
struct OpenFile {
  int fd;
  ~OpenFile() { ::close(fd); }
};

std::string ReadAll(const OpenFile& f, const std::filesystem::path& file, std::size_t size) {
  // One byte more than its size, to see a file that grows, and than any zone file.
  std::string bytes(std::min(size, kLargestZoneFile) + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(f.fd, bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ZoneTrouble(ZoneTrouble::Kind::kDamagedFile, "the time-zone file " + file.string() +
                                                             " could not be read: " + std::strerror(errno));
    }
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::filesystem::path ZoneDatabaseFolder() {
  const char* tzdir = std::getenv("TZDIR");
  if (tzdir != nullptr && *tzdir != '\0') return tzdir;
  return "/usr/share/zoneinfo";
}

std::optional<std::string> ZoneNameFault(std::string_view name) {
  if (name.empty()) return "no name";
  if (name.size() > kLongestName) return "longer than any zone name";
  bool partStart = true;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool upper = c >= 'A' && c <= 'Z';
    const bool letter = upper || (c >= 'a' && c <= 'z');
    const bool other = (c >= '0' && c <= '9') || c == '_' || c == '+' || c == '-' || c == '.';
    if (partStart) {
      if (!letter) return "each part of a zone name begins with a letter";
      if (i == 0 && !upper) return "a zone name begins with a capital letter";
      partStart = false;
    } else if (c == '/') {
      partStart = true;
    } else if (!letter && !other) {
      return "a zone name holds letters, digits and / _ + - . only";
    }
  }
  if (partStart) return "a zone name does not end in /";
  return std::nullopt;
}

std::optional<std::string> ZoneFileFault(std::string_view bytes) {
  if (bytes.empty()) return "it is empty";
  if (bytes.size() > kLargestZoneFile) return "it holds " + Bytes(bytes.size()) + ", more than any zone file";
  if (!bytes.starts_with(kMagic)) return "it does not begin with TZif";
  if (bytes.size() < kHeaderSize) return "it ends within its header, at " + Bytes(bytes.size());
  const Counts first = CountsAt(bytes, 0);
  const std::uint64_t firstEnd = kHeaderSize + DataLength(first, 4);
  if (firstEnd > bytes.size()) {
    return "its header counts " + Bytes(firstEnd) + " but it holds " + Bytes(bytes.size());
  }
  if (bytes[4] == '\0') return TablesFault(bytes, kHeaderSize, first, 4);

  // Version 2 and later: a second header with 64-bit times, then the rule line.
  const std::size_t second = firstEnd;
  if (second + kHeaderSize > bytes.size()) return "it ends before its second header";
  if (bytes.substr(second, kMagic.size()) != kMagic) return "its second header does not begin with TZif";
  const Counts c = CountsAt(bytes, second);
  const std::uint64_t end = second + kHeaderSize + DataLength(c, 8);
  if (end > bytes.size()) {
    return "its second header counts " + Bytes(end) + " but it holds " + Bytes(bytes.size());
  }
  if (auto fault = TablesFault(bytes, second + kHeaderSize, c, 8)) return fault;
  const std::size_t lineEnd =
      end == bytes.size() || bytes[end] != '\n' ? std::string_view::npos : bytes.find('\n', end + 1);
  if (lineEnd == std::string_view::npos) return "its closing TZ rule line is missing";
  const std::string_view rule = bytes.substr(end + 1, lineEnd - end - 1);
  if (rule.empty()) return std::nullopt;  // the last transition's type lasts for ever
  return ClosingRule(rule).Fault(Tables(bytes, second + kHeaderSize, c));
}

ZoneFileParts SplitZoneFile(std::string_view checked) {
  ZoneFileParts parts;
  if (checked[4] == '\0') {
    parts.listed = checked;
    return parts;
  }
  const std::size_t second = kHeaderSize + DataLength(CountsAt(checked, 0), 4);
  const Counts c = CountsAt(checked, second);
  const std::size_t end = second + kHeaderSize + DataLength(c, 8);
  parts.rule = checked.substr(end + 1, checked.find('\n', end + 1) - end - 1);
  parts.listed = std::string(checked.substr(0, end)) + "\n\n";
  if (c.times > 0) {
    const std::size_t last = second + kHeaderSize + (c.times - 1) * 8;
    parts.hasTransitions = true;
    parts.lastTransition = static_cast<std::int64_t>(std::uint64_t{BigEndian32(checked, last)} << 32 |
                                                     BigEndian32(checked, last + 4));
  }
  return parts;
}

std::string ReadZoneFile(const std::filesystem::path& database, std::string_view name) {
  if (ZoneNameFault(name)) throw ZoneTrouble(ZoneTrouble::Kind::kUnknownZone, UnknownZone(name, kGiveAZone));
  const std::filesystem::path file = database / std::filesystem::path(name);
  // Without blocking, so that a FIFO in the zone's place is refused, not waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) ThrowMissing(database, name);
    throw ZoneTrouble(ZoneTrouble::Kind::kDamagedFile,
                      "the time-zone file " + file.string() + " could not be read: " + std::strerror(errno));
  }
  const OpenFile open{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    throw ZoneTrouble(ZoneTrouble::Kind::kDamagedFile,
                      "the time-zone file " + file.string() + " could not be read: " + std::strerror(errno));
  }
  if (S_ISDIR(st.st_mode)) {
    throw ZoneTrouble(ZoneTrouble::Kind::kUnknownZone,
                      UnknownZone(name, file.string() + " is a folder of zones, not a zone; " + kGiveAZone));
  }
  if (!S_ISREG(st.st_mode)) {
    throw ZoneTrouble(ZoneTrouble::Kind::kDamagedFile, DamagedZoneFile(file, "it is not a regular file"));
  }
  const std::string bytes = ReadAll(open, file, static_cast<std::size_t>(st.st_size));
  if (auto fault = ZoneFileFault(bytes)) {
    throw ZoneTrouble(ZoneTrouble::Kind::kDamagedFile, DamagedZoneFile(file, *fault));
  }
  return bytes;
}

std::string DamagedZoneFile(const std::filesystem::path& file, const std::string& why) {
  return "the time-zone file " + file.string() + " is damaged: " + why;
}

}  // namespace mwq
