// Writes the month starts of ICU's two Islamic calendars, Umm al-Qura and
// civil, over the program's years as a C++ table, so the program gives ICU's
// dates without loading ICU:
//   make_hijri_tables OUTPUT
// The dates are taken exactly as they were asked of ICU at run time: the
// calendar in GMT set to each day's noon.
#include <unicode/ucal.h>
#include <unicode/uclean.h>
#include <unicode/uversion.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;
// Days from 1970-01-01. The walk covers ICU's Umm al-Qura tables (1300 to
// 1600 AH, 1882 to 2174) whole, beyond which both calendars are the tabular
// rule; the program's years (1900 to 2300, and two days of adjustment either
// way) must lie in whole years of the table.
constexpr int kWalkFirst = -62'091;    // 1800-01-01
constexpr int kWalkLast = 157'419;     // 2400-12-31
constexpr int kNeededFirst = -25'569;  // 1899-12-30
constexpr int kNeededLast = 120'896;   // 2301-01-02

struct Month {
  int year;
  int month;  // 1..12
};

struct Close {
  void operator()(UCalendar* c) const { ucal_close(c); }
};

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "make_hijri_tables: %s\n", why.c_str());
  std::exit(1);
}

// Each 1 Muharram in the walk with its day and the lengths of its twelve
// months, the 30-day ones as bits (bit 0 Muharram).
struct YearRow {
  int year;
  int firstDay;
  unsigned longMonths;
};

std::vector<YearRow> Years(const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  const UChar gmt[] = {'G', 'M', 'T', 0};
  std::unique_ptr<UCalendar, Close> calendar(ucal_open(gmt, -1, locale, UCAL_DEFAULT, &status));
  if (U_FAILURE(status)) Fail(std::string("ICU cannot make ") + locale + ": " + u_errorName(status));
  std::map<std::pair<int, int>, int> starts;  // (year, month) -> first day
  for (int day = kWalkFirst; day <= kWalkLast;) {
    ucal_setMillis(calendar.get(), (day + 0.5) * kMillisecondsPerDay, &status);
    const int date = ucal_get(calendar.get(), UCAL_DATE, &status);
    const Month m{ucal_get(calendar.get(), UCAL_EXTENDED_YEAR, &status),
                  ucal_get(calendar.get(), UCAL_MONTH, &status) + 1};
    if (U_FAILURE(status)) Fail(std::string("ICU cannot convert a date: ") + u_errorName(status));
    if (date == 1) starts[{m.year, m.month}] = day;
    // No month is shorter than 29 days: the next first day is 29 or 30 on.
    day += date == 1 ? 29 : 1;
  }
  std::vector<YearRow> rows;
  for (const auto& [key, firstDay] : starts) {
    const auto [year, month] = key;
    const auto next = starts.find({year + 1, 1});
    if (month != 1 || next == starts.end()) continue;
    YearRow row{year, firstDay, 0};
    for (int m = 1; m <= 12; ++m) {
      const auto start = starts.find({year, m});
      const auto end = m == 12 ? next : starts.find({year, m + 1});
      if (start == starts.end() || end == starts.end())
        Fail("a month of " + std::to_string(year) + " has no first day");
      const int length = end->second - start->second;
      if (length != 29 && length != 30) Fail("a month of " + std::to_string(length) + " days");
      if (length == 30) row.longMonths |= 1u << (m - 1);
    }
    if (!rows.empty() && rows.back().year + 1 != year) Fail("the years are not one after another");
    rows.push_back(row);
  }
  if (rows.empty() || rows.front().firstDay > kNeededFirst) Fail("the table starts too late");
  const int lastEnd = rows.back().firstDay + 348 + std::popcount(rows.back().longMonths);
  if (lastEnd <= kNeededLast) Fail("the table ends too early");
  return rows;
}

void WriteTable(std::ostream& out, const char* name, const std::vector<YearRow>& rows) {
  out << "constexpr int k" << name << "FirstYear = " << rows.front().year << ";\n";
  out << "constexpr HijriYearStart k" << name << "Years[] = {\n";
  for (const YearRow& r : rows)
    out << "    {" << r.firstDay << ", 0x" << std::hex << r.longMonths << std::dec << "},\n";
  out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: make_hijri_tables OUTPUT");
  std::ostringstream text;
  text << "// Made by tools/hijri_tables/make_hijri_tables from ICU " << U_ICU_VERSION
       << ": each year's 1 Muharram in days from 1970-01-01 and its 30-day months as bits.\n";
  WriteTable(text, "UmmAlQura", Years("en@calendar=islamic-umalqura"));
  WriteTable(text, "Civil", Years("en@calendar=islamic-civil"));
  u_cleanup();  // ICU's caches freed, for the leak checker of the test build
  // Written whole, so a stopped build leaves no half table.
  if (!mwq::WriteFileAtomically(argv[1], text.str())) Fail(std::string("cannot write ") + argv[1]);
  return 0;
}
