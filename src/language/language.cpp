/*
 * Puts the program's output into one language: messages from an optional gettext catalog, weekday
 * and month names from the CLDR table, digits and direction marks according to LanguageInfo. Text
 * looks a message up and falls back to the message itself; Format, Say and PrayerName build on it.
 * LongDate joins the calendar names and passes the result through Digits. ShownWidth and PadShown
 * stand outside the class and measure text in terminal columns instead of bytes.
 */
#include "language/language.h"

#include <cstdint>

#include "gazetteer/utf8.h"
#include "hijri/hijri_date.h"

namespace mwq {

namespace {

constexpr CalendarNames kCalendarNames[] = {
#include "cldr_names.inc"
};

// A code without an entry gets the first one, which the default constructor also pairs with the
// first of kLanguages, so the order of the generated table matters.
const CalendarNames& NamesOf(std::string_view code) {
  for (const CalendarNames& names : kCalendarNames)
    if (names.code == code) return names;
  return kCalendarNames[0];
}

// The marks a terminal draws over the character before, and the invisible
// format characters: the scripts of the program's languages.
bool TakesNoColumn(std::uint32_t c) {
  // Both ends of each pair belong to the range. The isolates 0x2066 to 0x2069 are covered, so text
  // from Isolated keeps its width.
  constexpr std::uint32_t kRanges[][2] = {
      {0x0300, 0x036f}, {0x0483, 0x0489}, {0x0610, 0x061a}, {0x064b, 0x065f}, {0x0670, 0x0670},
      {0x06d6, 0x06dc}, {0x06df, 0x06e4}, {0x06e7, 0x06e8}, {0x06ea, 0x06ed}, {0x0981, 0x0981},
      {0x09bc, 0x09bc}, {0x09c1, 0x09c4}, {0x09cd, 0x09cd}, {0x09e2, 0x09e3}, {0x200b, 0x200f},
      {0x202a, 0x202e}, {0x2066, 0x2069}, {0xfe00, 0xfe0f}};
  for (const auto& range : kRanges)
    if (c >= range[0] && c <= range[1]) return true;
  return false;
}

constexpr std::string_view kLeftToRightIsolate = "\u2066";
constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopIsolate = "\u2069";

}  // namespace

Language::Language() : info_(&kLanguages[0]), names_(&kCalendarNames[0]) {}

// Keeps the address of `info`, so it must outlive the object and its copies; entries of kLanguages
// do.
Language::Language(const LanguageInfo& info, std::optional<MoCatalog> catalog)
    : info_(&info),
      names_(&NamesOf(info.code)),
      catalog_(catalog ? std::make_shared<const MoCatalog>(std::move(*catalog)) : nullptr) {}

// The view points into the catalog or, when nothing is found, into the caller's own text, so it
// must not outlive either.
std::string_view Language::Text(std::string_view message) const {
  if (catalog_)
    if (const std::optional<std::string_view> found = catalog_->Find(message)) return *found;
  return message;
}

std::string Language::Format(std::string_view message,
                             std::initializer_list<std::string_view> arguments) const {
  return Format(message, std::vector<std::string_view>(arguments));
}

std::string Language::Say(const Message& message) const {
  return Format(message.pattern,
                std::vector<std::string_view>(message.arguments.begin(), message.arguments.end()));
}

std::string EnglishOf(const Message& message) { return Language().Say(message); }

// Walks the translated pattern once. Plain %s places take the arguments in turn, and numbered ones
// pick theirs without moving that turn: "%2$s, %1$s" with "a" and "b" gives "b, a". A place beyond
// the arguments is filled with nothing.
std::string Language::Format(std::string_view message, const std::vector<std::string_view>& arguments) const {
  const std::string_view pattern = Text(message);
  std::string out;
  std::size_t next = 0;
  const auto argument = [&arguments](std::size_t index) {
    return index < arguments.size() ? arguments[index] : std::string_view();
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
    } else if (pattern[i + 1] == 's') {
      out += argument(next++);
      ++i;
    } else {
      // `i` stays on the percent sign until the whole place is recognised; otherwise that sign
      // alone is written and the rest is copied as ordinary text, so "%d" stays "%d". The limit on
      // n keeps a long number from overflowing.
      std::size_t j = i + 1, n = 0;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && n < 100)
        n = n * 10 + (pattern[j++] - '0');
      // Places count from 1, so 0 is refused before n - 1 could wrap round.
      if (n > 0 && j + 1 < pattern.size() && pattern[j] == '$' && pattern[j + 1] == 's') {
        out += argument(n - 1);
        i = j + 1;
      } else {
        out += '%';
      }
    }
  }
  return out;
}

