/*
 * Computes the special-duty check, the bonus period rates and the stored payment ratios.
 * specialDutyMatches sums unit price times count over six duty counts and compares the sum with
 * Tokgyo. The period rates look up the first lower bound reached in a descending table.
 * paymentRatios picks the June or December ratios and scales each by its rate.
 */
#include "pay_calc.h"

#include <QString>

namespace vek900 {

using vek::Amount;
using vek::PayField;
using vek::PayValues;
using F = vek::PayField;

Amount specialDutyExpected(const std::array<Amount, 6>& unitPrices, const PayValues& v)
{
    static constexpr PayField counts[6] = {F::N4kais, F::N5kais, F::N6kais, F::N7kais, F::N8kais, F::N9kais};
    Amount expected;
    for (int i = 0; i < 6; ++i) {
        expected += unitPrices[i] * v[counts[i]];
    }
    return expected;
}

bool specialDutyMatches(const std::array<Amount, 6>& unitPrices, const PayValues& v)
{
    const Amount expected = specialDutyExpected(unitPrices, v);
    // An overflowing sum never matches.
    return !expected.isOverflow() && expected == v[F::Tokgyo];
}

namespace {

struct RateStep {
    int atLeast;
    int rate;
};

int rateOf(Amount period, const RateStep* steps, int count)
{
    // Bounds run from highest down, so the first bound reached wins: a diligence period of 520
    // stops at 515 and gives 95. A period below 1, zero included, gives 0.
    for (int i = 0; i < count; ++i) {
        if (period >= Amount::fromInt(steps[i].atLeast)) {
            return steps[i].rate;
        }
    }
    return 0;
}

} // namespace

int termEndPeriodRate(Amount period)
{
    static constexpr RateStep steps[] = {{600, 100}, {500, 80}, {300, 60}, {1, 30}};
    return rateOf(period, steps, 4);
}

int diligencePeriodRate(Amount period)
{
    static constexpr RateStep steps[] = {{600, 100}, {515, 95}, {500, 90}, {415, 80}, {400, 70}, {315, 60}, {300, 50},
                                         {215, 40},  {200, 30}, {115, 20}, {100, 15}, {15, 10},  {1, 5}};
    return rateOf(period, steps, 13);
}

Amount paymentRatio(Amount ratio, int rate)
{
    const Amount product = ratio * static_cast<std::int64_t>(rate);
    if (product.isOverflow()) {
        return product;
    }
    // Example: ratio 2.5 at rate 80 gives 200, then 200 / 100 × 100000 = 200000.
    return Amount::fromDouble(product.toDouble() / 100.0 * 100000.0);
}

PaymentRatios paymentRatios(const BonusRatios& r, int month, int termEndRate, int diligenceRate)
{
    if (month == 6) {
        return {paymentRatio(r.termEndJune, termEndRate), paymentRatio(r.diligenceJune, diligenceRate)};
    }
    if (month == 12) {
        return {paymentRatio(r.termEndDecember, termEndRate), paymentRatio(r.diligenceDecember, diligenceRate)};
    }
    return {};
}

BonusRatios bonusRatios(const vek::ManagementRecord& management)
{
    using K = vek::KanriField;
    return {management[K::Kmkm6], management[K::Kmkm12], management[K::Kmkb6], management[K::Kmkb12]};
}

} // namespace vek900
