/*
 * Wraps the database and table opens and closes so that each status goes to checkOrEnd, and
 * callers go on only after success. Table opens bind the table to the database handle before
 * naming it. The management open also looks up its key record and ends the program with code 1
 * when the record is missing.
 */
#include "table_open.h"

#include "dao_status_check.h"
#include "management_record.h"
#include "message_seam.h"
#include "shared_messages.h"

#include <QWidget>

namespace vek::ui {

void openDatabaseOrEnd(clsDbAccess& db, const QString& iniName)
{
    db.setDBIniNameString(iniName);
    checkOrEnd(db.DAO_DBOpen());
}

void openDatabaseForStoreOrEnd(clsDbAccess& db, const QString& iniName, const QString& title)
{
    prsDbStoreCheck(iniName, title);
    openDatabaseOrEnd(db, iniName);
}

std::int64_t openTableOrEnd(clsTbAccess& table, const clsDbAccess& db, const QString& name, const QString& criteria,
                            const QString& order, const DbParams& params)
{
    table.setTBDatabase(db.DBDatabase());
    table.setTBNameString(name);
    const std::int64_t count = table.DAO_TableOpen(criteria, order, params);
    // DAO_TableOpen returns a record count or a negative status. openStatus turns any count, zero
    // included, into 0, so only a negative value fails: 12 records gives 0, while -3 stays -3.
    checkOrEnd(openStatus(count));
    return count;
}

std::int64_t openTableOrEnd(clsTbAccess& table, const clsDbAccess& db, const QString& name, FieldTable fields)
{
    const std::int64_t count = openTableOrEnd(table, db, name);
    checkFieldsOrEnd(fields, table);
    return count;
}

void openTableForFindsOrEnd(clsTbAccess& table, const clsDbAccess& db, const QString& name, FieldTable fields)
{
    table.setTBDatabase(db.DBDatabase());
    table.setTBNameString(name);
    // Nothing is counted here, so the open's status itself goes straight to the check.
    checkOrEnd(table.DAO_TableOpenUncounted({}, {}));
    checkFieldsOrEnd(fields, table);
}

void checkFieldsOrEnd(FieldTable fields, const clsTbAccess& table)
{
    checkOrEnd(checkFieldNames(fields, table));
}

void openManagementOrEnd(clsTbAccess& kanri, const clsDbAccess& db, const QWidget& window)
{
    openManagementOrEnd(kanri, db, window.windowTitle());
}

void openManagementOrEnd(clsTbAccess& kanri, const clsDbAccess& db, const QString& title)
{
    const RecordKey key = managementKey();
    openTableOrEnd(kanri, db, QStringLiteral("SKKANRI"), key.criteria, QString(), key.params);
    // Any nonzero lookup result counts as a missing management record.
    if (findRecord(kanri, key) != 0) {
        showMessage(kMsgManagementMissing, title, MsgIcon::Critical);
        endProcess(1);
    }
}

void closeTablesOrEnd(std::initializer_list<clsTbAccess*> tables)
{
    // Stops at the first failing close, because checkOrEnd ends the program; the tables after it
    // stay open.
    for (clsTbAccess* t : tables) {
        checkOrEnd(t->DAO_TableClose());
    }
}

void closeDatabaseOrEnd(clsDbAccess& db)
{
    checkOrEnd(db.DAO_DBClose());
}

} // namespace vek::ui