std::string_view Language::PrayerName(Prayer prayer, std::chrono::weekday day) const {
  return Text(PrayerNameOn(prayer, day));
}

std::string_view Language::WeekdayName(std::chrono::weekday day) const {
  return names_->weekdays[day.c_encoding()];
}

std::string_view Language::ShortWeekdayName(std::chrono::weekday day) const {
  return names_->shortWeekdays[day.c_encoding()];
}

std::string_view Language::MonthName(unsigned month) const {
  return month >= 1 && month <= 12 ? names_->monthsAlone[month - 1] : std::string_view();
}

std::string_view Language::HijriMonthName(int month) const {
  // The qualified name is needed: inside the class the plain one would find this method again.
  if (IsEnglish() || month < 1 || month > 12) return mwq::HijriMonthName(month);
  return names_->hijriMonths[month - 1];
}

// Reads the pattern in runs of one repeated character. In English, "EEEE, d MMMM y" for 1 January
// 2027 gives "Friday, 1 January 2027". The date must exist, as its month indexes the names.
std::string Language::LongDate(std::chrono::year_month_day date) const {
  const std::string_view pattern = names_->datePattern;
  const auto weekday = std::chrono::weekday{std::chrono::sys_days{date}};
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == '\'') {  // a quoted literal
      const std::size_t end = pattern.find('\'', i + 1);
      // Without a closing quote the literal runs to the end of the pattern.
      out += pattern.substr(i + 1, (end == std::string_view::npos ? pattern.size() : end) - i - 1);
      i = end == std::string_view::npos ? pattern.size() : end + 1;
      continue;
    }
    if (c == 'E') {
      out += WeekdayName(weekday);
    } else if (c == 'M' || c == 'L') {
      out += run >= 4 ? names_->months[static_cast<unsigned>(date.month()) - 1]
                      : std::to_string(static_cast<unsigned>(date.month()));
    } else if (c == 'd') {
      const std::string day = std::to_string(static_cast<unsigned>(date.day()));
      out += (run == 2 && day.size() < 2 ? "0" : "") + day;
    } else if (c == 'y') {
      out += std::to_string(static_cast<int>(date.year()));
    } else {
      out += pattern.substr(i, run);
    }
    i += run;
  }
  return Digits(out);
}

unsigned Language::DigitZero() const {
  if (!NativeDigits()) return 0;
  return info_->digits == DigitScript::kArabicIndic ? 0x0660 : 0x06f0;
}

std::string Language::Digits(std::string_view text) const {
  if (!NativeDigits()) return std::string(text);
  const std::uint32_t zero = DigitZero();
  std::string out;
  // A native digit takes two bytes in UTF-8, so twice the length is enough. Bytes of longer
  // characters fall outside '0' to '9' and are copied unchanged.
  out.reserve(text.size() * 2);
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      AppendUtf8(out, static_cast<char32_t>(zero + static_cast<std::uint32_t>(c - '0')));
    } else {
      out += c;
    }
  }
  return out;
}

std::string Language::Isolated(std::string_view text) const {
  if (!RightToLeft()) return std::string(text);
  return std::string(kLeftToRightIsolate) + std::string(text) + std::string(kPopIsolate);
}

std::string Language::IsolatedName(std::string_view text) const {
  if (!RightToLeft()) return std::string(text);
  return std::string(kFirstStrongIsolate) + std::string(text) + std::string(kPopIsolate);
}

std::size_t ShownWidth(std::string_view utf8) {
  std::size_t width = 0;
  // A malformed byte counts as one U+FFFD.
  for (std::size_t at = 0; at < utf8.size();) {
    const gazetteer::Utf8CodePoint code = gazetteer::DecodeUtf8(utf8, at);
    width += TakesNoColumn(code.value) ? 0 : 1;
    at += code.length;
  }
  return width;
}

std::string PadShown(std::string_view text, std::size_t width, bool atEnd) {
  // Counted in columns, since the byte length would give non-ASCII text too little padding.
  const std::size_t shown = ShownWidth(text);
  if (shown >= width) return std::string(text);
  const std::string padding(width - shown, ' ');
  return atEnd ? std::string(text) + padding : padding + std::string(text);
}

}  // namespace mwq
