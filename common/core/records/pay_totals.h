#pragma once

// The totals of a payment record, the one rule every screen that shows a
// payment record uses: pay total, taxable amount, deduction total and net
// payment, exact in fixed point.

#include "amount.h"
#include "pay_field.h"

#include <array>
#include <optional>

namespace vek {

// The value of every item of a payment record (an empty or null item holds 0).
class PayValues {
public:
    Amount& operator[](PayField f) { return v_[index(f)]; }
    const Amount& operator[](PayField f) const { return v_[index(f)]; }
    void clear() { v_.fill(Amount()); }
    bool operator==(const PayValues&) const = default;

private:
    std::array<Amount, kPayFieldCount> v_{};
};

// Recomputes pay total, taxable amount, deduction total and net payment from the
// items, each step reading what the one before wrote. Bonus records (pay types
// 2 and 5) total term-end plus diligence; all others the 23 pay items. With no
// pay type the pay total keeps its value. A negative year-end amount is
// collected: added to the deductions and taken off the net payment.
void computeTotals(PayValues& values, std::optional<int> payType);

} // namespace vek
