/*
 * Checks the helpers that lay text out for printing. alignRight pads a short text on the left with
 * spaces and leaves a longer text whole. toFullWidthDigits turns ASCII digits and spaces into
 * their full-width forms. fullWidthFieldPadding fills a field whose width is counted in full-width
 * characters with half-width spaces.
 */
#include "print_layout.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(PrintLayout, AlignRightKeepsLongerTexts)
{
    struct Case {
        QString text;
        int width;
        QString expected;
    } cases[] = {
        {u"5"_qs, 2, u" 5"_qs},
        {u"12"_qs, 2, u"12"_qs},
        {u"123"_qs, 2, u"123"_qs},
        {u""_qs, 3, u"   "_qs},
        {u"1"_qs, 3, u"  1"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alignRight(c.text, c.width), c.expected) << c.text.toStdString();
    }
}

TEST(PrintLayout, FullWidthDigitsAndBlank)
{
    // The half-width space becomes the ideographic space U+3000 and the digit its full-width form;
    // other characters stay as they are.
    EXPECT_EQ(toFullWidthDigits(u" 2"_qs), u"\u3000２"_qs);
    EXPECT_EQ(toFullWidthDigits(u"1029"_qs), u"１０２９"_qs);
    EXPECT_EQ(toFullWidthDigits(u"a-1"_qs), u"a-１"_qs);
    EXPECT_EQ(toFullWidthDigits(QString()), QString());
}

TEST(PrintLayout, PaddingNeverNegative)
{
    // Each missing full-width character costs two half-width spaces. Five characters in a field of
    // 10 leave 5, so 10 spaces; an empty text gives 20; ten or more characters give none.
    EXPECT_EQ(fullWidthFieldPadding(u"青葉小学校"_qs, 10), QString(10, u' '));
    EXPECT_EQ(fullWidthFieldPadding(QString(), 10), QString(20, u' '));
    EXPECT_EQ(fullWidthFieldPadding(u"一二三四五六七八九十"_qs, 10), QString());
    EXPECT_EQ(fullWidthFieldPadding(u"一二三四五六七八九十壱"_qs, 10), QString());
}

} // namespace
} // namespace vek
