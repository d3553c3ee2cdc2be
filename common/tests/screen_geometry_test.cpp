// Where a window is placed on the screen.

#include "screen_geometry.h"

#include <gtest/gtest.h>

using namespace vek;

TEST(ScreenGeometry, CentredWithTopZeroWhenTheCentredTopIsSmall)
{
    const QRect screen(0, 0, 1024, 768);
    EXPECT_EQ(centredPlacement(screen, QSize(600, 400)), QPoint(212, 184));
    EXPECT_EQ(centredPlacement(screen, QSize(600, 704)), QPoint(212, 0));  // centred top 32 px = 480 twips
    EXPECT_EQ(centredPlacement(screen, QSize(600, 702)), QPoint(212, 33)); // 33 px stays
    EXPECT_EQ(twipsSize(4680, 1710), QSize(312, 114));
}
