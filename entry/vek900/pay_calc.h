#pragma once

// The arithmetic of a payment record: the four totals, the special-duty check,
// the bonus period values, the period rates and the payment ratios. Amounts are
// exact fixed-point numbers; only the payment ratio goes through a division.

#include "pay_fields.h"

#include "amount.h"
#include "bonus_period.h"
#include "management_record.h"
#include "pay_totals.h"

#include <array>
#include <optional>
#include <utility>

namespace vek900 {

// The six special-duty unit prices of the management record (duty codes 5505,
// 5506/5507, 5508, 5509, 5510, 5512) times the six duty counts.
vek::Amount specialDutyExpected(const std::array<vek::Amount, 6>& unitPrices, const vek::PayValues& values);
// True when the special-duty amount equals that expected sum.
bool specialDutyMatches(const std::array<vek::Amount, 6>& unitPrices, const vek::PayValues& values);

// Period rates in whole percent, by the lower bounds of the combined number
// (4 months 99 days = 499 is below 500).
int termEndPeriodRate(vek::Amount period);
int diligencePeriodRate(vek::Amount period);

// The management ratios of June and December for the term-end and diligence allowances.
struct BonusRatios {
    vek::Amount termEndJune, termEndDecember, diligenceJune, diligenceDecember;
};
// The ratios of the management record (KMKM6, KMKM12, KMKB6, KMKB12).
BonusRatios bonusRatios(const vek::ManagementRecord& management);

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
