// The result grid of the staff master export: its columns show their texts whole,
// also where the desktop gives grids a font of their own.

#include "result_grid.h"

#include "window_test_helpers.h"

#include <QFont>

#include <gtest/gtest.h>

namespace vek720 {
namespace {

TEST(ResultGridTest, ColumnsHoldTheirLongestTextInTheGridsOwnFont)
{
    ResultGrid grid;
    const QFont windowFont = grid.font();
    grid.setMeasureFont(windowFont);
    QFont gridFont = windowFont;
    gridFont.setPointSizeF(windowFont.pointSizeF() * 1.5);
    grid.setFont(gridFont);
    grid.resize(1600, 300);

    ColumnChoice choice;
    for (int entry = 0; entry < 4; ++entry) {
        choice.prsOutFlgSet(entry, true);
    }
    grid.prsGridInit(choice);
    ASSERT_GT(grid.gridColumns(), 1);
    std::array<QString, kColumnCount> texts;
    texts.fill(QStringLiteral("緑ヶ丘中学校（分校）"));
    grid.prsGridAdd(texts);
    texts.fill(QStringLiteral("1"));
    grid.prsGridAdd(texts);
    ASSERT_TRUE(vek::testing::showActive(&grid));
    EXPECT_TRUE(vek::testing::columnsShowWholeTexts(&grid));
}

} // namespace
} // namespace vek720
