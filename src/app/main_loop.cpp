#include "app/main_loop.h"

#include <array>
#include <string_view>

#include "atlas_editor/atlas_editor.h"
#include "defaults_editor/defaults_editor.h"
#include "graph/prayer_graph.h"
#include "platform/file_io.h"
#include "program/program.h"
#include "qibla_screen/qibla_screen.h"
#include "settings/settings_file.h"
#include "timetable/calculation_drivers.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"
#include "ui/twilight_info.h"
#include "world_map/map_screen.h"

namespace mwq {

namespace {

constexpr int kExitChoice = 8;
constexpr int kClosingPause = 5000;  // ms

void Dispatch(Program& p, int choice) {
  switch (choice) {
    case 1:
      CalculateDay(p);
      break;
    case 2:
      CalculateMonth(p);
      break;
    case 3:
      DrawPrayerGraph(p);
      break;
    case 4:
      if (QiblaScreen(p) == QiblaOutput::kMap) WorldMapScreen(p);
      break;
    case 5:
      AtlasMenuLoop(p, 0);
      break;
    case 6:
      EditDefaults(p);
      break;
    case 7:
      ShowTwilightInfo(p);
      break;
    default:
      break;  // 8 (the closing screen) is the caller's
  }
}

}  // namespace

void StartUp(Program& p) {
  RemoveStaleTemporaryFiles(p.folder);  // what a killed run left half-written
  LoadSettings(p);
  p.screen.ClrScr();
  p.screen.TextBackground(colour::kBlue);
  p.screen.WholeScreenWindow();
}

void MainLoop(Program& p) {
  do {
    p.EscapeFlag = 0;
    p.MenuChoice = static_cast<std::int16_t>(MainMenu(p));
    Dispatch(p, p.MenuChoice);
  } while (p.MenuChoice != kExitChoice);
}

void ClosingScreen(Program& p) {
  TextScreen& s = p.screen;
  s.WholeScreenWindow();
  s.TextBackground(colour::kBlue);
  s.ClrScr();
  DrawShadowedBox(p, 10, 3, 60, 15, BoxColour::kMagenta);
  s.Window(12, 5, 75, 19);
  constexpr std::array<std::string_view, 11> kLines = {
      "",
      "",
      "",
      "",
      "Comments and suggestions are welcomed.",
      "",
      "If you find the program useful then please make a donation",
      "to an Islamic charity.",
      "",
      "Wasalaam.",
      "",
  };
  for (std::string_view line : kLines) s.WriteLn(line);
  s.Window(1, 20, kScreenColumns, 21);
  p.delay.Pause(kClosingPause);
}

void RunProgram(Program& p) {
  StartUp(p);
  MainLoop(p);
  ClosingScreen(p);
}

}  // namespace mwq
