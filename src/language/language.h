#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/language_tags.h"
#include "language/message.h"
#include "language/mo_catalog.h"
#include "prayer_instants/prayer_instants.h"

namespace mwq {

// CLDR's names of one language, taken from ICU when the program is built.
struct CalendarNames {
  std::string_view code;
  std::string_view weekdays[7];       // Sunday first
  std::string_view shortWeekdays[7];  // Sunday first
  std::string_view months[12];        // as a date has them: "января"
  std::string_view monthsAlone[12];   // as a heading has them: "январь"
  std::string_view hijriMonths[12];
  std::string_view datePattern;  // the full date: "EEEE, d MMMM y"
};

// The language of a run: its catalog, its calendar names and how it writes
// digits and its direction. English (the default) has no catalog: every
// message is its own text.
class Language {
 public:
  Language();
  Language(const LanguageInfo& info, std::optional<MoCatalog> catalog);

  std::string_view code() const { return info_->code; }
  bool RightToLeft() const { return info_->rightToLeft; }
  bool IsEnglish() const { return info_->code == "en"; }

  // The translation of the message, or the message itself.
  std::string_view Text(std::string_view message) const;
  // The translation with each %s (or %N$s) replaced by the argument, in order.
  std::string Format(std::string_view message, std::initializer_list<std::string_view> arguments) const;
  std::string Format(std::string_view message, const std::vector<std::string_view>& arguments) const;
  // The message with its arguments, in the language.
  std::string Say(const Message& message) const;

  // The prayer's name, Jumu'ah for Zuhr on a Friday.
  std::string_view PrayerName(Prayer prayer, std::chrono::weekday day) const;
  std::string_view WeekdayName(std::chrono::weekday day) const;
  std::string_view ShortWeekdayName(std::chrono::weekday day) const;
  std::string_view MonthName(unsigned month) const;  // a heading's, 1..12
  std::string_view HijriMonthName(int month) const;  // 1..12; English as the copies spell them
  // "Friday, January 1, 2027" as the language writes a full date, in its digits.
  std::string LongDate(std::chrono::year_month_day date) const;

  // Digits in the language's own script, unless KeepAsciiDigits was asked.
  std::string Digits(std::string_view text) const;
  void KeepAsciiDigits() { asciiDigits_ = true; }
  bool NativeDigits() const { return !asciiDigits_ && info_->digits != DigitScript::kAscii; }
  // The code point of the digit zero the language writes; 0 for 0-9.
  unsigned DigitZero() const;

  // A time or a number inside a right-to-left line, between a left-to-right
  // isolate and its end so that it keeps its order; as it is elsewhere.
  std::string Isolated(std::string_view text) const;
  // A name of unknown direction (a place) inside a line: a first-strong isolate.
  std::string IsolatedName(std::string_view text) const;

  const CalendarNames& Names() const { return *names_; }

 private:
  const LanguageInfo* info_;
  const CalendarNames* names_;
  std::shared_ptr<const MoCatalog> catalog_;  // shared: a server's requests copy the language
  bool asciiDigits_ = false;
};

// The columns a terminal gives the text: each character one, combining marks
// and the invisible direction marks none.
std::size_t ShownWidth(std::string_view utf8);

// The text padded with spaces to `width` columns (the start, with `atEnd`
// false), never cut.
std::string PadShown(std::string_view text, std::size_t width, bool atEnd = true);

// Marks a message for xgettext where it is not translated at once.
constexpr const char* Marked(const char* message) { return message; }

// The prayers' names as the table of columns spells them, for xgettext.
inline constexpr const char* kPrayerWords[] = {
    Marked("Fajr"),    Marked("Sunrise"),          Marked("Zuhr"),
    Marked("Asr"),     Marked("Maghrib"),          Marked("Isha"),
    Marked("Jumu'ah"), Marked("Fajr (1/7 night)"), Marked("Isha (1/7 night)")};

}  // namespace mwq
