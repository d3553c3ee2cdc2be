#include "dao_status_check.h"

#include "db_store_check.h"
#include "message_seam.h"

namespace vek::ui {

void prsDaoStatusCheck(int status, DaoTolerance tolerance)
{
    const auto message = daoStatusMessage(status, tolerance, daoNames());
    if (!message) {
        return;
    }
    showMessage(*message);
    // A failed database call cannot be recovered from: end at once, leaving any
    // transaction uncommitted so the database stays as it was before it.
    endProcess(1);
}

void prsDbStoreCheck(const QString& iniName, const QString& title)
{
    const auto message = databaseStoreMessage(checkDatabaseStorableByIni(iniName), title);
    if (!message) {
        return;
    }
    showMessage(*message);
    endProcess(1);
}

} // namespace vek::ui
