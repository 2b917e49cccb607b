/*
 * Checks which date and time texts parse, and what instant they stand for. Each accepted text goes
 * through ParseIsoDateTime and then InstantOf, and the result is compared as UTC text; each
 * refused one must throw with the full message.
 */
#include "next_prayer/iso_date_time.h"

#include <gtest/gtest.h>

#include <string>

#include "prayer_instants/utc_text.h"

namespace mwq {
namespace {

using namespace std::chrono;

TEST(IsoDateTimeTest, FormsThatParse) {
  struct Case {
    const char* text;
    const char* instant;  // with a local time taken at +03:00
    bool hasOffset;
  };
  // An offset in the text is subtracted to reach UTC: 14:15+0530 is 08:45Z, and 23:30-03:30 is
  // 03:00Z on the next day. Fractions of a second are dropped, not rounded, so 30.75 stays at 30.
  for (const Case c : {
           Case{"2026-02-18T14:15", "2026-02-18T11:15:00Z", false},
           Case{"2026-02-18T14:15:30", "2026-02-18T11:15:30Z", false},
           Case{"2026-02-18 14:15:30.75", "2026-02-18T11:15:30Z", false},
           Case{"2026-02-18t14:15:30,5", "2026-02-18T11:15:30Z", false},
           Case{"2026-02-18T14:15Z", "2026-02-18T14:15:00Z", true},
           Case{"2026-02-18T14:15:00z", "2026-02-18T14:15:00Z", true},
           Case{"2026-02-18T14:15:00+03:00", "2026-02-18T11:15:00Z", true},
           Case{"2026-02-18T14:15+0530", "2026-02-18T08:45:00Z", true},
           Case{"2026-02-18T01:15-05", "2026-02-18T06:15:00Z", true},
           Case{"2026-02-18T23:30:00-03:30", "2026-02-19T03:00:00Z", true},
           Case{"2024-02-29T00:00", "2024-02-28T21:00:00Z", false},
           Case{"1900-01-01T00:00Z", "1900-01-01T00:00:00Z", true},
       }) {
    const IsoDateTime t = ParseIsoDateTime(c.text);
    EXPECT_EQ(t.offset.has_value(), c.hasOffset) << c.text;
    // The 3h counts only when the text has no offset: 14:15 becomes 11:15Z, while 14:15Z stays as
    // it is.
    EXPECT_EQ(UtcText(InstantOf(t, 3h)), c.instant) << c.text;
  }
}

TEST(IsoDateTimeTest, FormsThatDoNot) {
  // Besides broken shapes, these include well-formed texts whose values cannot be: 29 February in
  // a common year, hour 24, second 60, an offset of 24 hours. Anything after a complete time is
  // refused too, even one space.
  for (const char* text : {"",
                           "2026-02-18",
                           "14:15",
                           "2026-02-18T14",
                           "2026-02-18T14:15:",
                           "2026-2-18T14:15",
                           "2026-02-30T14:15",
                           "2025-02-29T14:15",
                           "2026-13-01T14:15",
                           "2026-02-18T24:00",
                           "2026-02-18T14:60",
                           "2026-02-18T14:15:60",
                           "2026-02-18T14:15:00.",
                           "2026-02-18X14:15",
                           "2026-02-18T14:15+3",
                           "2026-02-18T14:15+03:",
                           "2026-02-18T14:15+24:00",
                           "2026-02-18T14:15+03:60",
                           "2026-02-18T14:15 ",
                           "2026-02-18T14:15Zx",
                           "now"}) {
    try {
      ParseIsoDateTime(text);
      // This failure is not fatal, so the remaining texts are still tried.
      ADD_FAILURE() << "parsed: " << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "\"" + std::string(text) +
                                           "\" is not an ISO 8601 date and time such as 2026-02-18T14:15 or "
                                           "2026-02-18T14:15:00+03:00");
    }
  }
}

}  // namespace
}  // namespace mwq
