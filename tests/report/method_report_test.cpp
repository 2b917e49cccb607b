// A session started with a method: the screens' reports and their copies
// give the method's times and name it; without one they stay as they were
// (the golden copies of the other tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conventions/method.h"
#include "report/report_fixture.h"
#include "support/rig.h"
#include "timetable/menu_runs.h"

namespace mwq {
namespace {

using Lines = std::vector<std::string>;

void StartWithMethod(Program& p, const char* name) {
  p.Convention.method = *conventions::FindMethod(name).value;
}

// The worked day by the Muslim World League: Isha at 17 degrees, the
// transit and Asr of the exact sun; the figures of `mawqitar day --method mwl`.
TEST(MethodReportTest, TheDayReportAndItsCopyGiveTheMethodsTimesAndNameIt) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  StartWithMethod(rig.program, "mwl");
  rig.keys.Type("P");
  test::ReportOneDay(rig.program, 1, 1, 1994);
  const Lines screen = test::ScreenLines(rig.screen, 5, 15);
  EXPECT_EQ(screen, (Lines{"   Fajr................... 6:02", "   Sunrise................ 8:03",
                           "   Zawal..................12:04", "   Asr [1]................13:45",
                           "   Asr [2]................14:15", "   Maghrib/Sunset.........16:04",
                           "   Isha...................17:58", "", std::string(71, '='),
                           "Latitude 51:32N     Longitude 0:00     Height ASL: 110m",
                           "Reference longitude 0:00     Fajr/Isha: 18.00 deg/ 17.00 deg"}))
      << rig.Dump();
  ASSERT_EQ(rig.printer.textJobs.size(), 1u);
  const Lines copy = test::CrLfLines(rig.printer.textJobs[0]);
  ASSERT_GE(copy.size(), 3u);
  EXPECT_EQ(copy[copy.size() - 3], "Data from  Mawqitar, method mwl         Version 2.9");
}

// The saved month of a method whose Isha is an interval, started with the
// Hanafi Asr: the twilight line says so and the footer names both.
TEST(MethodReportTest, TheSavedMonthNamesTheMethodInItsFooter) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program, "MAKKAH");
  rig.program.Place.latitude = 21.427009;
  rig.program.Place.longitude = 39.828685;
  rig.program.Place.refLongitude = 45.0;
  rig.program.Place.height = 0;
  StartWithMethod(rig.program, "umm-al-qura");
  rig.program.Convention.asr = conventions::AsrSchool::kHanafi;
  rig.keys.Type("D").Type("N");
  EXPECT_EQ(test::ReportMonth(rig.program, 6, 2016), 30);
  const Lines saved = test::CrLfLines(test::ReadFileOrEmpty(rig.folder.path() / "MAKKAH.JUN"));
  ASSERT_GE(saved.size(), 10u);
  EXPECT_EQ(saved[4], "     Fajr: 18.50 deg, Isha: 90 min after Maghrib (120 in Ramadan)");
  EXPECT_EQ(saved[saved.size() - 3], "     Data from  Mawqitar, method umm-al-qura, hanafi Asr Version 2.9");
  // 4 June, before Ramadan, and 20 June in it: Isha 90 and 120 minutes after Maghrib.
  EXPECT_EQ(saved[12], "      4    Sat   4:11   5:38   12:19   15:36   16:56   19:01   20:31");
  EXPECT_EQ(saved[28], "     20    Mon   4:11   5:39   12:22   15:42   17:01   19:06   21:06");
}

}  // namespace
}  // namespace mwq
