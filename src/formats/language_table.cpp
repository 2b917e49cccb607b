/*
 * Lays out a timetable as aligned text in a given language, for one day or for a month. Both texts
 * open with a heading and the zone, measure their columns before they pad them, and close with the
 * notes that explain the marks. AskedPrayers picks the prayers and CellOf finds their times, both
 * through SourceOf, so names and times follow the same settings. TimeNames gives the names alone,
 * paired with their keys.
 */
#include "formats/language_table.h"

#include <cstdio>
#include <vector>

#include "formats/hijri_fields.h"
#include "formats/machine_formats.h"
#include "zones/zone_clock.h"

namespace mwq {

namespace {

using std::chrono::sys_days;
using std::chrono::weekday;

constexpr std::string_view kNoTime = "--:--";
constexpr const char* kImsak = Marked("Imsak");
constexpr const char* kMiddleOfNight = Marked("Middle of the night");
constexpr const char* kLastThird = Marked("Last third of the night");

std::string DialText(const std::optional<TimetableTime>& time) {
  if (!time) return std::string(kNoTime);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", time->dial.hours, time->dial.minutes);
  return text;
}

// "UTC+03:00" for a day on the place's own meridian, to the minute as the
// times' own offsets are written.
std::string OffsetText(std::chrono::seconds offset) { return "UTC" + UtcOffsetText(offset); }

// Without a named zone the offset is that of the day's Zawal time, or zero where the day lacks
// one. The month's text passes its first day, so its line has that day's offset.
std::string ZoneLine(const TimetableQuery& query, const TimetableDay& day, const Language& language) {
  std::string zone = query.zone;
  if (zone.empty()) {
    const std::optional<TimetableTime>& noon = day.times[IndexOf(Column::kZawal)];
    zone = OffsetText(noon ? noon->offset : std::chrono::seconds{0});
  }
  return language.Format("Time zone: %s", {language.Isolated(language.Digits(zone))});
}

// The prayers the settings ask for, in the order of the day.
std::vector<Prayer> AskedPrayers(const TimetableQuery& query) {
  std::vector<Prayer> prayers;
  for (const Prayer prayer : kAllPrayers)
    if (SourceOf(prayer, query.settings, query.convention).asked) prayers.push_back(prayer);
  return prayers;
}

// Which column holds a prayer's time depends on the settings and the convention, so it is looked
// up by SourceOf and not fixed by the prayer.
std::string CellOf(const TimetableDay& day, Prayer prayer, const TimetableQuery& query) {
  return DialText(day.times[IndexOf(SourceOf(prayer, query.settings, query.convention).column)]);
}

// One line for each mark found in the table. The blank line before them is added only when there
// are notes, so a text without any ends at its last row.
std::string NotesText(const Timetable& table, const Language& language) {
  std::string notes;
  bool missing = false;
  for (const TimetableDay& day : table.days)
    for (const auto& time : day.times) missing = missing || !time;
  if (table.summerSeen) notes += "* " + std::string(language.Text("summer time")) + "\n";
  if (missing)
    notes += std::string(kNoTime) + " " + std::string(language.Text("no such time on that day")) + "\n";
  return notes.empty() ? notes : "\n" + notes;
}

}  // namespace

std::string LanguageDayText(const TimetableQuery& query, const Timetable& table, const Language& language) {
  // An empty table gives an empty text; front() below needs at least one day.
  if (table.days.empty()) return {};
  const TimetableDay& day = table.days.front();
  const weekday wd{sys_days{day.date}};
  std::string text =
      language.IsolatedName(PlaceNameText(query)) + " \u2014 " + language.LongDate(day.date) + "\n";
  if (day.hijri) text += HijriDateText(*day.hijri, language) + "\n";
  text += ZoneLine(query, day, language) + "\n\n";
  // The rows are gathered before any is written, since the width of the first column is known only
  // when all the names are.
  std::vector<std::pair<std::string, std::string>> rows;
  // Imsak is listed only where the settings ask for Fajr.
  if (SourceOf(Prayer::kFajr, query.settings, query.convention).asked)
    rows.emplace_back(language.Text(kImsak), DialText(day.imsak));
  for (const Prayer prayer : AskedPrayers(query))
    rows.emplace_back(language.PrayerName(prayer, wd), CellOf(day, prayer, query));
  rows.emplace_back(language.Text(kMiddleOfNight), DialText(day.middleOfNight));
  rows.emplace_back(language.Text(kLastThird), DialText(day.lastThirdOfNight));
  // Widths go by ShownWidth and not size(), because a name in UTF-8 can have more bytes than it
  // shows characters.
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, ShownWidth(row.first));
  for (const auto& [name, time] : rows) text += PadShown(name, width) + "  " + language.Digits(time) + "\n";
  return text + NotesText(table, language);
}

