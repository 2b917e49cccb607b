// Menu choice 3 run from the main loop: the graph and its failures hand the
// screen back to the menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "graph/graph_fixture.h"
#include "support/rig.h"

namespace mwq {
namespace {

using test::Rig;

// Without a display the main loop takes over again after the warning box:
// its menu is drawn and works.
TEST(GraphStartUp, AfterNoDisplayTheMenuComesBackAndWorks) {
  for (const std::string& message : test::kNoDisplayMessages) {
    Rig menu;
    menu.graphicsBackend.openResult = {graph_result::kNotDetected, message};
    test::SetWorkedPlace(menu.program);
    test::StoreCurrentPlaceInAtlas(menu.program);
    menu.keys.Type("3\r").Type("7").Press(27).Type("x");
    MainLoop(menu.program);
    EXPECT_EQ(menu.program.MenuChoice, 8);
    EXPECT_EQ(menu.keys.Remaining(), 0u);
    EXPECT_EQ(menu.delay.pauses.front(), 3000);
  }
}

// Menu choice 3 from the main menu: the graph, left with SPACE or ESC at
// its key line, graphics closed, and the menu again.
TEST(GraphStartUp, TheMainMenuRunsTheGraphAndComesBack) {
  for (std::uint8_t leave : {std::uint8_t{' '}, std::uint8_t{27}}) {
    Rig rig;
    test::SetWorkedPlace(rig.program);
    test::StoreCurrentPlaceInAtlas(rig.program);
    rig.keys.Type("3\r").Press(leave).Type("x");
    MainLoop(rig.program);
    EXPECT_EQ(rig.program.MenuChoice, 8);
    EXPECT_EQ(rig.keys.Remaining(), 0u);
    EXPECT_EQ(rig.graphicsBackend.opens, 1);
    EXPECT_EQ(rig.graphicsBackend.closes, 1);
    EXPECT_FALSE(rig.graphics.IsOpen());
    EXPECT_EQ(rig.program.CurrentDate.month, 12);
    EXPECT_EQ(rig.program.CurrentDate.day, 22);
    EXPECT_TRUE(test::CircleAt(rig.graphics, test::ColumnOf(12, 3), test::RowOf(rig.program.PrayerDay.noon),
                               test::curve_colour::kZawal));
  }
}

}  // namespace
}  // namespace mwq
