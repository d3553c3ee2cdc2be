// Numeric entry masks: what may be typed, how a value is read and shown.

#include "numeric_entry_format.h"

#include <gtest/gtest.h>

using namespace vek;

// acceptsWhileTyping takes partial input limited by the mask's sign, grouping and decimal places
// and by the length. "-#,###" at 12 keeps one place for the sign, so 11 digits fit and 12 are
// refused. "##0.00" at 6 allows two decimals and three whole digits.
TEST(NumericEntryFormat, MasksAndLengthsOfTheScreens)
{
    struct Case {
        const char* mask;
        int length;
        const char* typed;
        bool accepted;
    };
    // An empty entry and a lone "-" are accepted as input still being typed.
    const Case cases[] = {
        {"-#,###", 12, "-12345678901", true},
        {"-#,###", 12, "123456789012", false}, // 11 digits with the sign place
        {"-#,###", 12, "12.5", false},         // no decimal places
        {"#", 3, "999", true},
        {"#", 3, "-1", false}, // no sign
        {"#", 3, "1000", false},
        {"##0.00", 6, "999.99", true},
        {"##0.00", 6, "1.234", false},
        {"##0.00", 6, "1000", false},
        {"#0.000;#0.000;0", 6, "12.345", true},
        {"0.00", 4, "9.99", true},
        {"0.00", 4, "10", false},
        {"##0.0000", 8, "100.1234", true},
        {"000", 3, "12", true},
        {"-#,###", 12, "", true},
        {"-#,###", 12, "-", true},
        {"#,###", 9, "1,234", true},  // grouping commas typed are dropped
        {"#,###", 9, "１２３", true}, // full-width digits
        {"#,###", 9, "1a", false},
    };
    for (const Case& c : cases) {
        const NumericEntryFormat f(c.mask, c.length);
        EXPECT_EQ(f.acceptsWhileTyping(c.typed), c.accepted) << c.mask << " " << c.typed;
    }
    // parse turns full-width digits and the full-width point into a number. A lone "-" reads as
    // zero, and a sign under a mask without one gives no value.
    const NumericEntryFormat amount("-#,###", 12);
    EXPECT_EQ(amount.parse("-1234"), Amount::fromInt(-1234));
    EXPECT_EQ(amount.parse("-"), Amount());
    EXPECT_EQ(NumericEntryFormat("##0.00", 6).parse("１２．５"), Amount::parse(u"12.5"));
    EXPECT_FALSE(NumericEntryFormat("#", 3).parse("-1"));
}

// display groups and pads to the mask's decimals, and the third section "0" shows zero as "0".
TEST(NumericEntryFormat, ShownByTheMask)
{
    EXPECT_EQ(NumericEntryFormat("-#,###", 12).display(Amount::fromInt(-1234567)), QString("-1,234,567"));
    EXPECT_EQ(NumericEntryFormat("-#,###", 12).display(Amount::fromInt(1000)), QString("1,000"));
    EXPECT_EQ(NumericEntryFormat("##0.00", 6).display(*Amount::parse(u"8.5")), QString("8.50"));
    EXPECT_EQ(NumericEntryFormat("000", 3).display(Amount::fromInt(1)), QString("001"));
    EXPECT_EQ(NumericEntryFormat("#0.000;#0.000;0", 6).display(Amount()), QString("0"));
    // edit gives the plain text to change: no grouping, rounded to the mask's decimals (12.3456
    // becomes 12.35), and empty for zero.
    EXPECT_EQ(NumericEntryFormat("-#,###", 12).edit(Amount::fromInt(-1234567)), QString("-1234567"));
    EXPECT_EQ(NumericEntryFormat("##0.00", 6).edit(*Amount::parse(u"12.3456")), QString("12.35"));
    EXPECT_EQ(NumericEntryFormat("##0.00", 6).edit(Amount()), QString());
}