std::string LanguageMonthText(const TimetableQuery& query, const Timetable& table, const Language& language) {
  if (table.days.empty()) return {};
  const TimetableDay& first = table.days.front();
  std::string text = language.IsolatedName(PlaceNameText(query)) + " \u2014 " +
                     std::string(language.MonthName(static_cast<unsigned>(first.date.month()))) + " " +
                     language.Digits(std::to_string(static_cast<int>(first.date.year()))) + "\n";
  text += ZoneLine(query, first, language) + "\n\n";
  const std::vector<Prayer> prayers = AskedPrayers(query);
  // Each column as wide as its longest cell; the weekday's as its longest name.
  std::size_t dayWidth = ShownWidth(language.Text("Day"));
  // The 4 is what a row puts before the weekday's name: two places for the day's number, one for
  // the summer mark and a space.
  for (const TimetableDay& day : table.days)
    dayWidth = std::max(dayWidth, ShownWidth(language.ShortWeekdayName(weekday{sys_days{day.date}})) + 4);
  std::vector<std::size_t> widths;
  std::string heading = PadShown(language.Text("Day"), dayWidth);
  for (const Prayer prayer : prayers) {
    const std::string_view name = language.Text(PrayerName(prayer));
    // At least five wide, as "--:--" is, so a short name can't make its column narrower than the
    // cells under it.
    widths.push_back(std::max<std::size_t>(ShownWidth(name), kNoTime.size()));
    heading += "  " + PadShown(name, widths.back());
  }
  // The first day decides for the whole month whether there is a Hijri column. A later day without
  // a date just ends its row earlier.
  const bool hijri = first.hijri.has_value();
  if (hijri) heading += "  " + std::string(language.Text("Hijri"));
  // Cuts the padding after the last column. The 1 turns the index of the last character that isn't
  // a space into a length.
  text += heading.substr(0, heading.find_last_not_of(' ') + 1) + "\n";
  for (const TimetableDay& day : table.days) {
    std::string number = std::to_string(static_cast<unsigned>(day.date.day()));
    // The space goes in before Digits and the padding, so days 1 to 9 line up with 10 and after.
    if (number.size() < 2) number.insert(0, " ");
    // The mark's place is filled on each day, by "*" or a space, so the weekday names line up: the
    // 5th gives " 5* " in summer time and " 5  " outside it.
    std::string row = PadShown(language.Digits(number) + (day.summerTime ? "*" : " ") + " " +
                                   std::string(language.ShortWeekdayName(weekday{sys_days{day.date}})),
                               dayWidth);
    for (std::size_t i = 0; i < prayers.size(); ++i)
      row += "  " + PadShown(language.Digits(CellOf(day, prayers[i], query)), widths[i]);
    if (hijri && day.hijri)
      row += "  " + language.Digits(std::to_string(day.hijri->day)) + " " +
             std::string(language.HijriMonthName(day.hijri->month));
    text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
  }
  return text + NotesText(table, language);
}

std::vector<std::pair<std::string, std::string>> TimeNames(const Language& language) {
  std::vector<std::pair<std::string, std::string>> names;
  // The keys come from the same kPrayerColumns that JsonTable uses for a day's fields, so a
  // field's name can be looked up by its key.
  for (const PrayerColumn& column : kPrayerColumns)
    names.emplace_back(column.key, language.Text(column.name));
  names.emplace_back("imsak", language.Text(kImsak));
  names.emplace_back("middle_of_night", language.Text(kMiddleOfNight));
  names.emplace_back("last_third", language.Text(kLastThird));
  return names;
}

}  // namespace mwq
