/*
 * Checks, without a database, the conversion between the screen and a stored payment record. It
 * covers department codes, the bound parameters of a payment key, the ordered column names and
 * values that recordFields builds, and valuesFromRecord reading columns back. The round-trip test
 * joins the two directions, so a field written under one name and read under another fails there.
 */
#include "payment_record.h"

#include "department_code.h"

#include <gtest/gtest.h>

#include <QHash>

namespace vek900 {
namespace {

using vek::Amount;
using vek::computeTotals;
using vek::DbValue;
using vek::PayField;
using vek::PaymentKey;
using vek::PayValues;
using vek::RecordFields;
using F = PayField;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

TEST(PaymentKeyTest, DepartmentCodeHasFourDigits)
{
    // departmentCode prefixes E and pads to four digits, and departmentNumber reads the digits
    // back, giving 0 when there are none.
    EXPECT_EQ(vek::departmentCode(4012), QStringLiteral("E4012"));
    EXPECT_EQ(vek::departmentCode(12), QStringLiteral("E0012"));
    EXPECT_EQ(vek::departmentNumber(QStringLiteral("E4012")), 4012);
    EXPECT_EQ(vek::departmentNumber(QStringLiteral("E0012")), 12);
    EXPECT_EQ(vek::departmentNumber(QStringLiteral("E")), 0);
}

TEST(PaymentKeyTest, ClassCountsOnlyForMonthlyPay)
{
    // makeKey keeps the appointment class only for pay type 1; other pay types and a missing class
    // store 0.
    EXPECT_EQ(makeKey(n(1234567), 1, n(200606), 6, 4012).appointClass, 6);
    EXPECT_EQ(makeKey(n(1234567), 4, n(200606), 6, 4012).appointClass, 0);
    EXPECT_EQ(makeKey(n(1234567), 1, n(200606), std::nullopt, 4012).appointClass, 0);
    const PaymentKey k = makeKey(n(1234567), 2, n(200606), std::nullopt, 4012);
    const vek::DbParams p = vek::paymentKeyParams(k);
    ASSERT_EQ(p.size(), 5);
    // The criteria text has five placeholders and no quotes, so all five key values travel as
    // bound parameters in the order of p.
    EXPECT_EQ(vek::paymentKeyCriteria().count(QLatin1Char('?')), 5);
    EXPECT_FALSE(vek::paymentKeyCriteria().contains(QLatin1Char('\'')));
    // Position 0 holds the staff number and position 4 the department code text built from 4012.
    EXPECT_EQ(p[0], DbValue::number(n(1234567)));
    EXPECT_EQ(p[3], DbValue::integer(0));
    EXPECT_EQ(p[4], DbValue::text(QStringLiteral("E4012")));
}

// Each field holds its own index plus 1, so a value written to or read from the wrong column shows
// a wrong number. The period boxes get 5/15 and 6/0 so they pack to 515 and 600.
PayValues numberedScreen()
{
    PayValues v;
    for (const PayFieldInfo& info : payFields()) {
        v[info.field] = n(static_cast<int>(index(info.field)) + 1);
    }
    v[F::Kmmm] = n(5);
    v[F::Kmdd] = n(15);
    v[F::Kbmm] = n(6);
    v[F::Kbdd] = n(0);
    return v;
}

// Column names in the order recordFields emits them.
QStringList names(const RecordFields& fields)
{
    QStringList out;
    for (const auto& f : fields) {
        out << f.first;
    }
    return out;
}

TEST(RecordFieldsTest, SeventyThreeFieldsInStoreOrder)
{
    const StaffCopy staff{DbValue::integer(3), DbValue::text(QStringLiteral("2")), DbValue::integer(5), DbValue()};
    const BonusRatios ratios{Amount::parseOrZero(u"1.25"), Amount(), Amount::parseOrZero(u"0.975"), Amount()};
    const PaymentKey key = makeKey(n(1234567), 2, n(201906), std::nullopt, 4001);
    // In month 6 with the numbered screen, the Km boxes give a term-end period of 515 and the Kb
    // boxes a diligence period of 600.
    const RecordFields f = recordFields(key, staff, numberedScreen(), 6, ratios);
    const QStringList expected =
        QStringLiteral("SYOKCD KYUSYU SKYUYM KYUSEQ SYOZOK SYOSYU KGOKYU KGOGHO HYOJUN KYURYO KTYOGK STYOGK CHIIKI "
                       "KTOKUB TUKINK TUKINH JYUKYO FUYOTE HEKICI HEKJUN TOKGYO TANSIN SYUKUK SYUKUH KISYUK KISYUH "
                       "ZANGYO TAGAKU JIDOU KYUJIT KAZEIG KIMATU KINBEN KMCHIIKI KBCHIIKI ZENKAZ KMKBDT ZAKAI1 ZAKAI2 "
                       "KYKAIS SYKAIS NIKAIS KSKAIS KHKAIS TGKAIS N4KAIS N5KAIS N6KAIS N7KAIS N8KAIS N9KAIS KENKO "
                       "KOSEI KOYOU SYOTOK NENFUS KENSHICD MINZEI NHBNSI NHBNBO NTBNSI NTBNBO ZEIRT2 FSINSU KMMMDD "
                       "KBMMDD SSIKYU KOUGOK SASIHK KMZRIT KBZRIT KMRITU KBRITU")
            .split(QLatin1Char(' '));
    EXPECT_EQ(names(f), expected);

    QHash<QString, DbValue> byName;
    for (const auto& [name, value] : f) {
        byName.insert(name, value);
    }
    // KYUSEQ is 0 and SYOZOK is built from department 4001. KGOKYU and HYOJUN come from the staff
    // copy, and HYOJUN stays null as given.
    EXPECT_EQ(byName["KYUSEQ"], DbValue::integer(0));
    EXPECT_EQ(byName["SYOZOK"], DbValue::text(QStringLiteral("E4001")));
    EXPECT_EQ(byName["KGOKYU"], DbValue::text(QStringLiteral("2")));
    EXPECT_TRUE(byName["HYOJUN"].isNull());
    EXPECT_EQ(byName["KMMMDD"], DbValue::integer(515));
    EXPECT_EQ(byName["KBMMDD"], DbValue::integer(600));
    EXPECT_EQ(byName["KMZRIT"], DbValue::integer(80)); // 515: term-end rate 80
    EXPECT_EQ(byName["KBZRIT"], DbValue::integer(100));
    EXPECT_EQ(byName["KMRITU"], DbValue::number(n(100000))); // 1.25 × 80
    EXPECT_EQ(byName["KBRITU"], DbValue::number(n(97500)));  // 0.975 × 100
    // KAZEIG is the screen's own value, not a recomputed total.
    EXPECT_EQ(byName["KAZEIG"], DbValue::number(n(static_cast<int>(index(F::Kazeig)) + 1)));
}

TEST(RecordFieldsTest, MarchBonusStoresTheBoxAsTermEndIncrease)
{
    const PaymentKey key = makeKey(n(1), 5, n(202003), std::nullopt, 4001);
    // Pay type 5 in month 3 writes the Kinben box as KMZOGE with no KINBEN column, while April
    // writes KINBEN again. Empty staff, values and ratios are enough to get the names.
    const QStringList march = names(recordFields(key, {}, PayValues(), 3, {}));
    EXPECT_TRUE(march.contains(QStringLiteral("KMZOGE")));
    EXPECT_FALSE(march.contains(QStringLiteral("KINBEN")));
    const PaymentKey april = makeKey(n(1), 5, n(202004), std::nullopt, 4001);
    const QStringList other = names(recordFields(april, {}, PayValues(), 4, {}));
    EXPECT_TRUE(other.contains(QStringLiteral("KINBEN")));
    EXPECT_FALSE(other.contains(QStringLiteral("KMZOGE")));
}

TEST(RecordFieldsTest, StoredRecordReadsBackAsTheScreen)
{
    const PayValues screen = numberedScreen();
    // Monthly pay in December with an empty staff copy and ratios; reading with the March flag off
    // must give back every screen value.
    const RecordFields f = recordFields(makeKey(n(1), 1, n(201912), 1, 4001), {}, screen, 12, {});
    QHash<QString, DbValue> stored;
    for (const auto& [name, value] : f) {
        stored.insert(name, value);
    }
    const PayValues back = valuesFromRecord([&](const QString& name) { return stored.value(name); }, false);
    EXPECT_EQ(back, screen);

    // A record holding no value in a field shows 0 there.
    const PayValues empty = valuesFromRecord([](const QString&) { return DbValue(); }, true);
    EXPECT_EQ(empty, PayValues());
}

TEST(RecordFieldsTest, MarchBonusShowsTheIncreaseNotTheDiligenceAmount)
{
    const QHash<QString, DbValue> stored{{QStringLiteral("KINBEN"), DbValue::integer(111)},
                                         {QStringLiteral("KMZOGE"), DbValue::integer(-222)}};
    auto read = [&](const QString& name) { return stored.value(name); };
    // The March flag picks the column: KMZOGE when set, KINBEN otherwise.
    EXPECT_EQ(valuesFromRecord(read, true)[F::Kinben], n(-222));
    EXPECT_EQ(valuesFromRecord(read, false)[F::Kinben], n(111));
}

} // namespace
} // namespace vek900
