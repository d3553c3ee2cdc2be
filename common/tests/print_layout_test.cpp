#include "print_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace vek {
namespace {

struct Column {
    std::int16_t width;
    std::int16_t gap;
    std::int16_t x;
};

// A row of columns placed one after the other lands where the reports' tables
// say: each x is the previous x, the previous width and the gap.
TEST(PrintPosition, ColumnsFollowWidthAndGap)
{
    PrintPosition at;
    at.start(15, 2, 26);
    at.prsNewLine(2);
    const std::vector<Column> row = {{7, 1, 16}, {16, 1, 24}, {16, 1, 41}, {2, 1, 58},  {4, 1, 61},
                                     {5, 2, 67}, {12, 1, 73}, {1, 2, 87},  {6, 1, 89},  {9, 2, 97},
                                     {9, 1, 107}, {1, 2, 118}, {5, 2, 121}};
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(at.prfNextColumn(row[i].width, row[i].gap), row[i].x) << "column " << i;
    }
    EXPECT_EQ(at.y, Amount::fromInt(4));

    // A new line goes back to the margin and forgets the previous width.
    at.prsNewLine(0);
    EXPECT_EQ(at.x, Amount::fromInt(15));
    EXPECT_EQ(at.y, Amount::fromInt(4));
    EXPECT_EQ(at.prfNextColumn(5, 52), 67);
}

TEST(PrintPosition, PageFitsItsLinesExactly)
{
    PrintPosition at;
    at.start(15, 2, 26);
    EXPECT_EQ(at.pageNumber, 1);
    for (int i = 0; i < 25; ++i) {
        at.prsLineCountUp();
    }
    EXPECT_FALSE(at.needsNewPage(1));
    EXPECT_TRUE(at.needsNewPage(2));
    at.prsLineCountUp();
    EXPECT_TRUE(at.needsNewPage(1));

    at.y = Amount::fromInt(40);
    at.prfNextColumn(3, 3);
    at.newPage();
    at.prsPageCountUp();
    EXPECT_EQ(at.lineCount, 0);
    EXPECT_EQ(at.x, Amount::fromInt(15));
    EXPECT_EQ(at.y, Amount::fromInt(2));
    EXPECT_EQ(at.pageNumber, 2);
}

TEST(PrintPosition, AlignRightKeepsLongTexts)
{
    EXPECT_EQ(alignRight(QStringLiteral("98"), 3), QStringLiteral(" 98"));
    EXPECT_EQ(alignRight(QStringLiteral("8500"), 5), QStringLiteral(" 8500"));
    EXPECT_EQ(alignRight(QStringLiteral("123456"), 5), QStringLiteral("123456"));
}

TEST(PrintText, FullWidthDigitsAndBlank)
{
    EXPECT_EQ(toFullWidthDigits(u" 2"_qs), u"\u3000２"_qs);
    EXPECT_EQ(toFullWidthDigits(u"1029"_qs), u"１０２９"_qs);
    EXPECT_EQ(toFullWidthDigits(u"a-1"_qs), u"a-１"_qs);
    EXPECT_EQ(toFullWidthDigits(QString()), QString());
}

TEST(PrintText, PaddingToAFullWidthFieldIsNeverNegative)
{
    EXPECT_EQ(fullWidthFieldPadding(u"青葉小学校"_qs, 10), QString(10, u' '));
    EXPECT_EQ(fullWidthFieldPadding(QString(), 10), QString(20, u' '));
    EXPECT_EQ(fullWidthFieldPadding(u"一二三四五六七八九十"_qs, 10), QString());
    EXPECT_EQ(fullWidthFieldPadding(u"一二三四五六七八九十壱"_qs, 10), QString());
}

} // namespace
} // namespace vek
