#pragma once

// The arithmetic of a payment record: the four totals, the special-duty check,
// the bonus period values, the period rates and the payment ratios. Amounts are
// exact fixed-point numbers; only the payment ratio goes through a division.

#include "pay_fields.h"

#include "amount.h"
#include "bonus_period.h"

#include <array>
#include <optional>
#include <utility>

namespace vek900 {

// The value of every numeric field of the screen (an empty field holds 0).
class PayValues {
public:
    vek::Amount& operator[](PayField f) { return v_[index(f)]; }
    const vek::Amount& operator[](PayField f) const { return v_[index(f)]; }
    void clear() { v_.fill(vek::Amount()); }
    bool operator==(const PayValues&) const = default;

private:
    std::array<vek::Amount, kPayFieldCount> v_{};
};

// Recomputes pay total, taxable amount, deduction total and net payment from the
// items, each step reading what the one before wrote. Bonus records (pay types
// 2 and 5) total term-end plus diligence; all others the 23 pay items. With no
// pay type chosen the pay total keeps its value. A negative year-end amount is
// collected: added to the deductions and taken off the net payment.
void computeTotals(PayValues& values, std::optional<int> payType);

// The six special-duty unit prices of the management record (duty codes 5505,
// 5506/5507, 5508, 5509, 5510, 5512) times the six duty counts.
vek::Amount specialDutyExpected(const std::array<vek::Amount, 6>& unitPrices, const PayValues& values);
// True when the special-duty amount equals that expected sum.
bool specialDutyMatches(const std::array<vek::Amount, 6>& unitPrices, const PayValues& values);

// A bonus period as the number m × 100 + d, and back (common/core bonus_period.h).
using vek::periodValue;
using vek::splitPeriod;

// Period rates in whole percent, by the lower bounds of the combined number
// (4 months 99 days = 499 is below 500).
int termEndPeriodRate(vek::Amount period);
int diligencePeriodRate(vek::Amount period);

// The management ratios of June and December for the term-end and diligence allowances.
struct BonusRatios {
    vek::Amount termEndJune, termEndDecember, diligenceJune, diligenceDecember;
};

// A payment ratio as stored: ratio × rate (exact) ÷ 100 × 100000, the division
// and the scaling in double precision, rounded half to even to four places.
vek::Amount paymentRatio(vek::Amount ratio, int rate);

struct PaymentRatios {
    vek::Amount termEnd;   // KMRITU
    vek::Amount diligence; // KBRITU
};
// The ratios of a payment month: June and December use that month's ratios,
// every other month gives 0 for both.
PaymentRatios paymentRatios(const BonusRatios& ratios, int month, int termEndRate, int diligenceRate);

} // namespace vek900
