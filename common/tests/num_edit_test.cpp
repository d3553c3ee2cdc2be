// Number masks as the reports use them.

#include "num_edit.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

Amount amt(const char* text)
{
    return *Amount::parse(QString::fromLatin1(text));
}

struct NumEditCase {
    const char* value;
    int width;
    int decimals;
    int minus;
    int comma;
    int suppress;
    int zero;
    const char* expected;
};

TEST(NumEdit, MasksAsTheReportsUseThem)
{
    const NumEditCase cases[] = {
        {"1234567", 10, 0, -1, -1, -1, 0, " 1,234,567"},
        {"0", 10, 0, -1, -1, -1, 0, "          "},
        {"0", 6, 0, -1, -1, -1, -1, "     0"}, // zero shown
        {"42", 4, 0, 0, 0, 0, 0, "0042"},
        {"123456", 4, 0, 0, 0, 0, 0, "3456"},  // the last four
        {"-50", 6, 0, 0, 0, -1, -1, "    50"}, // no sign without the minus flag
        {"-50", 6, 0, -1, 0, -1, -1, "   -50"},
        {"-1234567", 12, 0, -1, -1, -1, 0, "  -1,234,567"},
        {"999", 6, 0, -1, -1, -1, 0, "   999"},
        {"1000", 6, 0, -1, -1, -1, 0, " 1,000"},
        {"12.345", 8, 2, -1, 0, -1, 0, "   12.35"}, // rounded half away from zero
        {"-12.345", 8, 2, -1, 0, -1, 0, "  -12.35"},
        {"0.5", 6, 2, -1, 0, -1, -1, "  0.50"},
        {"0", 6, 2, -1, 0, -1, -1, "  0.00"},
        {"0", 6, 2, -1, 0, -1, 0, "      "},
        {"1234.5", 9, 1, -1, -1, -1, 0, "  1,234.5"},
        {"42", 6, 0, -1, -1, 0, 0, "00,042"}, // zeros filled and grouped
        {"7.25", 5, 3, -1, 0, -1, -1, "7.250"},
        // The statements' amounts: grouped, "-" before a negative value, zero shown.
        {"0", 8, 0, -1, -1, -1, -1, "       0"},
        {"2.5", 8, 0, -1, -1, -1, -1, "       3"},
        {"-2.5", 8, 0, -1, -1, -1, -1, "      -3"},
        {"-0.4", 4, 0, -1, -1, -1, -1, "  -0"},
        {"999999", 8, 0, -1, -1, -1, -1, " 999,999"},
        {"-1234567", 8, 0, -1, -1, -1, -1, ",234,567"}, // cut here, whole below
        {"1234", 3, 0, -1, -1, -1, -1, "234"},          // three places are not grouped
        {"1234567", 9, 0, -1, 0, -1, -1, "  1234567"},
    };
    for (const NumEditCase& c : cases) {
        const QString text = prfNumEdit(amt(c.value), c.width, c.decimals, c.minus, c.comma, c.suppress, c.zero);
        EXPECT_EQ(text, QString(c.expected))
            << c.value << " w" << c.width << " d" << c.decimals << " mask "
            << numEditMask(c.width, c.decimals, c.minus, c.comma, c.suppress, c.zero).toStdString();
        EXPECT_EQ(text.size(), c.width);
        // Never cut: the same text, or the whole value of which it is the end.
        const QString whole = prfNumEditWhole(amt(c.value), c.width, c.decimals, c.minus, c.comma, c.suppress, c.zero);
        EXPECT_TRUE(whole.size() > c.width ? whole.endsWith(text) : whole == text) << c.value << " w" << c.width;
    }
    EXPECT_EQ(prfNumEditWhole(amt("123456"), 4, 0, 0, 0, 0, 0), "123456");
    EXPECT_EQ(prfNumEditWhole(amt("27201"), 5, 0, -1, 0, 0, 0), "27201"); // the padding zero is no digit of it
    EXPECT_EQ(prfNumEditWhole(amt("12345678"), 8, 0, -1, -1, -1, -1), "12,345,678");
    EXPECT_EQ(prfNumEditWhole(amt("-1234567"), 8, 0, -1, -1, -1, -1), "-1,234,567");
    EXPECT_EQ(prfNumEditWhole(amt("1234"), 3, 0, -1, -1, -1, -1), "1234");
    EXPECT_EQ(prfNumEditWhole(amt("-1234567.5"), 12, 0, -1, -1, -1, -1), "  -1,234,568");
    EXPECT_EQ(numEditMask(10, 0, -1, -1, -1, 0), "#,########0;-#,########0; ");
    EXPECT_EQ(numEditMask(8, 2, 0, 0, 0, -1), "00000.00;00000.00");
}

} // namespace
