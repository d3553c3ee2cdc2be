/*
 * Sets levels from through to of every statement total to zero: each leading and trailing column
 * and the income tax, year-end, refund and shortage sums.
 */
#include "statement_columns.h"

namespace vek100 {

void StatementTotals::clear(int from, int to)
{
    auto clearLevels = [from, to](LevelAmounts& amounts) {
        for (int level = from; level <= to; ++level) {
            amounts[level] = vek::Amount();
        }
    };
    for (LevelAmounts& a : leading) {
        clearLevels(a);
    }
    for (LevelAmounts& a : trailing) {
        clearLevels(a);
    }
    for (LevelAmounts* a : {&incomeTax, &yearEnd, &refund, &shortage}) {
        clearLevels(*a);
    }
}

} // namespace vek100
