/*
 * Tests the payment-detail functions by feeding detailValues a fake record reader built from a
 * hash of field names to integers, then finding each expected box in the returned values by its
 * control name through detailFields and fieldIndex. The totals test checks that diligence, pay,
 * deductions and net are recomputed from the single amounts according to the pay type (KYUSYU) and
 * month, whatever totals the record stores, while the taxable amount passes through. Other tests
 * check stored amounts, counts and the rate read back as they are, periods split into months and
 * days, and the text helpers.
 */
#include "payment_detail.h"

#include <QHash>

#include <gtest/gtest.h>

namespace vek610 {
namespace {

using vek::Amount;
using vek::DbValue;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// A record as field values; a field not given is null.
vek::FieldReader recordOf(const QHash<QString, std::int64_t>& fields)
{
    // The hash is captured by value, so the reader stays valid after the argument goes away; a
    // name absent from it reads as a null DbValue, not zero.
    return [fields](const QString& name) {
        const auto it = fields.constFind(name);
        return it == fields.constEnd() ? DbValue() : DbValue::integer(*it);
    };
}

Amount box(const vek::FieldValues& values, const char* control)
{
    // A control missing from the field list fails the test with the control's name in the message.
    const int i = vek::fieldIndex(detailFields(), QString::fromLatin1(control));
    EXPECT_GE(i, 0) << control;
    return values[static_cast<std::size_t>(i)];
}

// One totals row: a label for failure messages, the record, and the four expected recomputed
// boxes.
struct TotalsCase {
    const char* what;
    QHash<QString, std::int64_t> record;
    std::int64_t diligence, pay, deductions, net;
};

TEST(DetailTotals, RecomputedFromTheBoxesByThePayType)
{
    // Pay type 1 adds its allowances, 200000 + 10000 + 5000 = 215000, and its deductions, 9000 +
    // 18000 + 600 + 4000 + 7000 = 38600, leaving 176400. The stored 1, 2 and 3 make any
    // pass-through of the stored totals fail.
    const QHash<QString, std::int64_t> monthly = {{"KYUSYU", 1},
                                                  {"SKYUYM", 202704},
                                                  {"KYURYO", 200000},
                                                  {"CHIIKI", 10000},
                                                  {"TUKINH", 5000},
                                                  {"KENKO", 9000},
                                                  {"KOSEI", 18000},
                                                  {"KOYOU", 600},
                                                  {"SYOTOK", 4000},
                                                  {"MINZEI", 7000},
                                                  // stored totals and taxable amount are never what the boxes show
                                                  {"SSIKYU", 1},
                                                  {"KOUGOK", 2},
                                                  {"SASIHK", 3},
                                                  {"KAZEIG", 205000}};
    // The record parameter is a copy, so each case adds or overrides fields without touching
    // monthly.
    auto with = [](QHash<QString, std::int64_t> r, std::initializer_list<std::pair<const char*, std::int64_t>> more) {
        for (const auto& [k, v] : more) {
            r.insert(QString::fromLatin1(k), v);
        }
        return r;
    };
    // A negative NENFUS adds its size to deductions (38600 + 5000 = 43600, net 171400), while a
    // positive one leaves all four totals unchanged. For pay type 2 the pay is 300000 - 12000 =
    // 288000, KYURYO being left out. The diligence box holds the increase in March 202703 but
    // KINBEN + KMZOGE in the pay type 1 case (700 + 300 = 1000), and for pay type 5 in 202612 it
    // holds KINBEN alone.
    const TotalsCase cases[] = {
        {"monthly pay", monthly, 0, 215000, 38600, 176400},
        {"year-end refund changes nothing", with(monthly, {{"NENFUS", 3000}}), 0, 215000, 38600, 176400},
        {"year-end collection", with(monthly, {{"NENFUS", -5000}}), 0, 215000, 43600, 171400},
        {"March bonus: term-end plus the increase or decrease",
         {{"KYUSYU", 2},
          {"SKYUYM", 202703},
          {"KIMATU", 300000},
          {"KINBEN", 0},
          {"KMZOGE", -12000},
          {"KYURYO", 999},
          {"KENKO", 10000}},
         -12000,
         288000,
         10000,
         278000},
        {"March monthly pay counts diligence and increase among the 23 items",
         {{"KYUSYU", 1}, {"SKYUYM", 202703}, {"KYURYO", 100000}, {"KINBEN", 700}, {"KMZOGE", 300}, {"SYUKUH", 2000}},
         1000,
         103000,
         0,
         103000},
        {"bonus refund of pay type 5",
         {{"KYUSYU", 5}, {"SKYUYM", 202612}, {"KIMATU", -4000}, {"KINBEN", -1000}},
         -1000,
         -5000,
         0,
         -5000},
        {"difference allowance sums the items",
         {{"KYUSYU", 3}, {"SKYUYM", 202605}, {"KYURYO", 1500}, {"JIDOU", 500}},
         0,
         2000,
         0,
         2000},
        {"every amount null", {{"KYUSYU", 1}, {"SKYUYM", 202604}}, 0, 0, 0, 0},
    };
    for (const TotalsCase& c : cases) {
        const vek::FieldValues v = detailValues(recordOf(c.record));
        EXPECT_EQ(box(v, "numKinben"), n(c.diligence)) << c.what;
        EXPECT_EQ(box(v, "numSsikyu"), n(c.pay)) << c.what;
        EXPECT_EQ(box(v, "numKougok"), n(c.deductions)) << c.what;
        EXPECT_EQ(box(v, "numSasihk"), n(c.net)) << c.what;
        // KAZEIG is expected as stored, even in the case that leaves it out, where the hash lookup
        // yields 0.
        EXPECT_EQ(box(v, "numKazeig"), n(c.record.value(QStringLiteral("KAZEIG")))) << c.what;
    }
}

TEST(DetailValues, AmountsCountsAndRatesAsStoredPeriodsSplit)
{
    // ZEIRT2 alone comes back as a decimal number, so the rate box is checked with a fraction; the
    // other listed names give integers, and any other name gives null.
    const vek::FieldReader record = [](const QString& name) {
        if (name == u"ZEIRT2") {
            return DbValue::number(Amount::fromDouble(3.063));
        }
        static const QHash<QString, std::int64_t> fields = {{"KYUSYU", 1},  {"TOKGYO", 6400},  {"N9KAIS", 4},
                                                            {"ZAKAI1", 12}, {"NHBNSI", 15},    {"NHBNBO", 30},
                                                            {"FSINSU", 2},  {"KMKBDT", 77000}, {"MINZEI", 3100}};
        return fields.contains(name) ? DbValue::integer(fields.value(name)) : DbValue();
    };
    const vek::FieldValues v = detailValues(record);
    EXPECT_EQ(box(v, "numTokgyo"), n(6400));
    EXPECT_EQ(box(v, "numN9kais"), n(4));
    EXPECT_EQ(box(v, "numZakai1"), n(12));
    EXPECT_EQ(box(v, "numNhbnsi"), n(15));
    EXPECT_EQ(box(v, "numNhbnbo"), n(30));
    EXPECT_EQ(box(v, "numFsinsu"), n(2));
    EXPECT_EQ(box(v, "numKmkbdt"), n(77000));
    EXPECT_EQ(box(v, "numMinzei"), n(3100));
    EXPECT_EQ(box(v, "numZeirit"), Amount::fromDouble(3.063));

    const struct {
        std::int64_t stored, months, days;
    } periods[] = {{600, 6, 0}, {615, 6, 15}, {15, 0, 15}, {0, 0, 0}, {515, 5, 15}};
    for (const auto& p : periods) {
        // Both period fields get the same stored value, so one pair of expected parts checks both
        // splits.
        const vek::FieldValues pv = detailValues(recordOf({{"KMMMDD", p.stored}, {"KBMMDD", p.stored}}));
        EXPECT_EQ(box(pv, "numKmmm"), n(p.months)) << p.stored;
        EXPECT_EQ(box(pv, "numKmdd"), n(p.days)) << p.stored;
        EXPECT_EQ(box(pv, "numKbmm"), n(p.months)) << p.stored;
        EXPECT_EQ(box(pv, "numKbdd"), n(p.days)) << p.stored;
    }
}

TEST(DetailTexts, HeadingPayTypeClassCaptionAndMunicipality)
{
    // The staff code is zero-padded to seven digits and joined with ":"; a missing name leaves
    // nothing after the colon.
    EXPECT_EQ(staffHeading(1000001, QStringLiteral("見本 一郎")), QStringLiteral("1000001:見本 一郎"));
    EXPECT_EQ(staffHeading(42, std::nullopt), QStringLiteral("0000042:"));

    // Class texts appear only for pay type 1 (classes 2 and 8 here, not 1 or 5) and for pay types
    // 4 and 5 whatever the class. Pay type 6 gives empty texts, and pay type 1's pay text lacks
    // the trailing full-width space that types 2 to 5 carry.
    const struct {
        int payType, classCode;
        const char* payText;
        const char* classText;
    } cases[] = {
        {1, 1, "月例給与", ""},
        {1, 2, "月例給与", "同一所属での発令延長分"},
        {1, 8, "月例給与", "他所属からの発令延長（他所属分）"},
        {1, 5, "月例給与", ""},
        {2, 0, "期末勤勉　", ""},
        {3, 0, "差額手当　", ""},
        {4, 0, "月例給与　", "追給戻入分"},
        {5, 0, "期末勤勉　", "追給戻入分"},
        {6, 0, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detailPayTypeText(c.payType).toStdString(), c.payText) << c.payType;
        EXPECT_EQ(detailClassText(c.payType, c.classCode).toStdString(), c.classText) << c.payType;
    }
    EXPECT_EQ(diligenceCaption(202703), QStringLiteral("増 減 額"));
    EXPECT_EQ(diligenceCaption(202612), QStringLiteral("勤勉手当"));
    // Municipality codes are zero-padded to five digits; a five-digit code stays as it is.
    EXPECT_EQ(municipalityText(1001), QStringLiteral("01001"));
    EXPECT_EQ(municipalityText(27100), QStringLiteral("27100"));
}

} // namespace
} // namespace vek610
