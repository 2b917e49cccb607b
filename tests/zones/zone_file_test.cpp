// Zone files the program cannot use, in a private database folder: each is
// named in its message, none aborts, hangs or is taken for a zone.
#include "zones/zone_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "zones/time_zone.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using ::testing::HasSubstr;
using Kind = ZoneTrouble::Kind;

const fs::path kSystemDatabase = "/usr/share/zoneinfo";

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The offset of the 64-bit header: after the first header's data block (RFC 8536).
std::size_t SecondHeader(const std::string& bytes) {
  const auto n = [&](std::size_t count) { return BigEndian32(bytes, 20 + 4 * count); };
  return 44 + n(3) * 5 + n(4) * 6 + n(5) + n(2) * 8 + n(1) + n(0);
}

// The file with another closing TZ rule line.
std::string WithRule(const std::string& bytes, const std::string& rule) {
  return bytes.substr(0, bytes.rfind('\n', bytes.size() - 2) + 1) + rule + "\n";
}

// A temporary folder removed at the end of the test.
struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "mawqitar-zones-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// Real zone files copied, then some of them damaged, each its own way.
struct DamagedDatabase {
  DamagedDatabase() {
    for (const char* zone : {"Asia/Tokyo", "Europe/London", "Europe/Paris", "America/New_York",
                             "Asia/Kolkata", "Australia/Sydney", "Asia/Dubai", "Africa/Cairo", "Europe/Rome",
                             "Pacific/Apia", "Europe/Madrid", "America/Chicago", "Europe/Oslo"}) {
      Write(Zone(zone), Slurp(kSystemDatabase / zone));
    }
    Write(Zone("Asia/Tokyo"), "Asia/Tokyo is no longer kept here\n");
    Write(Zone("Europe/London"), Slurp(Zone("Europe/London")).substr(0, 100));
    const std::string paris = Slurp(Zone("Europe/Paris"));
    Write(Zone("Europe/Paris"), paris.substr(0, paris.size() - 6));
    std::string newYork = Slurp(Zone("America/New_York"));
    PutBigEndian32(newYork, SecondHeader(newYork) + 32, 0x7fffffff);  // its transition count
    Write(Zone("America/New_York"), newYork);
    fs::remove(Zone("Australia/Sydney"));
    if (mkfifo(Zone("Australia/Sydney").c_str(), 0644) != 0) throw std::runtime_error("mkfifo");
    Write(Zone("Asia/Dubai"), "");
    fs::remove(Zone("Africa/Cairo"));
    fs::create_directory(Zone("Africa/Cairo"));
    Write(Zone("Europe/Rome"), std::string(kLargestZoneFile + 1, 'x').replace(0, 4, "TZif"));
    std::string apia = Slurp(Zone("Pacific/Apia"));
    const std::size_t second = SecondHeader(apia);
    const std::uint32_t times = BigEndian32(apia, second + 32);
    PutBigEndian32(apia, second + 44 + times * 9, 200000);  // the first local time type's offset
    Write(Zone("Pacific/Apia"), apia);
    Write(Zone("Europe/Madrid"), WithRule(Slurp(Zone("Europe/Madrid")), "CET-1CEST,M3.5.0,M13.5.0/3"));
    Write(Zone("America/Chicago"), WithRule(Slurp(Zone("America/Chicago")), "<+01>-1"));
    // Cut within its first header.
    Write(Zone("Europe/Oslo"), Slurp(Zone("Europe/Oslo")).substr(0, 40));
  }
  fs::path Zone(const char* name) const { return folder.path / name; }
  Folder folder;
};

