// The input is DEFAULT3.MWQ. Whatever it holds, the program must start with
// settings it can use, write them back unchanged and lay out its tables.
#include <algorithm>
#include <cstdint>
#include <string>

#include "astro/calendar.h"
#include "formats/month_layout.h"
#include "fuzz_rig.h"
#include "program/day_calculation.h"
#include "records/settings_record.h"
#include "settings/settings_file.h"

namespace {

using namespace mwq;

bool SameSettings(const Settings& a, const Settings& b) {
  return a.defaultCity == b.defaultCity && a.asrChoice == b.asrChoice && a.fajrChoice == b.fajrChoice &&
         a.ishaChoice == b.ishaChoice && a.fajrAngle == b.fajrAngle && a.ishaAngle == b.ishaAngle &&
         a.summerStartMonth == b.summerStartMonth && a.summerStartDay == b.summerStartDay &&
         a.summerStartWhich == b.summerStartWhich && a.summerEndMonth == b.summerEndMonth &&
         a.summerEndDay == b.summerEndDay && a.summerEndWhich == b.summerEndWhich &&
         a.monitorType == b.monitorType && a.customLine == b.customLine;
}

void CheckColumns(const MonthColumns& columns) {
  fuzz::Require(columns.heading.size() == columns.rule.size(), "the rule is as wide as the heading");
  fuzz::Require(columns.heading.size() >= 55 && columns.heading.size() <= 78,
                "the month heading is 55 to 78 columns wide");
  fuzz::Require(columns.rule.find_first_not_of('=') == std::string::npos, "the rule is all '='");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInput(fuzz::WorkFolder::Path() / kSettingsFileName, data, size);
  fuzz::Rig rig;
  Program& p = rig.program;
  LoadSettings(p);
  const Settings loaded = p.Settings;
  const std::int16_t year = p.CurrentDate.year;

  Settings again = loaded;
  fuzz::Require(RepairSettings(again).empty(), "the loaded settings need no repair");

  // What is saved reads back as it was.
  const SettingsRecord record = EncodeSettingsRecord(loaded, year);
  Settings decoded;
  std::int16_t decodedYear = 0;
  DecodeSettingsRecord(record, decoded, decodedYear);
  fuzz::Require(SameSettings(decoded, loaded) && decodedYear == year, "the settings record round trip");

  // And through the file: saving then loading changes nothing.
  fuzz::Require(SaveSettings(p), "the settings are saved");
  fuzz::Rig reloaded;
  LoadSettings(reloaded.program);
  fuzz::Require(SameSettings(reloaded.program.Settings, loaded) && reloaded.program.CurrentDate.year == year,
                "saved settings load as they were");

  CheckColumns(BuildMonthColumns(loaded));

  // The raw record, before any repair, must not upset the layout either.
  if (size >= kSettingsRecordSize) {
    SettingsRecord raw;
    std::copy_n(data, kSettingsRecordSize, raw.begin());
    Settings unrepaired;
    std::int16_t rawYear = 0;
    DecodeSettingsRecord(raw, unrepaired, rawYear);
    (void)BuildMonthColumns(unrepaired);
  }

  // The summer-time rules of the file, in the year it names.
  p.CurrentDate.leapYear = IsLeapYear(p.CurrentDate.year);
  const SummerWindow window = SummerWindowFor(p.Settings, p.CurrentDate);
  for (std::int16_t month = 1; month <= 12; ++month) (void)SummerHourFor(window, 15, month);
  return 0;
}
