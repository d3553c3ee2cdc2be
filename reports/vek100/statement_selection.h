#pragma once

// Which payment records the statements are about: the pay kind's records of the
// processing month that carry a block number, for the staff group and the
// chosen blocks. Criteria texts are fixed; every value is bound.

#include "amount.h"
#include "db_access.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace vek100 {

// Monthly staff (every job type but 5 and 6) or day-rate staff (job types 5 and 6).
enum class StaffGroup { Monthly, DailyRate };

struct Selection {
    QString criteria;
    vek::DbParams params;
};

// Records of the pay kind in the processing month with a block number (the
// start-up check; the staff group plays no part).
Selection processingMonthSelection(std::int16_t payKind, vek::Amount processingMonth);

// Records of the pay kind and staff group in the processing month whose block
// number is one of blocks (at least one).
Selection statementSelection(std::int16_t payKind, StaffGroup group, vek::Amount processingMonth,
                             const QList<int>& blocks);

// The walking order of the statements: block, department, staff code.
inline constexpr char16_t kStatementOrder[] = u"SYRFLG,SYOZOK,SYOKCD";

} // namespace vek100
