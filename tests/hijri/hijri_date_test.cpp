/*
 * Checks the conversion of Gregorian days to Hijri dates against separate yardsticks: fixed
 * published days, ICU driven by IcuReference, and the tabular arithmetic of TabularDay. Long spans
 * of days are walked one by one or in steps, with Iso naming the day that failed. The later tests
 * cover the day adjustment, refused input, the Ramadan check and the month names.
 */
#include "hijri/hijri_date.h"

#include <gtest/gtest.h>
#include <unicode/ucal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace mwq {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in HijriDate's own
// namespace; inside the unnamed one below it would not be found.
void PrintTo(const HijriDate& h, std::ostream* os) { *os << h.day << "/" << h.month << "/" << h.year; }

namespace {

using namespace std::chrono;

std::string Iso(sys_days d) {
  const year_month_day ymd{d};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()));
  return text;
}

constexpr sys_days kFirstDay{1900y / January / 1};
constexpr sys_days kLastDay{2300y / December / 31};

// ICU through its C interface, from Gregorian fields rather than an instant:
// another road to the same tables.
class IcuReference {
 public:
  // Both calendars run on GMT, so one instant falls on the same civil day in each. ICU calls do
  // nothing once status holds a failure, so the single check at the end covers both opens.
  explicit IcuReference(const char* calendar) {
    UErrorCode status = U_ZERO_ERROR;
    const UChar gmt[] = {'G', 'M', 'T', 0};
    gregorian_.reset(ucal_open(gmt, -1, "en@calendar=gregorian", UCAL_GREGORIAN, &status));
    islamic_.reset(ucal_open(gmt, -1, calendar, UCAL_DEFAULT, &status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  }
  HijriDate DateOf(year_month_day ymd) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU counts months from 0, hence the 1 taken off here and added back when the Hijri month is
    // read. The time is set to 06:00, well inside the day.
    ucal_setDateTime(gregorian_.get(), static_cast<int>(ymd.year()),
                     static_cast<int>(unsigned(ymd.month())) - 1, static_cast<int>(unsigned(ymd.day())), 6, 0,
                     0, &status);
    // The instant is the only thing passed between the two calendars: the Gregorian one turns
    // fields into milliseconds, and the Islamic one turns those back into its own fields.
    ucal_setMillis(islamic_.get(), ucal_getMillis(gregorian_.get(), &status), &status);
    HijriDate d{ucal_get(islamic_.get(), UCAL_DATE, &status),
                ucal_get(islamic_.get(), UCAL_MONTH, &status) + 1,
                ucal_get(islamic_.get(), UCAL_EXTENDED_YEAR, &status)};
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return d;
  }

 private:
  // unique_ptr skips the deleter for a null pointer, so a calendar that failed to open is not
  // closed.
  struct Close {
    void operator()(UCalendar* c) const { ucal_close(c); }
  };
  std::unique_ptr<UCalendar, Close> gregorian_, islamic_;
};

// The tabular rule of 30-year cycles, leap years 2, 5, 7, 10, 13, 16, 18, 21,
// 24, 26 and 29, counted from 1 Muharram 1 AH = 16 July 622 (Julian), a Friday.
bool IsTabularLeapYear(int year) { return (14 + 11 * year) % 30 < 11; }
// Odd months have 30 days and even ones 29, save that month 12 has 30 in a leap year. For 1447,
// (14 + 11 * 1447) % 30 is 1, below 11, so its month 12 has 30 days; 1446 gives 20, so 29.
int TabularMonthLength(int year, int month) {
  return month == 12 && IsTabularLeapYear(year) ? 30 : 29 + month % 2;
}
// Counts the days since 1/1/1. (3 + 11 * year) / 30 is the number of leap years before this one,
// and month / 2 the number of 30-day months already past. For 28/8/1317 the sum is 465864 + 483 +
// 203 + 4 + 27 = 466581; with the epoch at -492148 that gives -25567, which is 1 January 1900.
sys_days TabularDay(const HijriDate& h) {
  constexpr int kEpochFromUnix = 1948440 - 2440588;  // Julian day numbers of 1 Muharram 1 and 1 Jan 1970
  const int count =
      (h.year - 1) * 354 + (3 + 11 * h.year) / 30 + 29 * (h.month - 1) + h.month / 2 + h.day - 1;
  return sys_days{days{kEpochFromUnix + count}};
}

// Days fixed by Saudi Arabia's published Umm al-Qura calendar.
TEST(HijriDateTest, PublishedUmmAlQuraDays) {
  struct Case {
    year_month_day gregorian;
    HijriDate hijri;
  };
  HijriConverter converter(HijriCalendar::kUmmAlQura);
  // Neighbouring days pin the month's length as well as its start: 17 February 2026 is 29/8 and
  // the 18th is 1/9, so month 8 of 1447 had 29 days.
  for (const Case& c : {Case{2026y / February / 18, {1, 9, 1447}}, Case{2026y / February / 17, {29, 8, 1447}},
                        Case{2025y / June / 26, {1, 1, 1447}}, Case{2025y / March / 1, {1, 9, 1446}},
                        Case{2025y / March / 30, {1, 10, 1446}}, Case{2025y / June / 6, {10, 12, 1446}}}) {
    EXPECT_EQ(converter.DateOf(c.gregorian), c.hijri) << Iso(sys_days{c.gregorian});
  }
}

TEST(HijriDateTest, EveryDayMatchesIcuInBothCalendars) {
  struct Case {
    HijriCalendar calendar;
    const char* icuLocale;
  };
  for (const Case c : {Case{HijriCalendar::kUmmAlQura, "en@calendar=islamic-umalqura"},
                       Case{HijriCalendar::kCivil, "en@calendar=islamic-civil"}}) {
    HijriConverter converter(c.calendar);
    IcuReference icu(c.icuLocale);
    for (sys_days d = kFirstDay; d <= kLastDay; d += days{1}) {
      // ASSERT leaves the test at the first mismatch; with EXPECT a wrong rule could report many
      // of the more than 146,000 days.
      ASSERT_EQ(converter.DateOf(year_month_day{d}), icu.DateOf(year_month_day{d}))
          << Iso(d) << " " << c.icuLocale;
    }
  }
}

// Beyond the months taken from ICU at build time the converter keeps to the
// tabular rule; ICU does the same, so the dates still agree, either side of
// the table's ends and far from them.
TEST(HijriDateTest, BeyondTheBuiltMonthsStillIcusDates) {
  struct Case {
    HijriCalendar calendar;
    const char* icuLocale;
  };
  struct Span {
    sys_days first, last;
    int step;
  };
  for (const Case c : {Case{HijriCalendar::kUmmAlQura, "en@calendar=islamic-umalqura"},
                       Case{HijriCalendar::kCivil, "en@calendar=islamic-civil"}}) {
    HijriConverter converter(c.calendar);
    IcuReference icu(c.icuLocale);
    // The first span starts on 15 October 1582, where ICU's Gregorian calendar by default takes
    // over from the Julian; earlier dates would not match std::chrono, which is Gregorian
    // throughout. The spans around 1800 and 2401 go day by day, the long ones in steps of 7 and 97
    // days.
    for (const Span span : {Span{sys_days{1582y / October / 15}, sys_days{1799y / December / 31}, 7},
                            Span{sys_days{1799y / January / 1}, sys_days{1801y / January / 31}, 1},
                            Span{sys_days{2400y / January / 1}, sys_days{2401y / March / 31}, 1},
                            Span{sys_days{2401y / January / 1}, sys_days{9999y / December / 31}, 97}}) {
      for (sys_days d = span.first; d <= span.last; d += days{span.step}) {
        ASSERT_EQ(converter.DateOf(year_month_day{d}), icu.DateOf(year_month_day{d}))
            << Iso(d) << " " << c.icuLocale;
      }
    }
  }
}

TEST(HijriDateTest, CivilCalendarFollowsTheTabularRule) {
  HijriConverter converter(HijriCalendar::kCivil);
  for (sys_days d = kFirstDay; d <= kLastDay; d += days{1}) {
    const HijriDate h = converter.DateOf(year_month_day{d});
    // The day's range is checked separately because TabularDay is plain arithmetic and maps 30/2
    // and 1/3 of a year to the same day. The equality below would therefore accept a day that
    // overruns its month.
    ASSERT_GE(h.day, 1) << Iso(d);
    ASSERT_LE(h.day, TabularMonthLength(h.year, h.month)) << Iso(d);
    ASSERT_EQ(TabularDay(h), d) << Iso(d) << " gave " << h.day << "/" << h.month << "/" << h.year;
  }
}

// ICU's Umm al-Qura tables run from 1300 to 1600 AH (1882 to 2174): 1900 is
// inside them and differs from the tabular rule on some days; by 2300
// (about 1729 AH) ICU falls back to the tabular rule, so both calendars show
// the same date, 1 January 2300 being 8 Dhu al-Hijjah 1729.
TEST(HijriDateTest, UmmAlQuraBeyondItsTablesIsTheTabularRule) {
  HijriConverter ummAlQura(HijriCalendar::kUmmAlQura);
  HijriConverter civil(HijriCalendar::kCivil);
  EXPECT_EQ(ummAlQura.DateOf(1900y / January / 1), (HijriDate{29, 8, 1317}));
  EXPECT_EQ(civil.DateOf(1900y / January / 1), (HijriDate{28, 8, 1317}));
  EXPECT_EQ(ummAlQura.DateOf(2300y / January / 1), (HijriDate{8, 12, 1729}));
  // Each comparison adds 0 or 1. For 1900 it is enough that some day differs, which shows that the
  // two calendars are not simply the same rule there; in 2300 each day must agree.
  int differing1900 = 0;
  for (sys_days d{1900y / January / 1}; d <= sys_days{1900y / December / 31}; d += days{1}) {
    differing1900 += ummAlQura.DateOf(year_month_day{d}) != civil.DateOf(year_month_day{d});
  }
  EXPECT_GT(differing1900, 0);
  for (sys_days d{2300y / January / 1}; d <= sys_days{2300y / December / 31}; d += days{1}) {
    ASSERT_EQ(ummAlQura.DateOf(year_month_day{d}), civil.DateOf(year_month_day{d})) << Iso(d);
  }
}

TEST(HijriDateTest, AdjustmentCarriesAcrossMonthAndYearEnds) {
  struct Case {
    year_month_day gregorian;
    int adjustment;
    HijriDate hijri;
  };
  HijriConverter converter(HijriCalendar::kUmmAlQura);
  // The adjustment moves by whole days through the calendar, not just the day number: 1/9/1447
  // less one is 29/8, as month 8 had 29 days, and 1/1/1447 less one is 29/12/1446.
  for (const Case& c :
       {Case{2026y / February / 17, 1, {1, 9, 1447}}, Case{2026y / February / 16, 2, {1, 9, 1447}},
        Case{2026y / February / 18, -1, {29, 8, 1447}}, Case{2026y / February / 18, -2, {28, 8, 1447}},
        Case{2025y / June / 26, -1, {29, 12, 1446}}, Case{2025y / June / 25, 1, {1, 1, 1447}},
        Case{2026y / February / 18, 0, {1, 9, 1447}}}) {
    EXPECT_EQ(converter.DateOf(c.gregorian, c.adjustment), c.hijri)
        << Iso(sys_days{c.gregorian}) << " " << c.adjustment;
  }
}

TEST(HijriDateTest, RefusesImpossibleInput) {
  HijriConverter converter(HijriCalendar::kCivil);
  // std::chrono builds 30 February without complaint and only ok() tells it is no date, so the
  // refusal has to come from the converter.
  EXPECT_THROW(converter.DateOf(2026y / February / 30), std::invalid_argument);
  EXPECT_THROW(converter.DateOf(2026y / February / 18, 3), std::invalid_argument);
  EXPECT_THROW(converter.DateOf(2026y / February / 18, -3), std::invalid_argument);
}

TEST(HijriDateTest, RamadanOfTheDate) {
  EXPECT_FALSE(IsInRamadan(2026y / February / 17, HijriCalendar::kUmmAlQura));
  EXPECT_TRUE(IsInRamadan(2026y / February / 18, HijriCalendar::kUmmAlQura));
  // The adjustment counts towards the answer: the 17th is 29/8 by the calendar, and one day more
  // makes it 1/9.
  EXPECT_TRUE(IsInRamadan(2026y / February / 17, HijriCalendar::kUmmAlQura, 1));
  EXPECT_FALSE(IsInRamadan(2025y / March / 30, HijriCalendar::kUmmAlQura));  // Eid al-Fitr 1446
  EXPECT_TRUE(IsInRamadan(2025y / March / 29, HijriCalendar::kUmmAlQura));
}

TEST(HijriDateTest, MonthNames) {
  EXPECT_EQ(HijriMonthName(1), "Muharram");
  EXPECT_EQ(HijriMonthName(kRamadan), "Ramadan");
  EXPECT_EQ(HijriMonthName(10), "Shawwal");
  EXPECT_EQ(HijriMonthName(12), "Dhu al-Hijjah");
  // A month outside 1 to 12 gives an empty name, not an exception.
  EXPECT_EQ(HijriMonthName(0), "");
  EXPECT_EQ(HijriMonthName(13), "");
}

}  // namespace
}  // namespace mwq
