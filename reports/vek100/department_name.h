#pragma once

// Department names of the statements and of the block list, looked up on the
// open department table with the code as a bound value.

#include "db_access.h"

#include <QString>

namespace vek100 {

// SZKKNJ of the department; "" when it is missing (nothing is reported).
QString departmentName(vek::clsTbAccess& syozk, const QString& code);

} // namespace vek100
