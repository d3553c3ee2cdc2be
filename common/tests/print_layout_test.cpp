#include "print_layout.h"

#include "num_edit.h"
#include "print_command_file.h"
#include "print_file_reader.h"
#include "print_page_layout.h"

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
    const std::vector<Column> row = {{7, 1, 16},  {16, 1, 24}, {16, 1, 41}, {2, 1, 58}, {4, 1, 61},
                                     {5, 2, 67},  {12, 1, 73}, {1, 2, 87},  {6, 1, 89}, {9, 2, 97},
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

// Where a fitted text lands on paper, in columns: its text command written,
// read back and laid out as the print component does.
struct Drawn {
    double left = 0;
    double right = 0;
    QString text;
};

Drawn drawn(const FittedText& t)
{
    const QString line =
        teLine(t.x, Amount::fromInt(10), kReportFont, Amount::fromInt(1), t.hsize, kNormalSize, t.text);
    bool unknown = false;
    const auto command = PrintFileReader::parseLine(line, PrintFileReader::Grammar::PrintFile, 15, 6, &unknown);
    EXPECT_TRUE(command) << line.toStdString();
    PrintLayout layout;
    layout.take(*command);
    const LaidPage page = layout.takeRest();
    EXPECT_EQ(page.texts.size(), 1u) << line.toStdString();
    if (page.texts.empty()) {
        return {};
    }
    const LaidText& laid = page.texts.front();
    const double column = page.format.columnMm();
    return {laid.xMm / column, (laid.xMm + textColumns(laid.text) * laid.columnMm) / column, laid.text};
}

// An amount wider than its column is printed whole, narrower, ending on the
// column's right edge with half a column free at its left; one that fits is
// the text it always was.
TEST(FitText, WideAmountIsCondensedIntoItsColumn)
{
    struct Case {
        std::int64_t value;
        int width;
        int x10; // column start in tenths
        const char* whole;
    };
    for (const Case& c : {Case{1243957, 8, 400, "1,243,957"}, Case{12302387, 8, 1630, "12,302,387"},
                          Case{-1234567, 8, 1720, "-1,234,567"}, Case{123456789012, 12, 1850, "123,456,789,012"},
                          Case{12345678, 7, 1600, "12,345,678"}, Case{999999999, 4, 100, "999,999,999"}}) {
        const Amount x = Amount::fromRaw(c.x10 * (Amount::kScale / 10));
        const QString text =
            prfNumEditWhole(Amount::fromInt(c.value), static_cast<std::int16_t>(c.width), 0, -1, -1, -1, -1);
        ASSERT_EQ(text, QString::fromLatin1(c.whole)) << c.value;
        const FittedText fitted = fitRight(x, text, c.width);
        EXPECT_LT(fitted.hsize, kNormalSize) << c.whole;
        const Drawn d = drawn(fitted);
        const double left = c.x10 / 10.0;
        EXPECT_EQ(d.text, QString::fromLatin1(c.whole));
        EXPECT_LE(d.right, left + c.width + 1e-9) << c.whole;
        EXPECT_GE(d.right, left + c.width - 0.1 - 1e-9) << c.whole;
        EXPECT_GE(d.left, left + 0.5 - 1e-9) << c.whole;
    }

    // Amounts that fit: the very text prfNumEdit gives, at x and the normal size.
    for (std::int64_t value : {0LL, 999999LL, -999999LL, 9999999LL}) {
        const QString cut = prfNumEdit(Amount::fromInt(value), 10, 0, -1, -1, -1, -1);
        const QString whole = prfNumEditWhole(Amount::fromInt(value), 10, 0, -1, -1, -1, -1);
        EXPECT_EQ(whole, cut);
        const FittedText fitted = fitRight(Amount::fromInt(40), whole, 10);
        EXPECT_EQ(fitted.text, cut);
        EXPECT_EQ(fitted.x, Amount::fromInt(40));
        EXPECT_EQ(fitted.hsize, kNormalSize);
    }
    EXPECT_EQ(fitRight(Amount::fromInt(5), QStringLiteral("12"), 5).text, QStringLiteral("   12"));
}

// A name or kana wider than its cell is printed whole and narrower within the
// cell; one that fits (trailing blanks not counted) is left as it is.
TEST(FitText, LongTextIsCondensedIntoItsCell)
{
    struct Case {
        const char16_t* text;
        int width;
        std::int16_t hsize;
        bool condensed;
    };
    for (const Case& c : {Case{u"水無瀬　葵衣", 16, 100, false}, Case{u"一二三四五六七八      ", 16, 100, false},
                          Case{u"長谷川之宮　左右衛門太郎", 16, 100, true}, Case{u"ﾅｶﾞﾀﾆｶﾞﾜﾉﾐﾔ ｻｴﾓﾝﾀﾛｳ", 16, 100, true},
                          Case{u"一二三四五六七八九", 16, 75, false}, Case{u"一二三四五六七八九十壱", 16, 75, true}}) {
        const QString text = QString::fromUtf16(c.text);
        const FittedText fitted = fitLeft(Amount::fromInt(24), text, c.width, c.hsize);
        EXPECT_EQ(fitted.x, Amount::fromInt(24));
        if (!c.condensed) {
            EXPECT_EQ(fitted.text, text);
            EXPECT_EQ(fitted.hsize, c.hsize);
            continue;
        }
        EXPECT_LT(fitted.hsize, c.hsize);
        const Drawn d = drawn(fitted);
        EXPECT_EQ(d.text, text.trimmed());
        EXPECT_NEAR(d.left, 24, 1e-9);
        EXPECT_LE(d.right, 24 + c.width + 1e-9) << text.toStdString();
        EXPECT_GE(d.right, 24 + c.width - 0.3) << text.toStdString();
    }
    EXPECT_EQ(textColumns(u"ｱｲ 1漢字"_qs), 8);
}

} // namespace
} // namespace vek
