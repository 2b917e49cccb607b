#include "app/full_screen.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>

#include "app/chosen_graphics.h"
#include "app/main_loop.h"
#include "app/plugin_back_ends.h"
#include "app/settings_page.h"
#include "platform/event_loop.h"
#include "platform/graphics_screen.h"
#include "platform/plugin_library.h"
#include "platform/terminal_capability.h"
#include "platform/text_screen.h"
#include "png/png_file.h"
#include "program/program.h"
#include "requests/user_config.h"
#include "terminal/terminal.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_presenter.h"

namespace mwq {

namespace {

// How long the terminal has to answer whether it draws sixel images: a
// terminal that answers does so at once, even over a slow link.
constexpr int kAnswerTimeoutMs = 200;

// The per-user folder is made on the first start; a folder given with
// --folder has been checked already.
bool MakeWorkingFolder(const CommandLineResult& start) {
  if (start.folderGiven) return true;
  std::error_code ec;
  std::filesystem::create_directories(start.folder, ec);
  if (!ec) return true;
  std::fprintf(stderr, "mawqitar: the working folder %s cannot be created: %s\n", start.folder.c_str(),
               ec.message().c_str());
  return false;
}

std::int16_t ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::int16_t>(local.tm_year + 1900);
}

}  // namespace

int RunFullScreen(const CommandLineResult& start) {
  const GraphicsMode mode = *start.fullScreen;
  if (!MakeWorkingFolder(start)) return EXIT_FAILURE;
  try {
    TextScreen screen;
    TerminalSession terminal;
    CursesPresenter presenter(terminal, screen);
    TerminalKeySource terminalKeys(terminal, presenter);

    // Asked once, unless only the window may be used, and never waited on:
    // the menu is drawn at once and the key decoder takes the answer whenever
    // it comes. Only graphics opened in the terminal before it came wait for
    // it, until kAnswerTimeoutMs after the question.
    const auto asked = std::chrono::steady_clock::now();
    if (mode == GraphicsMode::kTerminal || mode == GraphicsMode::kDefault) {
      std::fflush(stdout);
      AskDeviceAttributes(STDOUT_FILENO);
    }
    auto drawsSixel = [&terminalKeys, asked] {
      const auto waited = std::chrono::steady_clock::now() - asked;
      const auto left =
          kAnswerTimeoutMs - std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
      return terminalKeys.AwaitDrawsSixel(static_cast<int>(std::max<long long>(0, left))).value_or(false);
    };

    const std::vector<std::filesystem::path> plugins = ProgramPluginFolders();
    PluginWindow window(plugins);
    PluginSixel inTerminal(plugins, STDOUT_FILENO, drawsSixel);
    ChosenGraphics chosen(mode, window, inTerminal);
    GraphicsScreen graphics(&chosen);

    PollWaiter waiter(&terminal.WaitMask());
    EventLoop loop(screen, waiter);
    loop.AddSource(terminalKeys);
    loop.AddSource(window);
    // The terminal may have been written on while the window was up.
    loop.SetGraphics(&graphics, [&presenter] { presenter.RepaintAll(); });
    loop.HideTextWhile([&inTerminal] { return inTerminal.IsOpen(); });

    PluginPrinter printer(plugins);
    Program program(screen, loop, loop, printer, start.folder, &graphics);
    program.thisYear = ThisYear();
    program.encodePicture = [](const GraphicsScreen& g) {
      try {
        return EncodePng(g);
      } catch (const PictureTrouble&) {
        return std::string();  // refused like a job the spooler did not take
      }
    };
    program.Convention = start.conventions;
    program.editUserSettings =
        [settingsPath = requests::UserConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
         typed = start.typedConventions](Program& p) { EditUserSettings(p, settingsPath, typed); };
    program.exitProgram = [&terminal, &graphics](int code) {
      graphics.Close();
      terminal.Shutdown();
      std::exit(code);
    };
    RunProgram(program);
    graphics.Close();
    terminal.Shutdown();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mawqitar: %s\n", e.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

}  // namespace mwq
