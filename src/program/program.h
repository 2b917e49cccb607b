#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "astro/records.h"
#include "platform/delay.h"
#include "platform/graphics_screen.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/report_channel.h"
#include "platform/text_screen.h"
#include "qibla/magnetic_model.h"
#include "qibla/qibla_direction.h"
#include "records/settings.h"
#include "records/town.h"

namespace mwq {

// What a calculation run reports: one day, or every day of a month.
enum class RunKind { kDay, kMonth };

// How the world map is first shown: set on every entry to the Qibla screen.
struct MapView {
  std::int16_t globeMode = -1;  // -1 globe, +1 flat map
  std::int16_t labelMode = 1;   // +1 the two labels shown, -1 hidden
  double viewLatitude = 0.0;    // degrees, the latitude under the globe's centre
  std::int32_t lonOffset = 0;   // degrees added to the centre shift, -180..180
  std::int16_t glass = -1;      // +1 also draws the far side of the globe
};

// Every program-wide value of one run of the program, with the platform
// services the screens talk to. Tests build one on headless back-ends.
struct Program {
  // Without a graphics screen of its own the program draws graphics in memory
  // only (tests, and wherever no window can be had).
  Program(TextScreen& screen, Keyboard& keyboard, Delay& delay, Printer& printer,
          std::filesystem::path folder = ".", GraphicsScreen* graphics = nullptr);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The working folder: the data files live here.
  std::filesystem::path FilePath(const std::string& name) const { return folder / name; }

  // Platform.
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

  // Shared records.
  ::mwq::Settings Settings;
  ::mwq::Place Place;
  ::mwq::Date CurrentDate;
  ::mwq::SolarDay SolarDay;
  ::mwq::PrayerDay PrayerDay;
  QiblaResult Qibla;
  MagneticModel Magnetic;
  MapView Map;

  // Flags.
  std::int16_t EscapeFlag = 0;
  std::int16_t MenuChoice = 0;
  std::int16_t SummerHour = 0;
  std::uint8_t SummerSeen = 0;
  std::uint8_t FajrFailSeen = 0;

  // Bar menus.
  std::int16_t LastMainChoice = 2;
  std::int16_t MenuCursor = 0;

  // Summer-time window of the current year (days of the start and end months).
  std::int16_t summerStartDate = 0;
  std::int16_t summerEndDate = 0;

  // Atlas: slot 0 is the header; towns in slots 1..AtlasCount.
  std::array<Town, kAtlasCapacity + 1> Atlas{};
  std::int16_t AtlasCount = 0;
  std::array<std::int16_t, kAtlasCapacity + 1> AtlasIndex{};  // positions 1..1000
  // The damaged atlas file already reported (its identity and time), so the
  // notice comes once and not at every reload of the same file.
  std::string atlasDamageNoticed;

  // Report output.
  std::string OutputTarget;  // empty: screen only; "PRN": the printer; else a file name
  std::int16_t LastIOResult = 0;
  std::unique_ptr<ReportChannel> ReportOutput;
  std::string TableMargin;
  std::string MonthHeading;
  std::string MonthRule;
};

}  // namespace mwq
