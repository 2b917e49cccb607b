// The input is DATA.MWQ. Whatever it holds, loading, sorting, saving and
// every report step on its towns' raw values must stay defined.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "atlas/atlas_file.h"
#include "formats/month_layout.h"
#include "formats/prepared_day.h"
#include "formats/report_text.h"
#include "fuzz_rig.h"
#include "program/day_calculation.h"
#include "records/ascii_case.h"
#include "records/town_codec.h"
#include "report/one_day_report.h"
#include "runs/atlas_index.h"
#include "runs/atlas_table.h"

namespace {

using namespace mwq;

constexpr int kTownsDriven = 20;

void CheckLoadedTable(const Program& p, const std::uint8_t* data, std::size_t size) {
  const int records = static_cast<int>(size / kTownRecordSize);
  fuzz::Require(p.AtlasCount >= 0 && p.AtlasCount <= kAtlasCapacity, "the town count fits the table");
  fuzz::Require(p.AtlasCount <= std::max(records - 1, 0), "no town is made up beyond the file's records");
  for (int slot = 1; slot <= p.AtlasCount; ++slot) {
    const std::uint8_t* stored = data + static_cast<std::size_t>(slot) * kTownRecordSize;
    fuzz::Require(std::memcmp(p.Atlas[slot].bytes.data(), stored, kTownRecordSize) == 0,
                  "a loaded town holds its record's bytes");
  }
}

void CheckIndex(const Program& p) {
  std::vector<bool> seen(static_cast<std::size_t>(p.AtlasCount) + 1, false);
  for (int position = 1; position <= p.AtlasCount; ++position) {
    const int slot = p.AtlasIndex[position];
    fuzz::Require(slot >= 1 && slot <= p.AtlasCount && !seen[slot], "the index lists every town once");
    seen[slot] = true;
  }
  for (int position = 2; position <= p.AtlasCount; ++position) {
    const std::string before = TownName(p.Atlas[p.AtlasIndex[position - 1]]);
    const std::string after = TownName(p.Atlas[p.AtlasIndex[position]]);
    fuzz::Require(CompareNames(before, after) == 1, "the index is in name order");
  }
}

// A saved table reads back as it was.
void CheckSaveRoundTrip(const Program& loaded) {
  fuzz::Rig rig;
  Program& p = rig.program;
  p.AtlasCount = loaded.AtlasCount;
  p.Atlas = loaded.Atlas;
  if (!SaveAtlas(p)) return;  // an unreadable file is kept, not replaced
  fuzz::Rig again;
  LoadAtlas(again.program);
  fuzz::Require(again.program.AtlasCount == loaded.AtlasCount, "a saved atlas keeps its town count");
  for (int slot = 1; slot <= loaded.AtlasCount; ++slot) {
    fuzz::Require(again.program.Atlas[slot].bytes == loaded.Atlas[slot].bytes,
                  "a saved town keeps its bytes");
  }
}

// Every report step of one date on the town's values as stored, sound or not.
void DriveReport(Program& p, const Town& t) {
  p.Place.name = TownName(t);
  p.Place.latitude = TownLatitude(t);
  p.Place.longitude = TownLongitude(t);
  p.Place.refLongitude = TownRefLongitude(t);
  p.Place.summerTime = TownSummerTime(t);
  p.Place.height = TownHeight(t);

  (void)AngleText(p.Place.latitude, 'N', 'S');
  (void)AngleText(p.Place.longitude, 'E', 'W');
  (void)AngleText(p.Place.refLongitude, 'E', 'W');
  (void)TimeZoneText(p.Place.refLongitude);
  (void)MonthPlaceText(p);

  // The date comes from the spare bytes, so the fuzzer reaches every season.
  const auto spare = static_cast<std::uint16_t>(TownSpare(t));
  Date& d = p.CurrentDate;
  d.year = static_cast<std::int16_t>(1900 + spare % 200);
  d.leapYear = IsLeapYear(d.year);
  d.month = static_cast<std::int16_t>(1 + (spare >> 8) % 12);
  d.day = static_cast<std::int16_t>(1 + (spare >> 4) % DaysInMonth(d.month, d.leapYear));
  TakeSummerWindow(p);
  RunCurrentDay(p, SummerHours::kByRule);
  const ReportTimes times = PrepareReportTimes(p.PrayerDay);
  const ReportDay day = PrepareReportDay(p);
  (void)MonthRowText(p, day);
  (void)MonthScreenRowText(p, day);
  (void)DayHeadingLine(p, day);
  (void)DayPrayerLines(p, times);
  p.screen.ClrScr();
  WriteDayScreenReport(p, day);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInput(fuzz::WorkFolder::Path() / kAtlasFileName, data, size);
  fuzz::Rig rig;
  Program& p = rig.program;
  LoadAtlas(p);
  CheckLoadedTable(p, data, size);
  SortAtlasIndex(p);
  CheckIndex(p);

  const int driven = std::min<int>(p.AtlasCount, kTownsDriven);
  for (int slot = 1; slot <= driven; ++slot) {
    const Town& t = p.Atlas[slot];
    const std::string name = TownName(t);
    fuzz::Require(FindTown(p, name), "a loaded town is known by its name");
    // Names are kept in upper case; the lookup folds the name it is given.
    const PlaceLookup lookup = LoadPlaceFromAtlas(p, name, p.Place);
    if (UpperCaseText(name) == name) fuzz::Require(lookup.found, "a loaded town is found by its name");
    DriveReport(p, t);
  }
  CheckSaveRoundTrip(p);
  return 0;
}
