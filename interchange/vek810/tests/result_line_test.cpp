/*
 * Checks the helpers that turn a line's fields into row texts: the pay word and pay class for a
 * pay type and appointment class, the era month text, the padded staff code and one number column
 * read from a line.
 */
#include "result_line.h"

#include <gtest/gtest.h>

namespace vek810 {
namespace {

using vek::Amount;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

TEST(PayKind, WordAndClassOfEveryPayTypeAndAppointmentClass)
{
    struct Case {
        int kyusyu;
        int kyuseq;
        const char* word;
        int payClass;
    };
    const Case cases[] = {
        {1, 1, "給与", 1},     {1, 6, "給与", 1},
        {1, 2, "発令延長", 1}, {1, 5, "発令延長", 1},
        {1, 7, "発令延長", 1}, {1, 8, "発令延長（他所属分）", 1},
        {1, 0, "", 0},         {1, 9, "", 0},
        {2, 0, "期末勤勉", 2}, {2, 3, "期末勤勉", 2},
        {3, 0, "差額", 3},     {4, 0, "追戻給料", 1},
        {4, 8, "追戻給料", 1}, {5, 0, "追戻期末勤勉", 2},
        {0, 1, "", 0},         {6, 1, "", 0},
    };
    for (const Case& c : cases) {
        // Pay type 1 depends on the class: 1 and 6 give the regular pay word, 2, 5 and 7 one word
        // and 8 another, while 0 and 9 give no word and class 0; types 2 to 5 ignore the class and
        // types outside 1 to 5 give class 0.
        const PayKind kind = payKindOf(n(c.kyusyu), n(c.kyuseq));
        EXPECT_EQ(kind.word, QString::fromUtf8(c.word)) << c.kyusyu << "/" << c.kyuseq;
        EXPECT_EQ(kind.payClass, c.payClass) << c.kyusyu << "/" << c.kyuseq;
    }
    // A pay type that is not whole, here 1.5, also gives class 0.
    EXPECT_EQ(payKindOf(Amount::parseOrZero(u"1.5"), n(1)).payClass, 0);
}

TEST(MonthText, EraYearAndMonthWithLeadingZerosAsBlanks)
{
    // Trailing blanks leave the era name; 50401 gives year 5 and month 4, each padded to two
    // places with a blank.
    EXPECT_EQ(monthText(QStringLiteral("令和  "), n(50401), QStringLiteral("給与")),
              QStringLiteral(" 令和 5年 4月給与"));
    EXPECT_EQ(monthText(QStringLiteral("令和"), n(90101), QStringLiteral("追戻給料")),
              QStringLiteral(" 令和 9年 1月追戻給料"));
    EXPECT_EQ(monthText(QStringLiteral("平成"), n(311201), QString()), QStringLiteral(" 平成31年12月"));
    EXPECT_EQ(monthText(QStringLiteral("令和"), n(100001), QStringLiteral("差額")),
              QStringLiteral(" 令和10年 0月差額"));
}

TEST(StaffCodeText, SevenDigitsAndZeroForNoNumber)
{
    EXPECT_EQ(staffCodeText(u"1000001,4"), QStringLiteral("1000001"));
    EXPECT_EQ(staffCodeText(u"123,4"), QStringLiteral("0000123"));
    EXPECT_EQ(staffCodeText(u",4"), QStringLiteral("0000000"));
    EXPECT_EQ(staffCodeText(u"abc,4"), QStringLiteral("0000000"));
    EXPECT_EQ(staffCodeText(u""), QStringLiteral("0000000"));
}

TEST(NumberColumn, EmptyOrTextIsNoNumber)
{
    EXPECT_EQ(numberColumn(u"1,202701", 2), n(202701));
    EXPECT_EQ(numberColumn(u"1,,3", 2), std::nullopt);
    EXPECT_EQ(numberColumn(u"1,x,3", 2), std::nullopt);
    EXPECT_EQ(numberColumn(u"1", 2), std::nullopt);
}

} // namespace
} // namespace vek810
