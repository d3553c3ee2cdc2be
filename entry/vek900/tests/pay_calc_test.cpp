/*
 * Checks the pay arithmetic with exact Amount values. computeTotals fills four fields from the
 * item fields, by pay type: the pay total Ssikyu, the taxable Kazeig, the deductions Kougok and
 * the net Sasihk. specialDutyMatches compares Tokgyo with unit prices times counts. periodValue
 * and splitPeriod pack months and days as months × 100 + days, and the rate and ratio functions
 * turn such a period into percentages and bonus ratios. Each test fills a PayValues by hand, calls
 * one function and compares the fields it writes.
 */
#include "pay_calc.h"

#include <gtest/gtest.h>

namespace vek900 {
namespace {

using vek::Amount;
using vek::computeTotals;
using vek::PayField;
using vek::PayValues;
using vek::periodValue;
using vek::splitPeriod;
using F = PayField;

// Builds a whole-unit Amount, so n(23) compares equal to a total of twenty-three 1s.
Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// Every field holds 100000 (so a field wrongly summed shows at once), the 23
// pay items 1 each and the five deductions 10 each.
PayValues markedScreen()
{
    PayValues v;
    for (const PayFieldInfo& info : payFields()) {
        v[info.field] = n(100000);
    }
    for (PayField f : {F::Kyuyo,  F::Ktyogk, F::Styogk, F::Ktokub, F::Tukink, F::Tukinh, F::Jyukyo, F::Fuyote,
                       F::Hekici, F::Hekjun, F::Tokgyo, F::Tansin, F::Syukuk, F::Syukuh, F::Kisyuk, F::Kisyuh,
                       F::Zangyo, F::Tagaku, F::Jidout, F::Kimatu, F::Kinben, F::Kyujit, F::Chiiki}) {
        v[f] = n(1);
    }
    for (PayField f : {F::Kenko, F::Kosei, F::Koyou, F::Syotok, F::Minzei}) {
        v[f] = n(10);
    }
    // Nenfus is cleared so Kougok holds the five deductions alone; the year-end test shows that a
    // negative Nenfus joins them.
    v[F::Nenfus] = Amount();
    return v;
}

TEST(TotalsTest, MonthlyPayTypesSumTheTwentyThreeItems)
{
    // Pay types 1, 3 and 4 take the pay total from the 23 items alone, leaving out the 100000 held
    // in every other field.
    for (int payType : {1, 3, 4}) {
        PayValues v = markedScreen();
        computeTotals(v, payType);
        EXPECT_EQ(v[F::Ssikyu], n(23)) << payType;
        EXPECT_EQ(v[F::Kazeig], n(19)) << payType; // less the four non-taxable items
        EXPECT_EQ(v[F::Kougok], n(50)) << payType;
        // The net is the pay total minus the deductions: 23 − 50 = −27.
        EXPECT_EQ(v[F::Sasihk], n(-27)) << payType;
    }
}

TEST(TotalsTest, BonusPayTypesSumTermEndAndDiligence)
{
    // Pay types 2 and 5 total only Kimatu and Kinben: 300000 + (−1234) = 298766, so the other 21
    // items of 1 are left out.
    for (int payType : {2, 5}) {
        PayValues v = markedScreen();
        v[F::Kimatu] = n(300000);
        v[F::Kinben] = n(-1234); // in March the box holds a decrease
        computeTotals(v, payType);
        EXPECT_EQ(v[F::Ssikyu], n(298766)) << payType;
        EXPECT_EQ(v[F::Kazeig], n(298766 - 4)) << payType; // the four non-taxable items still come off
        // Deductions are summed the same way for bonus pay types.
        EXPECT_EQ(v[F::Kougok], n(50));
    }
}

TEST(TotalsTest, NoPayTypeKeepsThePayTotalButRecomputesTheRest)
{
    PayValues v = markedScreen();
    v[F::Ssikyu] = n(777);
    // With no pay type the stored pay total 777 is kept, so Kazeig is 777 − 4 = 773 and the net is
    // 777 − 50 = 727.
    computeTotals(v, std::nullopt);
    EXPECT_EQ(v[F::Ssikyu], n(777));
    EXPECT_EQ(v[F::Kazeig], n(773));
    EXPECT_EQ(v[F::Sasihk], n(727));
}

// One year-end case: the Nenfus input with the expected Kougok and Sasihk.
struct YearEndCase {
    std::int64_t nenfus, deductions, net;
};

TEST(TotalsTest, ACollectedYearEndShortfallIsDeductedARefundIsNotAdded)
{
    // A Nenfus of −1000 adds 1000 to the 20000 income tax, giving 21000 and a net of 179000; +1000
    // and 0 leave 20000 and 180000.
    for (const YearEndCase& c :
         {YearEndCase{-1000, 21000, 179000}, YearEndCase{1000, 20000, 180000}, YearEndCase{0, 20000, 180000}}) {
        PayValues v;
        v[F::Kyuyo] = n(200000);
        v[F::Syotok] = n(20000);
        v[F::Nenfus] = n(c.nenfus);
        computeTotals(v, 1);
        EXPECT_EQ(v[F::Kougok], n(c.deductions)) << c.nenfus;
        EXPECT_EQ(v[F::Sasihk], n(c.net)) << c.nenfus;
    }
}

TEST(TotalsTest, RefundsAndFractionsStayExact)
{
    PayValues v;
    v[F::Kyuyo] = n(-150000);
    v[F::Tukinh] = Amount::parseOrZero(u"-0.0001");
    v[F::Kenko] = n(-7000);
    // Tukinh counts in the pay total but comes off Kazeig as a non-taxable item: −150000.0001 −
    // (−0.0001) = −150000. The net is −150000.0001 − (−7000) = −143000.0001, with the fourth
    // decimal kept.
    computeTotals(v, 4);
    EXPECT_EQ(v[F::Ssikyu], Amount::parseOrZero(u"-150000.0001"));
    EXPECT_EQ(v[F::Kazeig], n(-150000));
    EXPECT_EQ(v[F::Sasihk], Amount::parseOrZero(u"-143000.0001"));
}

TEST(SpecialDutyTest, UnitPricesTimesCounts)
{
    const std::array<Amount, 6> prices{n(1000), n(2000), n(3000), n(4000), n(5000), n(6000)};
    PayValues v;
    EXPECT_TRUE(specialDutyMatches(prices, v)); // nothing entered
    // The counts N4kais to N9kais pair with prices[0] to prices[5]: 1 × 1000 + 3 × 3000 + 2 × 6000
    // = 22000.
    v[F::N4kais] = n(1);
    v[F::N9kais] = n(2);
    v[F::N6kais] = n(3);
    v[F::Tokgyo] = n(1000 + 12000 + 9000);
    EXPECT_EQ(specialDutyExpected(prices, v), n(22000));
    EXPECT_TRUE(specialDutyMatches(prices, v));
    // One unit short is already a mismatch; no tolerance is applied.
    v[F::Tokgyo] = n(21999);
    EXPECT_FALSE(specialDutyMatches(prices, v));
    // A unit price that is no number counts as 0 (the caller reads it so).
    const std::array<Amount, 6> noPrices{};
    // With every price 0 the expected sum is 0, so the 21999 entered no longer matches until
    // Tokgyo is cleared.
    EXPECT_FALSE(specialDutyMatches(noPrices, v));
    v[F::Tokgyo] = Amount();
    EXPECT_TRUE(specialDutyMatches(noPrices, v));
}

TEST(SpecialDutyTest, AnOverflowingSumNeverMatches)
{
    const std::array<Amount, 6> prices{
        Amount::fromRaw(INT64_MAX / 2), Amount(), Amount(), Amount(), Amount(), Amount()};
    PayValues v;
    v[F::N4kais] = n(999);
    // 999 times a price of INT64_MAX / 2 raw units overflows, and even a Tokgyo holding the
    // overflow value is reported as not matching.
    v[F::Tokgyo] = Amount::overflow();
    EXPECT_FALSE(specialDutyMatches(prices, v));
}

TEST(PeriodTest, ValueAndSplit)
{
    struct Case {
        int months, days, value;
    };
    // 5 months 15 days packs to 515, and splitPeriod recovers both parts, days up to 99 included.
    for (const Case& c : {Case{6, 0, 600}, Case{5, 15, 515}, Case{0, 15, 15}, Case{0, 0, 0}, Case{4, 99, 499},
                          Case{0, 1, 1}, Case{9, 99, 999}}) {
        EXPECT_EQ(periodValue(n(c.months), n(c.days)), n(c.value)) << c.months << "/" << c.days;
        const auto [m, d] = splitPeriod(n(c.value));
        EXPECT_EQ(m, n(c.months)) << c.value;
        EXPECT_EQ(d, n(c.days)) << c.value;
    }
}

struct RateCase {
    int period, termEnd, diligence;
};

TEST(PeriodTest, RatesAtEveryBoundary)
{
    // In the months × 100 + days form, 115 means one month 15 days. The term-end rate steps at 1,
    // 300, 500 and 600. The diligence rate steps at 1, at 15, and at each whole hundred and 15
    // past it, up to 600. Zero or negative periods give 0 for both.
    for (const RateCase& c : {
             RateCase{-5, 0, 0},    RateCase{0, 0, 0},     RateCase{1, 30, 5},      RateCase{14, 30, 5},
             RateCase{15, 30, 10},  RateCase{99, 30, 10},  RateCase{100, 30, 15},   RateCase{114, 30, 15},
             RateCase{115, 30, 20}, RateCase{199, 30, 20}, RateCase{200, 30, 30},   RateCase{214, 30, 30},
             RateCase{215, 30, 40}, RateCase{299, 30, 40}, RateCase{300, 60, 50},   RateCase{314, 60, 50},
             RateCase{315, 60, 60}, RateCase{399, 60, 60}, RateCase{400, 60, 70},   RateCase{414, 60, 70},
             RateCase{415, 60, 80}, RateCase{499, 60, 80}, RateCase{500, 80, 90},   RateCase{514, 80, 90},
             RateCase{515, 80, 95}, RateCase{599, 80, 95}, RateCase{600, 100, 100}, RateCase{931, 100, 100},
         }) {
        EXPECT_EQ(termEndPeriodRate(n(c.period)), c.termEnd) << c.period;
        EXPECT_EQ(diligencePeriodRate(n(c.period)), c.diligence) << c.period;
    }
}

TEST(RatioTest, JuneAndDecemberRatiosOtherMonthsZero)
{
    const BonusRatios r{Amount::parseOrZero(u"1.25"), Amount::parseOrZero(u"1.275"), Amount::parseOrZero(u"0.975"),
                        Amount::parseOrZero(u"1.225")};
    // June takes the first and third ratios, December the second and fourth. June gives 1.25 × 100
    // ÷ 100 × 100000 = 125000 and 0.975 × 95 ÷ 100 × 100000 = 92625.
    const PaymentRatios june = paymentRatios(r, 6, 100, 95);
    EXPECT_EQ(june.termEnd, n(125000));
    EXPECT_EQ(june.diligence, n(92625));
    const PaymentRatios december = paymentRatios(r, 12, 100, 100);
    EXPECT_EQ(december.termEnd, n(127500));   // 1.275 × 100 ÷ 100 × 100000
    EXPECT_EQ(december.diligence, n(122500)); // no representation noise is stored
    // The other months checked here (1, 3, 7 and 11) yield zero for both ratios.
    for (int month : {1, 3, 7, 11}) {
        const PaymentRatios other = paymentRatios(r, month, 100, 100);
        EXPECT_EQ(other.termEnd, Amount()) << month;
        EXPECT_EQ(other.diligence, Amount()) << month;
    }
}

TEST(RatioTest, ProductKeepsFourPlaces)
{
    // 0.0001 × 5 ÷ 100 × 100000 = 0.5
    EXPECT_EQ(paymentRatio(Amount::fromRaw(1), 5), Amount::parseOrZero(u"0.5"));
    // 1.2345 × 30 ÷ 100 × 100000 = 37035.
    EXPECT_EQ(paymentRatio(Amount::parseOrZero(u"1.2345"), 30), Amount::parseOrZero(u"37035"));
    // A zero ratio gives zero.
    EXPECT_EQ(paymentRatio(Amount(), 100), Amount());
}

} // namespace
} // namespace vek900
