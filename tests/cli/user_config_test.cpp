// The settings kept beside DEFAULT3.MWQ: written by `mawqitar config`, read
// by every subcommand and the full-screen program for what is not typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "platform/file_io.h"
#include "support/rig.h"
#include "support/scoped_env.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// XDG_CONFIG_HOME in a folder of its own for one test, and back after.
struct ConfigHome {
  test::TempFolder home, work;
  test::ScopedEnv config{"XDG_CONFIG_HOME", home.path().c_str()};
  ConfigHome() { test::LinkGazetteer(work.path(), test::RealGazetteer()); }
  fs::path File() const { return home.path() / "mawqitar" / "config"; }
  test::CliResult Run(std::vector<std::string> args) const {
    if (args.front() != "config") args.insert(args.end(), {"--folder", work.path().string(), "-q"});
    return test::RunCli(args);
  }
};

TEST(UserConfigTest, SetGetListAndUnset) {
  const ConfigHome c;
  EXPECT_EQ(c.Run({"config", "set", "method", "karachi"}).status, 0);
  EXPECT_EQ(c.Run({"config", "set", "asr", "hanafi"}).status, 0);
  EXPECT_EQ(c.Run({"config", "set", "town", "Karachi"}).status, 0);
  EXPECT_EQ(c.Run({"config", "get", "method"}).out, "karachi\n");
  EXPECT_EQ(c.Run({"config", "list"}).out, "town = Karachi\nmethod = karachi\nasr = hanafi\n");
  EXPECT_EQ(c.Run({"config", "unset", "asr"}).status, 0);
  EXPECT_EQ(c.Run({"config"}).out, "town = Karachi\nmethod = karachi\n");
  EXPECT_EQ(c.Run({"config", "get", "asr"}).out, "");
}

// What is not typed comes from the settings; what is typed wins.
TEST(UserConfigTest, SubcommandsTakeWhatIsNotTyped) {
  const ConfigHome c;
  ASSERT_EQ(c.Run({"config", "set", "town", "Karachi"}).status, 0);
  ASSERT_EQ(c.Run({"config", "set", "method", "karachi"}).status, 0);
  ASSERT_EQ(c.Run({"config", "set", "asr", "hanafi"}).status, 0);
  const test::CliResult kept = c.Run({"day", "-d", "2027-01-10", "-f", "json"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  const json doc = json::parse(kept.out);
  EXPECT_EQ(doc["place"]["name"], "Karachi");
  EXPECT_EQ(doc["settings"]["method"], "karachi");
  EXPECT_EQ(doc["settings"]["asr"], "hanafi");
  const test::CliResult typed =
      c.Run({"day", "London", "--asr", "standard", "-d", "2027-01-10", "-f", "json"});
  ASSERT_EQ(typed.status, 0) << typed.err;
  const json other = json::parse(typed.out);
  EXPECT_EQ(other["place"]["name"], "London");
  EXPECT_EQ(other["settings"]["method"], "karachi");
  EXPECT_EQ(other["settings"]["asr"], "standard");
  // The full-screen program's session takes the method too.
  const test::CliResult screen = test::RunCli({});
  ASSERT_EQ(screen.status, 0) << screen.err;
  EXPECT_EQ(MethodName(screen.conventions), "karachi");
}

// --places names its own places: the file's town is not put beside them,
// while its method still counts.
TEST(UserConfigTest, PlacesTakeTheMethodButNotTheTown) {
  const ConfigHome c;
  ASSERT_EQ(c.Run({"config", "set", "town", "Karachi"}).status, 0);
  ASSERT_EQ(c.Run({"config", "set", "method", "karachi"}).status, 0);
  const fs::path places = c.work.path() / "places.txt";
  test::WriteFile(places, "London\nCairo\n");
  const test::CliResult r = c.Run({"day", "--places", places.string(), "-d", "2027-01-10", "-f", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::size_t second = r.out.find('\n');
  ASSERT_NE(second, std::string::npos);
  const json london = json::parse(r.out.substr(0, second));
  EXPECT_EQ(london["place"]["name"], "London");
  EXPECT_EQ(london["settings"]["method"], "karachi");
  EXPECT_EQ(json::parse(r.out.substr(second + 1))["place"]["name"], "Cairo");
}

// A named method's own choices wait for a named method: with classic they
// are left aside, not refused.
TEST(UserConfigTest, AMethodsOwnChoicesOnlyWithAMethod) {
  const ConfigHome c;
  ASSERT_EQ(c.Run({"config", "set", "high-latitude", "nearest-day"}).status, 0);
  ASSERT_EQ(c.Run({"config", "set", "asr", "hanafi"}).status, 0);
  const test::CliResult classic = c.Run({"day", "London", "-d", "2027-01-10", "-f", "json"});
  ASSERT_EQ(classic.status, 0) << classic.err;
  EXPECT_EQ(json::parse(classic.out)["settings"]["method"], "classic");
  EXPECT_EQ(json::parse(classic.out)["settings"]["asr"], "hanafi");
  const test::CliResult mwl = c.Run({"day", "London", "--method", "mwl", "-d", "2027-01-10", "-f", "json"});
  ASSERT_EQ(mwl.status, 0) << mwl.err;
  EXPECT_EQ(json::parse(mwl.out)["settings"]["high_latitude"], "nearest-day");
}

TEST(UserConfigTest, BadSettingsAreRefusedAndNothingIsWritten) {
  const ConfigHome c;
  ASSERT_EQ(c.Run({"config", "set", "method", "mwl"}).status, 0);
  const std::optional<std::string> before = ReadWholeFile(c.File());
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } const kCases[] = {
      {{"config", "set", "colour", "red"}, "unknown setting \"colour\""},
      {{"config", "set", "method", "nonesuch"}, "nonesuch"},
      {{"config", "set", "imsak", "99"}, "0-60"},
      {{"config", "get", "colour"}, "unknown setting"},
      {{"config", "set", "asr"}, "a value is needed"},
      {{"config", "set", "town", "Paris\nmethod = isna"}, "no control character"},
      {{"config", "set", "town", "Paris\r"}, "no control character"},
      {{"config", "set", "method", "mwl\t"}, "no control character"},
  };
  for (const Case& k : kCases) {
    const test::CliResult r = c.Run(k.args);
    EXPECT_EQ(r.status, 2) << k.args[2];
    EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    EXPECT_EQ(ReadWholeFile(c.File()), before) << k.args[2];
  }
}

// A damaged file is named with its line, status 1, and nothing is computed.
TEST(UserConfigTest, ADamagedFileIsNamedWithItsLine) {
  const ConfigHome c;
  fs::create_directories(c.File().parent_path());
  for (const char* text :
       {"method = mwl\njust words\n", "method = mwl\nmethod = isna\n", "asr = sideways\n"}) {
    test::WriteFile(c.File(), text);
    // The server refuses to start on it too.
    for (const test::CliResult& r :
         {c.Run({"day", "London"}), test::RunCli({"serve", "--folder", c.work.path().string()})}) {
      EXPECT_EQ(r.status, 1) << text;
      EXPECT_NE(r.err.find(c.File().string() + ":"), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "");
    }
  }
}

}  // namespace
}  // namespace mwq