TEST(ZoneFile, EachDamageIsNamedWithItsFile) {
  const DamagedDatabase db;
  struct Case {
    const char* zone;
    Kind kind;
    std::string message;
  } cases[] = {
      {"Asia/Tokyo", Kind::kDamagedFile, "is damaged: it does not begin with TZif"},
      {"Europe/London", Kind::kDamagedFile, "is damaged: its header counts"},
      {"Europe/Paris", Kind::kDamagedFile, "is damaged: its closing TZ rule line is missing"},
      {"America/New_York", Kind::kDamagedFile, "is damaged: its second header counts"},
      {"Australia/Sydney", Kind::kDamagedFile, "is damaged: it is not a regular file"},
      {"Asia/Dubai", Kind::kDamagedFile, "is damaged: it is empty"},
      {"Europe/Rome", Kind::kDamagedFile, "is damaged: it holds 65537 bytes, more than any zone file"},
      {"Pacific/Apia", Kind::kDamagedFile, "is damaged: local time type 0 is 200000 seconds from UTC"},
      {"Europe/Madrid", Kind::kDamagedFile, "is damaged: its closing TZ rule cannot be read"},
      {"America/Chicago", Kind::kDamagedFile, "is damaged: its closing TZ rule does not carry on its last"},
      {"Europe/Oslo", Kind::kDamagedFile, "is damaged: it ends within its header, at 40 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    try {
      TimeZone::Named(c.zone, db.folder.path);
      ADD_FAILURE() << "taken";
    } catch (const ZoneTrouble& t) {
      EXPECT_EQ(t.kind(), c.kind);
      EXPECT_THAT(t.what(), HasSubstr("the time-zone file " + db.Zone(c.zone).string() + " " + c.message));
    }
  }
  // The undamaged copy beside them is the system's zone.
  EXPECT_EQ(TimeZone::Named("Asia/Kolkata", db.folder.path).OffsetAt(sys_days(2026y / 1 / 1)),
            hours(5) + minutes(30));
}

