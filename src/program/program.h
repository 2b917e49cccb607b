#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/delay.h"
#include "platform/graphics_screen.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/report_channel.h"
#include "platform/text_screen.h"
#include "program/world_towns.h"
#include "qibla/map_view.h"
#include "runs/atlas_table.h"
#include "runs/current_run.h"

namespace mwq {

// What a calculation run reports: one day, or every day of a month.
enum class RunKind { kDay, kMonth };

// The platform the screens talk to, and the working folder.
struct Services {
  // Without a graphics screen of its own the program draws graphics in memory
  // only (tests, and wherever no window can be had).
  Services(TextScreen& screen, Keyboard& keyboard, Delay& delay, Printer& printer,
           std::filesystem::path folder, GraphicsScreen* graphics);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The working folder: the data files live here.
  std::filesystem::path FilePath(const std::string& name) const { return folder / name; }

 private:
  std::unique_ptr<GraphicsScreen> inMemoryGraphics_;  // declared first: graphics may refer to it

 public:
  TextScreen& screen;
  GraphicsScreen& graphics;
  Keyboard& keyboard;
  Delay& delay;
  Printer& printer;
  std::filesystem::path folder;
  std::function<void(int)> exitProgram;  // restores the terminal and ends the process with this code
  // The graphics screen as a PNG picture for a printer that takes no raw
  // jobs; unset, every printout is a raw dump.
  std::function<std::string(const GraphicsScreen&)> encodePicture;
  // The page of the settings kept beside the defaults, which the defaults
  // editor opens on M; unset, it offers none.
  std::function<void(struct Program&)> editUserSettings;
  // The year a settings file created afresh offers; 0 keeps the built-in one.
  std::int16_t thisYear = 0;
};

// Where the user is in the menus and how the map is shown.
struct InterfaceState {
  std::int16_t EscapeFlag = 0;  // 1 once ESC was pressed: every step returns
  std::int16_t MenuChoice = 0;
  std::int16_t LastMainChoice = 2;
  std::int16_t MenuCursor = 0;
  MapView Map;
};

// The printed or saved copy of a report while it is written.
struct ReportCopy {
  std::string OutputTarget;     // empty: screen only; "PRN": the printer; else a file name
  bool MayReplaceCopy = false;  // the user agreed to put the copy over a file of its name
  std::int16_t LastIOResult = 0;
  std::unique_ptr<ReportChannel> ReportOutput;
  std::string TableMargin;
  std::string MonthHeading;
  std::string MonthRule;
};

// One run of the full-screen program: its services and its state, kept
// apart so that each function can take only the part it uses. Tests build
// one on headless back-ends.
struct Program : Services, CurrentRun, AtlasTable, InterfaceState, ReportCopy {
  Program(TextScreen& screen, Keyboard& keyboard, Delay& delay, Printer& printer,
          std::filesystem::path folder = ".", GraphicsScreen* graphics = nullptr);

  WorldTowns worldTowns;  // opened on the first name the atlas lacks
};

}  // namespace mwq
