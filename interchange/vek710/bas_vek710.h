#pragma once

// The start of vek710: the main database and the management and staff tables,
// then the window (whose load sets the defaults) with its drive list filled;
// only then the window is shown, with the focus on the drive list.

#include "finance_data.h"
#include "finance_work.h"
#include "frm_vek710.h"

#include <memory>

namespace vek710 {

// The module state the window works on; it lives until the process ends.
struct basVek710 {
    FinanceData data;
    FinanceWork work;
};

// Opens the database and its tables (a failing status or a missing management
// record ends the process), creates the window and fills its drive list (no
// drive ends the process). The window is not shown yet.
std::unique_ptr<frmVek710> prepareWindow(basVek710& module);

} // namespace vek710
