#include "app/plugin_back_ends.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/graphics_screen.h"
#include "platform/plugin_library.h"
#include "support/rig.h"

namespace mwq {
namespace {

namespace fs = std::filesystem;

// The build's own plugins, beside the program in the build tree.
const fs::path kBuiltPlugins = fs::path(MAWQITAR_PLUGIN_DIR);

TEST(PluginEntryTest, AMissingPluginIsSaidAndFoundOnceItIsThere) {
  test::TempFolder first, second;
  std::string error;
  EXPECT_EQ(PluginEntry({first.path(), second.path()}, "sixel", "mwq_sixel_plugin", error), nullptr);
  EXPECT_NE(error.find("sixel.so is not installed"), std::string::npos) << error;
  EXPECT_NE(error.find(second.path().string()), std::string::npos) << "both folders are named: " << error;

  fs::copy_file(kBuiltPlugins / "sixel.so", second.path() / "sixel.so");
  error.clear();
  EXPECT_NE(PluginEntry({first.path(), second.path()}, "sixel", "mwq_sixel_plugin", error), nullptr) << error;
  EXPECT_EQ(PluginEntry({first.path(), second.path()}, "sixel", "mwq_no_such_entry", error), nullptr);
  EXPECT_NE(error.find("is not this program's plugin"), std::string::npos) << error;
}

TEST(PluginEntryTest, AFileThatIsNoLibraryIsRefused) {
  test::TempFolder folder;
  test::WriteFile(folder.path() / "cups.so", "not a library");
  std::string error;
  EXPECT_EQ(PluginEntry({folder.path()}, "cups", "mwq_cups_plugin", error), nullptr);
  EXPECT_FALSE(error.empty());
}

// Beside the program, and above it only from a folder named bin: a binary
// copied anywhere else never loads what lies above its folder.
TEST(PluginEntryTest, ThePluginsAreLookedForBesideTheProgramOnly) {
  const fs::path program = fs::read_symlink("/proc/self/exe");
  ASSERT_NE(program.parent_path().filename(), "bin");
  EXPECT_EQ(ProgramPluginFolders(), std::vector<fs::path>{program.parent_path() / "lib/mawqitar"});
  EXPECT_EQ(PluginFoldersOf("/usr/bin/mawqitar"),
            (std::vector<fs::path>{"/usr/bin/lib/mawqitar", "/usr/lib/mawqitar"}));
  EXPECT_EQ(PluginFoldersOf("/home/u/x/mawqitar"), std::vector<fs::path>{"/home/u/x/lib/mawqitar"});
  EXPECT_EQ(PluginFoldersOf("/home/u/binaries/mawqitar"),
            std::vector<fs::path>{"/home/u/binaries/lib/mawqitar"});
}

// The back-ends from plugins: while one is missing graphics do not open and
// the printer is not ready, with the reason; put back, it is used.
TEST(PluginBackEndsTest, WorkOnceThePluginIsBack) {
  test::TempFolder folder;
  GraphicsScreen screen;
  PluginSixel sixel({folder.path()}, -1, [] { return false; });
  GraphicsStatus status = sixel.Open(screen);
  EXPECT_EQ(status.code, graph_result::kNotDetected);
  EXPECT_NE(status.message.find("no graphics in the terminal: sixel.so is not installed"), std::string::npos)
      << status.message;
  EXPECT_FALSE(sixel.IsOpen());

  PluginWindow window({folder.path()});
  status = window.Open(screen);
  EXPECT_EQ(status.code, graph_result::kNotDetected);
  EXPECT_NE(status.message.find("no graphics window: window.so is not installed"), std::string::npos)
      << status.message;
  EXPECT_EQ(window.Poll(), std::nullopt);
  EXPECT_EQ(window.WaitOn().fd, -1);

  PluginPrinter printer({folder.path()});
  EXPECT_FALSE(printer.Ready());
  EXPECT_FALSE(printer.SubmitText("x"));
  EXPECT_NE(printer.Error().find("cups.so is not installed"), std::string::npos) << printer.Error();

  fs::copy_file(kBuiltPlugins / "sixel.so", folder.path() / "sixel.so");
  // Loaded now: the terminal's own answer decides.
  status = sixel.Open(screen);
  EXPECT_EQ(status.message, "the terminal draws no sixel images");
  fs::copy_file(kBuiltPlugins / "cups.so", folder.path() / "cups.so");
  printer.Ready();
  EXPECT_EQ(printer.Error(), "");
}

}  // namespace
}  // namespace mwq
