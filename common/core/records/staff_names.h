#pragma once

// The staff names (SIMKNJ by SYOKCD) of the staff master, read in one walk by
// the reports and lists that show a name on many lines.

#include "db_access.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace vek {

// For each staff code the name of its first record, the one a find by code
// gives. 0 or a negative status of the database component.
int readStaffNames(const clsDbAccess& db, QHash<std::int64_t, QString>& names);

} // namespace vek
