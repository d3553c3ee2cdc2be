/*
 * Tests the fixed-point Amount, whose raw value counts ten-thousandths, so 42 is raw 420000.
 * Parsing rounds half to even at the fourth fraction digit however long the text is, and refuses
 * anything out of the int64 range. Sums and products by an integer are exact, while products of
 * two amounts and conversions from double round half to even. Overflow is a state that sticks
 * through later arithmetic.
 */
#include "amount.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using vek::Amount;

namespace {

// A refused text fails the test without stopping it and yields zero, so the remaining checks still
// run.
Amount A(const char* text)
{
    auto a = Amount::parse(QString::fromLatin1(text));
    EXPECT_TRUE(a.has_value()) << text;
    return a.value_or(Amount());
}

} // namespace

TEST(AmountParse, ExactDecimalTexts)
{
    struct Case {
        const char* text;
        std::int64_t raw;
    } cases[] = {
        {"0", 0},
        {"42", 420000},
        {"-42", -420000},
        {" +7.5 ", 75000},
        {"0.0125", 125},
        {"67.9", 679000},
        {"127499.9999", 1274999999},
        {"922337203685477", 9223372036854770000},
        {".5", 5000},
        {"3.", 30000},
        {"0.00005", 0}, // half to even: 0.0000|5 -> 0
        {"0.00015", 2}, // 0.0001|5 -> 0.0002
        {"-0.00015", -2},
        {"1.23456", 12346},
    };
    // 922337203685477 is the largest whole number whose raw value fits in int64: times 10000 it is
    // 9223372036854770000, below 9223372036854775807.
    for (const auto& c : cases) {
        EXPECT_EQ(A(c.text).raw(), c.raw) << c.text;
    }
}

// Texts with more digits than any amount holds read as their value rounded half
// to even, however many fraction digits follow (a sticky digit far behind the
// fourth place still decides a tie).
TEST(AmountParse, ManyFractionDigitsRoundHalfToEven)
{
    const std::string zeros40(40, '0');
    const std::string nines40(40, '9');
    const std::string long1 = "0.12345678901234567890123456789012345"; // 35 fraction digits
    const std::string tieUp = "0.00015" + zeros40;                     // a tie: to even
    // The lone 1 far behind the tie lifts the value above half, so it rounds up to raw 1 instead
    // of to even 0.
    const std::string tieSticky = "0.00005" + zeros40 + "1";           // just above a tie
    const std::string below = "0.00004" + nines40;                     // just below a tie
    // The trailing 49 sits below half of the fourth place, so the largest amount stays as it is
    // rather than overflowing.
    const std::string big = "922337203685477.0000" + zeros40 + "49";
    const std::string leadingZeros = "0." + std::string(100, '0') + "1";
    struct Case {
        std::string text;
        std::int64_t raw;
    } cases[] = {
        {long1, 1235},
        {"-" + long1, -1235},
        {"1." + nines40, 20000},
        {tieUp, 2},
        {tieSticky, 1},
        {below, 0},
        {big, 9223372036854770000},
        {leadingZeros, 0},
        {"00000000000000000000000000000000000042.5", 425000},
        {"1.5e-3", 15},
    };
    // "1.5e-3" reads as 0.0015, raw 15, so an exponent is accepted.
    for (const auto& c : cases) {
        EXPECT_EQ(A(c.text.c_str()).raw(), c.raw) << c.text;
    }
    // Too many whole digits stays out of range.
    EXPECT_FALSE(Amount::parse(QString::fromStdString("1" + zeros40 + ".5")).has_value());
}

TEST(AmountParse, RefusesNonNumbersAndOutOfRange)
{
    // "922337203685478" is one past the largest whole amount, and "1,000" is refused because group
    // separators are not read.
    for (const char* text : {"", " ", "abc", "1,000", "1.2.3", "--1", "+", ".", "12a", "922337203685478"}) {
        EXPECT_FALSE(Amount::parse(QString::fromLatin1(text)).has_value()) << text;
    }
    EXPECT_EQ(Amount::parseOrZero(u"x1"), Amount());
}

TEST(AmountText, LocaleFreeShortestForm)
{
    EXPECT_EQ(A("1234.5").toString(), "1234.5");
    EXPECT_EQ(A("-0.0125").toString(), "-0.0125");
    EXPECT_EQ(A("100").toString(), "100");
    EXPECT_EQ(Amount().toString(), "0");
    // An overflowed amount prints as "#OVERFLOW" instead of a number.
    EXPECT_EQ(Amount::overflow().toString(), "#OVERFLOW");
}

TEST(AmountArithmetic, SumsAndIntegerProductsAreExact)
{
    // In raw units this is 1000 + 2000 = 3000, exact, unlike the same sum in double.
    EXPECT_EQ(A("0.1") + A("0.2"), A("0.3"));
    EXPECT_EQ(A("67.9") * 3, A("203.7"));
    EXPECT_EQ(A("10") - A("10.0001"), A("-0.0001"));
}

TEST(AmountArithmetic, ProductOfAmountsRoundsHalfToEven)
{
    // Raw 125 times 5000 is 625000; divided by 10000 that is 62.5, which goes to even 62.
    EXPECT_EQ(A("0.0125") * A("0.5"), A("0.0062")); // 0.00625 -> even 0.0062
    EXPECT_EQ(A("0.0375") * A("0.5"), A("0.0188")); // 0.01875 -> even 0.0188
    EXPECT_EQ(A("-0.0125") * A("0.5"), A("-0.0062"));
    EXPECT_EQ(A("1.275") * A("100"), A("127.5"));
}

TEST(AmountArithmetic, FromDoubleRoundsToTheMeantDecimal)
{
    EXPECT_EQ(Amount::fromDouble(1.275 * 100000), A("127500"));
    EXPECT_EQ(Amount::fromDouble(0.1 + 0.2), A("0.3"));
    // 2.00005 is a tie at the fourth place and goes to even 2.0000, while 2.00015 goes to 2.0002.
    EXPECT_EQ(Amount::fromDouble(2.00005), A("2")); // half to even
    EXPECT_EQ(Amount::fromDouble(2.00015), A("2.0002"));
    // Infinity and 1e300 give the overflow state, not a wrapped value.
    EXPECT_TRUE(Amount::fromDouble(std::numeric_limits<double>::infinity()).isOverflow());
    EXPECT_TRUE(Amount::fromDouble(1e300).isOverflow());
}

TEST(AmountArithmetic, OverflowIsReportedAndSticks)
{
    const Amount big = A("922337203685477");
    EXPECT_TRUE((big + A("1")).isOverflow());
    EXPECT_TRUE((big * 2).isOverflow());
    EXPECT_TRUE((big * A("2")).isOverflow());
    // Subtracting back does not clear an overflow.
    EXPECT_TRUE(((big + big) - big).isOverflow());
    // int64 max as whole units overflows, because its raw value would be 10000 times larger.
    EXPECT_TRUE(Amount::fromInt(std::numeric_limits<std::int64_t>::max()).isOverflow());
    EXPECT_EQ(Amount::overflow().floorInt(), 0);
}

TEST(AmountArithmetic, IntIsFloor)
{
    EXPECT_EQ(A("12.34").floorInt(), 12);
    // floorInt rounds down, so -0.05 gives -1, while truncInt rounds toward zero, so -2.5 gives
    // -2.
    EXPECT_EQ(A("-0.05").floorInt(), -1);
    EXPECT_EQ(A("-2").floorInt(), -2);
    EXPECT_EQ(A("-2.5").floor(), A("-3"));
    EXPECT_EQ(A("-2.5").truncInt(), -2);
}
