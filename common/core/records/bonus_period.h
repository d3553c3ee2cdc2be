#pragma once

// A bonus calculation period of m months and d days, as records hold it: the
// number m × 100 + d (KMMMDD, KBMMDD; 600 is 6 months, 515 is 5 months 15 days).
// The payment entry writes it from two boxes; every screen that shows a payment
// record splits it back into them.

#include "amount.h"

#include <utility>

namespace vek {

// The month digit followed by the two day digits (5 months 15 days is 515).
Amount periodValue(Amount months, Amount days);
// The reverse: the value as three digits, the first the months, the last two the
// days (15 is 0 months 15 days).
std::pair<Amount, Amount> splitPeriod(Amount value);

} // namespace vek
