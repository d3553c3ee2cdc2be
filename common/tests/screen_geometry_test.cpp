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

// No window opens with an edge off the available area: a window wider or taller
// than the area starts at its left or top edge, one that fits stays inside.
TEST(ScreenGeometry, WindowsOpenInsideTheAvailableArea)
{
    const QRect area(0, 28, 1024, 740); // under a panel at the top
    const struct {
        QSize window;
        QPoint centred; // centredPlacement
        QPoint plain;   // centredOn
    } cases[] = {
        {{1062, 700}, {0, 28}, {0, 48}},      // wider than the area
        {{1204, 800}, {0, 28}, {0, 28}},      // wider and taller
        {{1024, 740}, {0, 28}, {0, 28}},      // exactly the area
        {{600, 900}, {212, 28}, {212, 28}},   // taller only
        {{312, 114}, {356, 341}, {356, 341}}, // the wait window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width());
        EXPECT_EQ(centredPlacement(area, c.window), c.centred);
        EXPECT_EQ(centredOn(area, c.window), c.plain);
    }
    // A wanted place moves only as far as needed.
    EXPECT_EQ(keptInside(area, QSize(400, 300), QPoint(900, 600)), QPoint(624, 468));
    EXPECT_EQ(keptInside(area, QSize(400, 300), QPoint(-50, 0)), QPoint(0, 28));
    EXPECT_EQ(keptInside(area, QSize(400, 300), QPoint(100, 200)), QPoint(100, 200));
    EXPECT_EQ(keptInside(area, QSize(1100, 300), QPoint(100, 200)), QPoint(0, 200));
}
