/*
 * Opens graphics on a test rig and checks the vertical scale: rows over the largest y, so a
 * largest y of 479 gives 480/479, except that 399 gives exactly 1 and not 400/399.
 */
#include "graphics_kit/open_graphics.h"

#include <gtest/gtest.h>

#include "support/rig.h"

namespace mwq {
namespace {

using test::Rig;

TEST(OpenGraphics, SetsTheScaleOfTheScreenOpened) {
  Rig rig;
  double scale = 0.0;
  OpenGraphics(rig.program, scale);
  EXPECT_EQ(rig.program.EscapeFlag, 0);
  EXPECT_TRUE(rig.graphics.IsOpen());
  EXPECT_DOUBLE_EQ(scale, 480.0 / 479.0);
  EXPECT_TRUE(rig.delay.pauses.empty());
}

TEST(VerticalScale, IsRowsOverMaxYAndExactlyOneOnFourHundredRows) {
  EXPECT_DOUBLE_EQ(VerticalScaleFor(479), 480.0 / 479.0);
  EXPECT_DOUBLE_EQ(VerticalScaleFor(349), 480.0 / 349.0);
  EXPECT_EQ(VerticalScaleFor(399), 1.0);
}

}  // namespace
}  // namespace mwq
