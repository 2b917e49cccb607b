// --graphics: the one option of the full-screen program, parsed with the
// subcommands' options so that --help lists it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace mwq {
namespace {

TEST(GraphicsOption, WithoutASubcommandTheFullScreenProgramRunsWithTheModeGiven) {
  struct Case {
    std::vector<std::string> args;
    GraphicsMode mode;
  };
  const Case kCases[] = {
      {{}, GraphicsMode::kDefault},
      {{"--graphics", "window"}, GraphicsMode::kWindow},
      {{"--graphics", "terminal"}, GraphicsMode::kTerminal},
      {{"--graphics=none"}, GraphicsMode::kNone},
  };
  for (const Case& c : kCases) {
    const test::CliResult r = test::RunCli(c.args);
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.front());
    ASSERT_TRUE(r.fullScreen.has_value()) << r.err;
    EXPECT_EQ(*r.fullScreen, c.mode);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

TEST(GraphicsOption, BadUsageIsStatusTwoWithBothUsages) {
  struct Case {
    std::vector<std::string> args;
    std::string message;  // a part of what standard error says
  };
  const Case kCases[] = {
      {{"--graphics", "bogus"}, "unknown graphics mode \"bogus\""},
      {{"--graphics=sixel"}, "unknown graphics mode \"sixel\""},
      {{"--graphics"}, "--graphics"},
      {{"--graphics", "none", "extra"}, "extra"},
      {{"--graphics", "none", "--graphics", "window"}, "--graphics"},
      {{"--graphics", "none", "towns"}, "the subcommands open no screen"},
  };
  for (const Case& c : kCases) {
    const test::CliResult r = test::RunCli(c.args);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(r.fullScreen.has_value());
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: mawqitar [--graphics window|terminal|none]"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(GraphicsOption, HelpListsItAndASubcommandDoesNotTakeIt) {
  const test::CliResult help = test::RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_FALSE(help.fullScreen.has_value());
  EXPECT_NE(help.out.find("--graphics"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("window|terminal|none"), std::string::npos) << help.out;

  const test::CliResult sub = test::RunCli({"towns", "--graphics", "none"});
  EXPECT_EQ(sub.status, 2);
  EXPECT_NE(sub.err.find("--graphics"), std::string::npos) << sub.err;
}

}  // namespace
}  // namespace mwq
