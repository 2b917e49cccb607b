/*
 * Moves the settings to and from a fixed 120-byte record and replaces values that make no sense.
 * Encoding and decoding share one table of byte offsets, so a field is read back from where it was
 * written. Decoding takes the bytes as they come; range checks are left to RepairSettings, which
 * works on the decoded settings and not on the record.
 */
#include "records/settings_record.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/summer_time.h"
#include "records/binary_fields.h"
#include "records/real48.h"

namespace mwq {

namespace {

// Byte offsets of the record's fields.
constexpr int kCity = 0;  // short string, capacity 15
// The city's length byte and 15 characters fill bytes 0 to 15; the year takes the next two.
constexpr int kYear = 16;
constexpr int kAsrChoice = 18;
constexpr int kAngleByte = 19;  // always written as 18; ignored when read
constexpr int kStartMonth = 20;
constexpr int kEndMonth = 21;
constexpr int kStartWhich = 22;
constexpr int kEndWhich = 23;
constexpr int kStartDay = 24;  // short string, capacity 9
constexpr int kEndDay = 34;
constexpr int kIshaChoice = 44;
constexpr int kFajrChoice = 45;
constexpr int kMonitorType = 46;
constexpr int kCustomLine = 47;  // short string, capacity 60
constexpr int kFajrAngle = 108;  // real48
// Six bytes from here end at 119, the last byte of the record.
constexpr int kIshaAngle = 114;

constexpr int kCityCapacity = 15;
constexpr int kDayNameCapacity = 9;
constexpr int kCustomLineCapacity = 60;
constexpr std::uint8_t kAngleByteValue = 18;

void PutReal(SettingsRecord& r, int offset, double value) {
  const auto bytes = EncodeReal48(value);
  std::copy(bytes.begin(), bytes.end(), r.begin() + offset);
}

}  // namespace

SettingsRecord EncodeSettingsRecord(const Settings& s, std::int16_t defaultYear) {
  // Starts all zero, so the bytes behind a short string's text are 0 and equal settings give equal
  // records.
  SettingsRecord r{};
  WriteShortString(&r[kCity], kCityCapacity, s.defaultCity);
  WriteInt16(&r[kYear], defaultYear);
  // Each choice, month and occurrence gets one byte: the cast keeps the low 8 bits, so 258 would
  // be stored as 2.
  r[kAsrChoice] = static_cast<std::uint8_t>(s.asrChoice);
  r[kAngleByte] = kAngleByteValue;
  r[kStartMonth] = static_cast<std::uint8_t>(s.summerStartMonth);
  r[kEndMonth] = static_cast<std::uint8_t>(s.summerEndMonth);
  r[kStartWhich] = static_cast<std::uint8_t>(s.summerStartWhich);
  r[kEndWhich] = static_cast<std::uint8_t>(s.summerEndWhich);
  WriteShortString(&r[kStartDay], kDayNameCapacity, s.summerStartDay);
  WriteShortString(&r[kEndDay], kDayNameCapacity, s.summerEndDay);
  r[kIshaChoice] = static_cast<std::uint8_t>(s.ishaChoice);
  r[kFajrChoice] = static_cast<std::uint8_t>(s.fajrChoice);
  r[kMonitorType] = static_cast<std::uint8_t>(s.monitorType);
  WriteShortString(&r[kCustomLine], kCustomLineCapacity, s.customLine);
  PutReal(r, kFajrAngle, s.fajrAngle);
  PutReal(r, kIshaAngle, s.ishaAngle);
  return r;
}

void DecodeSettingsRecord(const SettingsRecord& r, Settings& s, std::int16_t& defaultYear) {
  s.defaultCity = ReadShortString(&r[kCity], kCityCapacity);
  defaultYear = ReadInt16(&r[kYear]);
  // Bytes widen without sign; no value is range-checked.
  s.asrChoice = r[kAsrChoice];
  s.summerStartMonth = r[kStartMonth];
  s.summerEndMonth = r[kEndMonth];
  s.summerStartWhich = r[kStartWhich];
  s.summerEndWhich = r[kEndWhich];
  s.summerStartDay = ReadShortString(&r[kStartDay], kDayNameCapacity);
  s.summerEndDay = ReadShortString(&r[kEndDay], kDayNameCapacity);
  s.ishaChoice = r[kIshaChoice];
  s.fajrChoice = r[kFajrChoice];
  s.monitorType = static_cast<char>(r[kMonitorType]);
  s.customLine = ReadShortString(&r[kCustomLine], kCustomLineCapacity);
  s.fajrAngle = DecodeReal48(&r[kFajrAngle]);
  s.ishaAngle = DecodeReal48(&r[kIshaAngle]);
}

namespace {

// Overwrites the field and records its name only when the caller's test failed, so the names come
// back in the order of the calls.
template <typename T>
void Repair(T& field, bool sound, T builtIn, const char* name, std::vector<std::string>& repaired) {
  if (sound) return;
  field = builtIn;
  repaired.emplace_back(name);
}

bool InRange(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// A day name none of the eight becomes the built-in one; then a day of the
// month or an occurrence that does not fit the rule's day name puts the
// built-in rule in whole ("Day" has no built-in date). The month is repaired
// first, so a date is checked against the month the rule will use.
void RepairRule(std::string& dayName, std::int16_t& which, std::int16_t month, const std::string& builtInName,
                std::int16_t builtInWhich, const std::string& edge, std::vector<std::string>& repaired) {
  // Only the day name is replaced here; the old date or occurrence stays and is tested next
  // against the new name.
  Repair(dayName, IsSummerRuleDayName(dayName), builtInName, ("summer " + edge + " day").c_str(), repaired);
  // Chosen before dayName can change below, so the report says what was wrong: "Day" with 31 in
  // month 4 becomes "Sunday" with 0, reported as a date.
  const char* const part = dayName == "Day" ? " date" : " occurrence";
  if (SummerRuleFits(dayName, which, month)) return;
  dayName = builtInName;
  // Passing false forces the replacement, so the name is reported even if which already held the
  // built-in value.
  Repair(which, false, builtInWhich, ("summer " + edge + part).c_str(), repaired);
}

}  // namespace

std::vector<std::string> RepairSettings(Settings& s) {
  // A fresh Settings carries the built-in values, so they are stated only in its member
  // initialisers.
  const Settings d;
  std::vector<std::string> r;
  Repair(s.asrChoice, s.asrChoice >= 1 && s.asrChoice <= 3, d.asrChoice, "Asr choice", r);
  Repair(s.fajrChoice, s.fajrChoice >= 1 && s.fajrChoice <= 3, d.fajrChoice, "Fajr choice", r);
  Repair(s.ishaChoice, s.ishaChoice >= 1 && s.ishaChoice <= 3, d.ishaChoice, "Isha choice", r);
  Repair(s.fajrAngle, InRange(s.fajrAngle, 10.0, 20.0), d.fajrAngle, "Fajr angle", r);
  Repair(s.ishaAngle, InRange(s.ishaAngle, 10.0, 20.0), d.ishaAngle, "Isha angle", r);
  Repair(s.summerStartMonth, s.summerStartMonth >= 1 && s.summerStartMonth <= 12, d.summerStartMonth,
         "summer start month", r);
  Repair(s.summerEndMonth, s.summerEndMonth >= 1 && s.summerEndMonth <= 12, d.summerEndMonth,
         "summer end month", r);
  RepairRule(s.summerStartDay, s.summerStartWhich, s.summerStartMonth, d.summerStartDay, d.summerStartWhich,
             "start", r);
  RepairRule(s.summerEndDay, s.summerEndWhich, s.summerEndMonth, d.summerEndDay, d.summerEndWhich, "end", r);
  // Stricter than IsColourMonitor, which takes any letter but C as black and white: here an X
  // becomes C.
  Repair(s.monitorType, s.monitorType == 'C' || s.monitorType == 'B', d.monitorType, "monitor type", r);
  return r;
}

}  // namespace mwq