TEST(ZoneFile, MissingDatabasesAndZones) {
  const DamagedDatabase db;
  const Folder empty;
  const fs::path gone = empty.path / "gone";
  Folder withoutLondon;
  Write(withoutLondon.path / "Asia/Tokyo", Slurp(kSystemDatabase / "Asia/Tokyo"));
  struct Case {
    fs::path database;
    const char* zone;
    Kind kind;
    std::string message;
  } cases[] = {
      {empty.path, "Asia/Tokyo", Kind::kNoDatabase,
       "no time-zone database in " + empty.path.string() + ": install tzdata"},
      {gone, "Europe/London", Kind::kNoDatabase,
       "no time-zone database in " + gone.string() + ": install tzdata"},
      {withoutLondon.path, "Europe/London", Kind::kNoDatabase,
       "unknown time zone \"Europe/London\": the time-zone database in " + withoutLondon.path.string() +
           " lacks it: install tzdata again"},
      {withoutLondon.path, "Europe/Londn", Kind::kUnknownZone,
       "unknown time zone \"Europe/Londn\": give an IANA zone name such as Europe/London or Asia/Kolkata"},
      {db.folder.path, "Africa/Cairo", Kind::kUnknownZone,
       "unknown time zone \"Africa/Cairo\": " + db.Zone("Africa/Cairo").string() +
           " is a folder of zones, not a zone; give an IANA zone name such as Europe/London or Asia/Kolkata"},
      {kSystemDatabase, "Europe", Kind::kUnknownZone,
       "unknown time zone \"Europe\": /usr/share/zoneinfo/Europe is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database.string() + " " + c.zone);
    try {
      TimeZone::Named(c.zone, c.database);
      ADD_FAILURE() << "taken";
    } catch (const ZoneTrouble& t) {
      EXPECT_EQ(t.kind(), c.kind);
      EXPECT_THAT(t.what(), HasSubstr(c.message));
    }
  }
}

// The closing rules CCTZ reads (and the ones it refuses, which it would only
// report on standard error), on New York's file: POSIX's form, with times of
// day from -167 to 167 hours, carrying on the last transition's EST.
TEST(ZoneFile, ClosingRules) {
  const std::string newYork = Slurp(kSystemDatabase / "America/New_York");
  struct Case {
    const char* rule;
    bool read;
  } cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", true},
      {"EST5EDT,M3.2.0/167,M11.1.0", true},
      {"EST5EDT,M3.2.0/-167,M11.1.0", true},
      {"EST+5EDT4,J60/2,300/3:30:15", true},
      {"<EST>5<EDT>,M3.2.0,M11.1.0", true},
      {"", true},
      {"EST5EDT,M3.2.0/168,M11.1.0", false},
      {"EST5EDT", false},
      {"EST25EDT,J60,J365", false},
      {"EST5EDT,J0,J365", false},
      {"EST5EDT,J60,366", false},
      {"EST5EDT,M3.2.0,M11.1.0x", false},
      {"EST5ED,M3.2.0,M11.1.0", false},
      {"EST5EDT,M3.2.0/2:60,M11.1.0", false},
      {"EST5EDT,M13.2.0,M11.1.0", false},
      {"EST5EDT,M3.6.0,M11.1.0", false},
      {"<ES>5<EDT>,M3.2.0,M11.1.0", false},
      {"EST", false},
      {"EST-5", false},
      {"CET-1CEST,M3.5.0,M10.5.0/3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!ZoneFileFault(WithRule(newYork, c.rule)).has_value(), c.read) << c.rule;
  }
}

// Names that are no IANA zone names are refused before any file is opened,
// whatever files the database holds under them.
TEST(ZoneFile, NamesThatAreNoZones) {
  for (const char* name :
       {"", "/usr/share/zoneinfo/Europe/London", "../zoneinfo/Europe/London", "Europe/../Europe/London",
        "Europe//London", "Europe/London/", "./Europe/London", "localtime", "posixrules",
        "posix/Europe/London", "right/Europe/London", "zone.tab", "tzdata.zi", "Europe/Lon don",
        "Europe/London\n", "Europe/Lond\xc3\xb6n", "Fixed/UTC+05:00", "-5"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ZoneNameFault(name).has_value());
    try {
      TimeZone::Named(name, kSystemDatabase);
      ADD_FAILURE() << "taken";
    } catch (const ZoneTrouble& t) {
      EXPECT_EQ(t.kind(), Kind::kUnknownZone);
      EXPECT_EQ(t.what(), "unknown time zone \"" + std::string(name) +
                              "\": give an IANA zone name such as Europe/London or Asia/Kolkata");
    }
  }
}

// Every zone file of the system's database passes the checks and loads: they
// refuse damage, not any zone the database holds.
TEST(ZoneFile, EveryZoneOfTheDatabaseLoads) {
  int zones = 0;
  for (auto it = fs::recursive_directory_iterator(kSystemDatabase); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = fs::relative(it->path(), kSystemDatabase).string();
    if (it->is_directory() && (name == "posix" || name == "right")) it.disable_recursion_pending();
    if (!it->is_regular_file() || !Slurp(it->path()).starts_with("TZif")) continue;
    if (name == "localtime" || name == "posixrules") continue;
    EXPECT_FALSE(ZoneNameFault(name).has_value()) << name;
    EXPECT_NO_THROW(TimeZone::Named(name, kSystemDatabase)) << name;
    ++zones;
  }
  EXPECT_GT(zones, 400);
}

// $TZDIR is the database when it is set and not empty.
TEST(ZoneFile, TheDatabaseIsTzdirWhenSet) {
  const DamagedDatabase db;
  const char* before = std::getenv("TZDIR");
  const std::string kept = before ? before : "";
  setenv("TZDIR", db.folder.path.c_str(), 1);
  EXPECT_EQ(ZoneDatabaseFolder(), db.folder.path);
  EXPECT_THROW(TimeZone::Named("Asia/Tokyo"), ZoneTrouble);
  setenv("TZDIR", "", 1);
  EXPECT_EQ(ZoneDatabaseFolder(), kSystemDatabase);
  EXPECT_NO_THROW(TimeZone::Named("Asia/Tokyo"));
  if (before) {
    setenv("TZDIR", kept.c_str(), 1);
  } else {
    unsetenv("TZDIR");
  }
}

}  // namespace
}  // namespace mwq
