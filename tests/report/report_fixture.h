#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "platform/headless.h"
#include "program/program.h"
#include "records/ascii_case.h"
#include "records/town_codec.h"
#include "support/rig.h"

namespace mwq::test {

// The worked place: 51 deg 32' N on the Greenwich meridian, 110 m, no summer time.
inline void SetWorkedPlace(Program& p, const std::string& name = "LONDON") {
  p.Place.name = name;
  p.Place.latitude = 51.0 + 32.0 / 60.0;
  p.Place.longitude = 0.0;
  p.Place.refLongitude = 0.0;
  p.Place.height = 110;
  p.Place.summerTime = 0;
}

inline void SetDate(Program& p, std::int16_t day, std::int16_t month, std::int16_t year) {
  p.CurrentDate.day = day;
  p.CurrentDate.month = month;
  p.CurrentDate.year = year;
  p.CurrentDate.leapYear = IsLeapYear(year);
}

inline void SetChoices(Program& p, std::int16_t fajr, std::int16_t asr, std::int16_t isha) {
  p.Settings.fajrChoice = fajr;
  p.Settings.asrChoice = asr;
  p.Settings.ishaChoice = isha;
}

// The names in a folder, sorted, without the atlas that StoreCurrentPlaceInAtlas
// wrote for the drivers: what a report left there.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename() != "DATA.MWQ") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Writes an atlas holding the current place, so that the real drivers find it
// when its name is accepted with ENTER.
inline void StoreCurrentPlaceInAtlas(Program& p) {
  Town header;
  SetHeaderCount(header, 1);
  Town town;
  SetTownName(town, UpperCaseText(p.Place.name));
  SetTownLatitude(town, p.Place.latitude);
  SetTownLongitude(town, p.Place.longitude);
  SetTownRefLongitude(town, p.Place.refLongitude);
  SetTownHeight(town, p.Place.height);
  SetTownSummerTime(town, p.Place.summerTime);
  std::string image(header.bytes.begin(), header.bytes.end());
  image.append(town.bytes.begin(), town.bytes.end());
  WriteFile(p.FilePath("DATA.MWQ"), image);
}

// Runs a driver. Returns true when it ended at its closing prompt ("Press SPACE
// BAR ..."), where the keys ran out; false when it returned by itself (ESC). A
// screen that waits for a key anywhere else throws KeysExhausted on.
template <typename Driver>
bool RunToClosingPrompt(Program& p, Driver driver) {
  try {
    static_cast<void>(driver(p));  // the Qibla screen says what follows; the prompt is what counts
    return false;
  } catch (const KeysExhausted&) {
    const std::string row = p.screen.RowText(p.screen.CursorRow());
    if (row.rfind("Press SPACE BAR to return to main menu...", 0) != 0) throw;
    return true;
  }
}

// The text split at CR LF; a bare LF or CR fails the test.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text does not end with CR LF: " << text.substr(start);
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  for (const std::string& line : lines)
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line end in: " << line;
  return lines;
}

// Screen rows first..last, trailing blanks removed.
inline std::vector<std::string> ScreenLines(const TextScreen& screen, int first, int last) {
  std::vector<std::string> lines;
  for (int row = first; row <= last; ++row) {
    std::string text = screen.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  return lines;
}

}  // namespace mwq::test
