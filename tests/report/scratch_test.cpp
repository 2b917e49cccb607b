#include <iostream>
#include "report/report_fixture.h"
#include "support/rig.h"
namespace mwq {
TEST(Scratch, Show) {
  test::Rig rig;
  test::SetWorkedPlace(rig.program);
  rig.keys.Press(13);
  test::ReportOneDay(rig.program, 1, 1, 1994);
  std::cout << rig.Dump();
  test::Rig r2;
  test::SetWorkedPlace(r2.program);
  r2.keys.Type("D").Type("Y").Type("Hello").Press(13);
  std::cout << test::ReportMonth(r2.program, 1, 1994) << "\n";
  std::cout << r2.Dump();
  std::cout << test::ReadFileOrEmpty(r2.folder.path() / "LONDON.JAN");
}
}
