// Writes CLDR's names of the weekdays, the Gregorian and the Hijri months and
// the full date pattern of each of the program's languages, as ICU gives
// them, as a C++ table, so the program names dates without loading ICU:
//   make_cldr_names OUTPUT
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "platform/file_io.h"

namespace {

// The languages the program has catalogs for, each with the ICU locale its
// names come from; the program's English is British, as its words are.
struct Wanted {
  const char* code;
  const char* locale;
};
constexpr Wanted kLanguages[] = {{"en", "en_GB"}, {"ar", "ar"}, {"ur", "ur"}, {"fa", "fa"}, {"tr", "tr"},
                                 {"ms", "ms"},    {"id", "id"}, {"bn", "bn"}, {"fr", "fr"}, {"ru", "ru"}};

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "make_cldr_names: %s\n", why.c_str());
  std::exit(1);
}

// A C++ string literal of the UTF-8 text: every byte outside ASCII escaped.
std::string Literal(const icu::UnicodeString& text) {
  std::string utf8;
  text.toUTF8String(utf8);
  std::ostringstream out;
  out << '"';
  for (const unsigned char c : utf8) {
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\' || c == '?') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", c);
      out << escaped;
    } else {
      out << c;
    }
  }
  out << '"';
  return out.str();
}

void List(std::ostream& out, const icu::UnicodeString* names, int count, int first, int wanted) {
  if (count < first + wanted) Fail("ICU gave too few names: " + std::to_string(count));
  out << "{";
  for (int i = first; i < first + wanted; ++i) out << (i > first ? ", " : "") << Literal(names[i]);
  out << "}";
}

void Language(std::ostream& out, const char* code, const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale gregorian(locale);
  const icu::DateFormatSymbols symbols(gregorian, status);
  // A format on the Islamic calendar has its month names.
  const icu::Locale islamic((std::string(locale) + "@calendar=islamic").c_str());
  const icu::SimpleDateFormat hijriFormat(icu::UnicodeString("MMMM"), islamic, status);
  if (U_FAILURE(status)) Fail(std::string("ICU has no Hijri names for ") + code);
  const icu::DateFormatSymbols& hijri = *hijriFormat.getDateFormatSymbols();
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateInstance(icu::DateFormat::kFull, gregorian));
  if (U_FAILURE(status) || !format) Fail(std::string("ICU has no date names for ") + code);
  icu::UnicodeString pattern;
  static_cast<icu::SimpleDateFormat*>(format.get())->toPattern(pattern);
  using Symbols = icu::DateFormatSymbols;
  // Each list in the order of the program's table. ICU's weekdays start at
  // index 1 with Sunday; a month on its own (a heading) takes the
  // nominative: "январь", not "января".
  struct Wanted {
    const Symbols& symbols;
    bool weekdays;
    Symbols::DtContextType context;
    Symbols::DtWidthType width;
  };
  const Wanted lists[] = {{symbols, true, Symbols::FORMAT, Symbols::WIDE},
                          {symbols, true, Symbols::FORMAT, Symbols::ABBREVIATED},
                          {symbols, false, Symbols::FORMAT, Symbols::WIDE},
                          {symbols, false, Symbols::STANDALONE, Symbols::WIDE},
                          {hijri, false, Symbols::FORMAT, Symbols::WIDE}};
  out << "    {\"" << code << "\"";
  for (const Wanted& w : lists) {
    int count = 0;
    const icu::UnicodeString* names = w.weekdays ? w.symbols.getWeekdays(count, w.context, w.width)
                                                 : w.symbols.getMonths(count, w.context, w.width);
    out << ",\n     ";
    List(out, names, count, w.weekdays ? 1 : 0, w.weekdays ? 7 : 12);
  }
  out << ",\n     " << Literal(pattern) << "},\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: make_cldr_names OUTPUT");
  std::ostringstream out;
  out << "// Made by tools/cldr_names/make_cldr_names from ICU " << U_ICU_VERSION
      << "'s CLDR data; do not edit.\n";
  out << "// Language, weekdays (Sunday first) wide and short, months in a date and alone, Hijri months, "
         "full date\n"
         "// pattern.\n";
  for (const Wanted& wanted : kLanguages) Language(out, wanted.code, wanted.locale);
  // Written whole, so a stopped build leaves no half table.
  if (!mwq::WriteFileAtomically(argv[1], out.str())) Fail(std::string("cannot write ") + argv[1]);
  return 0;
}
