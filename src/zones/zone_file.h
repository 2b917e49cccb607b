#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mwq {

// The most a zone file may hold; the largest of the database is under 4 KiB.
inline constexpr std::size_t kLargestZoneFile = 64 * 1024;

// The database folder: $TZDIR when it is set and not empty (as the C library
// and CCTZ take it), else /usr/share/zoneinfo.
std::filesystem::path ZoneDatabaseFolder();

// Why `name` is no IANA zone name, or nothing when it is one in form: letters,
// digits and "/_+-." only, every part between slashes beginning with a letter
// and the first with a capital one. So absolute paths, "..", empty parts and
// the database's own files (localtime, posixrules, the posix/ and right/
// copies, zone.tab) are refused before any file is opened.
std::optional<std::string> ZoneNameFault(std::string_view name);

// What is wrong with the bytes of a zone file (TZif, RFC 8536), as the end of
// "the time-zone file F is damaged: ...", or nothing when they may be parsed:
// the magic, every count of the header (and of the 64-bit header of version 2
// and later) within the file, each local time type's offset within 25 hours
// and its indices within their tables, and the closing TZ rule line.
std::optional<std::string> ZoneFileFault(std::string_view bytes);

// A checked zone file in the two parts the zones are parsed in: its listed
// transitions (the whole file with its closing rule left empty) and the rule
// that carries the zone on after the last of them.
struct ZoneFileParts {
  std::string listed;     // a zone file of the transitions alone
  std::string_view rule;  // empty for a version 1 file or a rule-less one
  bool hasTransitions = false;
  std::int64_t lastTransition = 0;  // Unix seconds, when it has transitions
};
ZoneFileParts SplitZoneFile(std::string_view checked);

// The bytes of the zone's file in `database`, read without blocking and
// checked by ZoneFileFault. Throws ZoneTrouble: kUnknownZone for a name that
// is none (or a folder of zones), kNoDatabase for a missing or empty database
// or one lacking a zone every database holds, kDamagedFile for anything
// else, naming the file.
std::string ReadZoneFile(const std::filesystem::path& database, std::string_view name);

// "the time-zone file F is damaged: why".
std::string DamagedZoneFile(const std::filesystem::path& file, const std::string& why);

}  // namespace mwq
