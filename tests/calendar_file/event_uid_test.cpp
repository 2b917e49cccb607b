#include "calendar_file/event_uid.h"

#include <gtest/gtest.h>

namespace mwq {
namespace {

using namespace std::chrono;

TEST(EventUidTest, PlaceDateAndPrayer) {
  struct Case {
    CalendarPlace place;
    year_month_day date;
    Prayer prayer;
    const char* uid;
  };
  for (const Case& c : {
           Case{{"Makkah", 21.4225, 39.8262},
                2026y / February / 18,
                Prayer::kAsr,
                "20260218-asr-makkah-21.4225N-39.8262E@mawqitar"},
           Case{{"Buenos Aires", -34.6037, -58.3816},
                2030y / December / 1,
                Prayer::kFajrSeventh,
                "20301201-fajr7-buenosaires-34.6037S-58.3816W@mawqitar"},
           // Rounded to the ten-thousandth; a hair south of the equator is the equator.
           Case{{"Quito", -0.00001, -78.46784},
                1900y / January / 1,
                Prayer::kSunrise,
                "19000101-sunrise-quito-0.0000N-78.4678W@mawqitar"},
           // Nothing of the name left in ASCII letters and digits.
           Case{{"\u0627\u0644\u0642\u062F\u0633", 31.7683, 35.2137},
                2026y / July / 9,
                Prayer::kIsha,
                "20260709-isha-place-31.7683N-35.2137E@mawqitar"},
           Case{{"St. John's 2", 47.5615, -52.7126},
                2300y / December / 31,
                Prayer::kIshaSeventh,
                "23001231-isha7-stjohns2-47.5615N-52.7126W@mawqitar"},
       }) {
    EXPECT_EQ(EventUid(c.place, c.date, c.prayer), c.uid);
  }
}

}  // namespace
}  // namespace mwq
