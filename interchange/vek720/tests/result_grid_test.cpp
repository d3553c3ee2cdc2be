// The result grid of the staff master export: its cells give back the texts
// as they were added, and its columns are as wide as their widest texts (by
// the exact rule, even where cheap bounds let most texts go unmeasured) and show
// their texts whole, also where the desktop gives grids a font of their own.

#include "result_grid.h"

#include "column_fit.h"
#include "screen_geometry.h"
#include "window_test_helpers.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>

namespace vek720 {
namespace {

// Only the first output entries: columns 0 (code), 1 (name), 2 (kana name), 3 (office code).
ColumnChoice firstColumns(int entries)
{
    ColumnChoice choice;
    for (int entry = 0; entry < entries; ++entry) {
        choice.prsOutFlgSet(entry, true);
    }
    return choice;
}

std::array<QString, kColumnCount> rowOf(std::initializer_list<QString> texts)
{
    std::array<QString, kColumnCount> row;
    std::copy(texts.begin(), texts.end(), row.begin());
    return row;
}

TEST(ResultGridTest, CellsGiveBackTheTextsAsAdded)
{
    ResultGrid grid;
    grid.prsGridInit(firstColumns(4));
    // Empty texts, commas, full-width and half-width kana, a character beyond the
    // basic plane, and characters whose stored bytes hold the cell end byte or
    // lie at the edges of the two-byte ranges.
    const std::vector<std::array<QString, kColumnCount>> rows{
        rowOf(
            {QStringLiteral("1000001"), QStringLiteral("見本　太郎"), QStringLiteral("ﾐﾎﾝ,ﾀﾛｳ"), QStringLiteral("3")}),
        rowOf({QString(), QString(), QStringLiteral("𠮷野"), QString()}),
        rowOf({QStringLiteral("ÿþ"), QStringLiteral("\uFFFF\uFFFE\u30FF\u4EFF\uFFEF\uFFF0"), QStringLiteral(","),
               QStringLiteral("a b \u007F\u0080")}),
    };
    for (const auto& row : rows) {
        grid.prsGridAdd(row);
    }
    ASSERT_EQ(grid.recordRows(), 3);
    ASSERT_EQ(grid.gridColumns(), 5);
    EXPECT_EQ(grid.cellText(0, 0), QStringLiteral("№"));
    EXPECT_EQ(grid.cellText(0, 2), QStringLiteral("職員氏名（漢字）"));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(grid.cellText(r + 1, 0), QString::number(r + 1));
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(grid.cellText(r + 1, c), rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)])
                << "row " << r + 1 << " column " << c;
        }
    }
    // The model the view draws holds the same, with the number column fixed.
    const QModelIndex name = grid.model()->index(0, 2);
    EXPECT_EQ(name.data().toString(), QStringLiteral("見本　太郎"));
    EXPECT_EQ(name.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(grid.model()->index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(1, 0)).testFlag(Qt::ItemIsSelectable));
    EXPECT_EQ(grid.cellText(4, 1), QString()); // past the rows

    // Texts that repeat, near and far, next to ones that do not: each cell gives
    // back its own text.
    ResultGrid many;
    many.prsGridInit(firstColumns(2));
    const QStringList names{QStringLiteral("東部教育事務所"), QStringLiteral("西部教育事務所"),
                            QStringLiteral("見本　太郎"), QStringLiteral("abc"), QString()};
    QStringList added;
    for (int r = 0; r < 400; ++r) {
        // Runs, returns after many rows, and a new text now and then.
        const QString text = r % 37 == 0 ? QStringLiteral("新しい%1").arg(r) : names[(r / 3 + r * r) % names.size()];
        added << text;
        many.prsGridAdd(rowOf({QString::number(r), text}));
    }
    for (int r = 0; r < 400; ++r) {
        ASSERT_EQ(many.cellText(r + 1, 1), QString::number(r));
        ASSERT_EQ(many.cellText(r + 1, 2), added[r]) << "row " << r + 1;
    }

    // A new run starts empty.
    grid.prsGridInit(firstColumns(1));
    EXPECT_EQ(grid.recordRows(), 0);
    EXPECT_EQ(grid.gridColumns(), 2);
}

// Every column is exactly as wide as its widest text by the rule, whichever
// order the texts come in and whichever font the grid draws in.
TEST(ResultGridTest, ColumnsAreAsWideAsTheirWidestTextByTheRule)
{
    for (const double gridScale : {1.0, 1.5}) {
        SCOPED_TRACE(gridScale);
        ResultGrid grid;
        const QFont windowFont = grid.font();
        grid.setMeasureFont(windowFont);
        QFont gridFont = windowFont;
        gridFont.setPointSizeF(windowFont.pointSizeF() * gridScale);
        grid.setFont(gridFont);
        grid.prsGridInit(firstColumns(4));

        // Long texts of narrow letters before short texts of wide ones, repeats,
        // and the widest text last in a column.
        const std::vector<std::array<QString, kColumnCount>> rows{
            rowOf({QStringLiteral("iiiiiiii"), QStringLiteral("見本"), QStringLiteral("ｱ"), QStringLiteral("1")}),
            rowOf({QStringLiteral("WWWW"), QStringLiteral("見本　太郎"), QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ"),
                   QString()}),
            rowOf({QStringLiteral("iiiiiiii"), QStringLiteral("見本"), QStringLiteral("ｱ"), QStringLiteral("11")}),
            rowOf({QStringLiteral("MMMMMMMMMM"), QStringLiteral("𠮷野"), QStringLiteral("ｱ"), QStringLiteral("12300")}),
        };
        for (const auto& row : rows) {
            grid.prsGridAdd(row);
        }
        const QFontMetrics window(windowFont);
        const vek::ui::ColumnTextWidth inGrid(grid);
        for (int c = 1; c <= 4; ++c) {
            const QString title = grid.cellText(0, c);
            int expected = std::max(window.horizontalAdvance(title + QStringLiteral("　")), inGrid(title));
            for (const auto& row : rows) {
                const QString& text = row[static_cast<std::size_t>(c - 1)];
                expected = std::max({expected, window.horizontalAdvance(text + QStringLiteral("　")), inGrid(text)});
            }
            EXPECT_EQ(grid.gridColumnWidth(c), expected) << "column " << c;
        }
        EXPECT_GE(grid.gridColumnWidth(0), vek::twips(600));
        EXPECT_GE(grid.gridColumnWidth(0), window.horizontalAdvance(QStringLiteral("4　")));
    }
}

TEST(ResultGridTest, ColumnsHoldTheirLongestTextInTheGridsOwnFont)
{
    ResultGrid grid;
    const QFont windowFont = grid.font();
    grid.setMeasureFont(windowFont);
    QFont gridFont = windowFont;
    gridFont.setPointSizeF(windowFont.pointSizeF() * 1.5);
    grid.setFont(gridFont);
    grid.resize(1600, 300);

    grid.prsGridInit(firstColumns(4));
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
