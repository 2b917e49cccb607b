#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace mwq {

// The times of a day that calendar files and the next-prayer line know, in
// the order of the day (the 1/7-night times last, as the reports add them).
enum class Prayer { kFajr, kSunrise, kZuhr, kAsr, kMaghrib, kIsha, kFajrSeventh, kIshaSeventh };
inline constexpr std::size_t kPrayerCount = 8;

// The times a computed day has, in the order CSV and JSON give them.
enum class Column : std::size_t { kFajr, kSunrise, kZawal, kAsr1, kAsr2, kMaghrib, kIsha, kFajr7, kIsha7 };
inline constexpr std::size_t kColumnCount = 9;

// One column: every list of the day's times is a view of this table.
struct PrayerColumn {
  Column column;
  std::string_view key;        // CSV header and JSON field: "zawal"
  std::string_view adjustKey;  // --adjust's name ("dhuhr"); empty where it takes none
  std::string_view name;       // shown to people: "Zuhr", "Fajr (1/7 night)"
  std::string_view copyLabel;  // the day copy's label: "Zawal", "Asr [1]"
  Prayer prayer;               // the instant it is for calendars and `next` (both Asr columns: kAsr)
  std::string_view prayerKey;  // that instant's identifier, in calendar UIDs and `next`'s class
};

inline constexpr std::array<PrayerColumn, kColumnCount> kPrayerColumns = {{
    {Column::kFajr, "fajr", "fajr", "Fajr", "Fajr", Prayer::kFajr, "fajr"},
    {Column::kSunrise, "sunrise", "sunrise", "Sunrise", "Sunrise", Prayer::kSunrise, "sunrise"},
    {Column::kZawal, "zawal", "dhuhr", "Zuhr", "Zawal", Prayer::kZuhr, "zuhr"},
    {Column::kAsr1, "asr1", "asr", "Asr", "Asr [1]", Prayer::kAsr, "asr"},
    {Column::kAsr2, "asr2", "asr", "Asr", "Asr [2]", Prayer::kAsr, "asr"},
    {Column::kMaghrib, "maghrib", "maghrib", "Maghrib", "Maghrib/Sunset", Prayer::kMaghrib, "maghrib"},
    {Column::kIsha, "isha", "isha", "Isha", "Isha", Prayer::kIsha, "isha"},
    {Column::kFajr7, "fajr_1_7", "", "Fajr (1/7 night)", "Fajr (1/7 rule)", Prayer::kFajrSeventh, "fajr7"},
    {Column::kIsha7, "isha_1_7", "", "Isha (1/7 night)", "Isha (1/7 rule)", Prayer::kIshaSeventh, "isha7"},
}};

constexpr const PrayerColumn& ColumnOf(Column column) {
  return kPrayerColumns[static_cast<std::size_t>(column)];
}
constexpr std::size_t IndexOf(Column column) { return static_cast<std::size_t>(column); }

// The first column of the instant: Asr's is Asr [1].
constexpr const PrayerColumn& ColumnOf(Prayer prayer) {
  for (const PrayerColumn& c : kPrayerColumns)
    if (c.prayer == prayer) return c;
  return kPrayerColumns.front();
}

// The column's position in the table is its identifier, and every instant
// has a column.
static_assert([] {
  for (std::size_t i = 0; i < kColumnCount; ++i)
    if (IndexOf(kPrayerColumns[i].column) != i) return false;
  for (std::size_t p = 0; p < kPrayerCount; ++p)
    if (ColumnOf(static_cast<Prayer>(p)).prayer != static_cast<Prayer>(p)) return false;
  return true;
}());

}  // namespace mwq
