/*
 * Finds, writes and deletes single records by key criteria. A write starts an edit or an add,
 * which writeRecord chooses by finding the key, then sets its fields and updates. storeRecord,
 * editCurrentRecord and deleteRecord wrap these steps in a Transaction on the table.
 */
#include "record_store.h"

#include "dao_status.h"
#include "transaction.h"

namespace vek {

int findRecord(clsTbAccess& table, const RecordKey& key)
{
    return table.DAO_RecFind(1, key.criteria, key.params);
}

int startEditOrAdd(clsTbAccess& table, const RecordKey& key, RecordWrite* started)
{
    const int found = findRecord(table, key);
    // Only a failing find is passed back; not found just chooses an add.
    if (found != dao::Ok && found != dao::NotFound) {
        return found;
    }
    const RecordWrite write = found == dao::Ok ? RecordWrite::Edit : RecordWrite::Add;
    // started is set before the edit or add runs, so it names the attempt even when that call
    // fails.
    if (started) {
        *started = write;
    }
    return write == RecordWrite::Edit ? table.DAO_Edit(true) : table.DAO_AddNew(true);
}

int setFields(clsTbAccess& table, const RecordFields& fields)
{
    for (const auto& [name, value] : fields) {
        // Stops at the first failing field; the fields before it have already been set.
        if (const int status = table.setTBRec(name, value); status < 0) {
            return status;
        }
    }
    return dao::Ok;
}

namespace {

// The fields set on a started add or edit, then the update.
int finishWrite(clsTbAccess& table, int started, const RecordFields& fields)
{
    // A failing start status passes through, so no field is set and no update is tried.
    if (started < 0) {
        return started;
    }
    if (const int status = setFields(table, fields); status < 0) {
        return status;
    }
    return table.DAO_Update();
}

} // namespace

int writeRecord(clsTbAccess& table, const RecordKey& key, const RecordFields& fields)
{
    return finishWrite(table, startEditOrAdd(table, key), fields);
}

int editRecord(clsTbAccess& table, const RecordFields& fields)
{
    return finishWrite(table, table.DAO_Edit(true), fields);
}

int addRecord(clsTbAccess& table, const RecordFields& fields)
{
    return finishWrite(table, table.DAO_AddNew(true), fields);
}

int storeRecord(const clsDbAccess& db, clsTbAccess& table, const RecordKey& key, const RecordFields& fields)
{
    Transaction tx(db, table);
    tx.run([&] { return writeRecord(table, key, fields); });
    return tx.commit();
}

int editCurrentRecord(const clsDbAccess& db, clsTbAccess& table, const RecordFields& fields)
{
    Transaction tx(db, table);
    tx.run([&] { return editRecord(table, fields); });
    return tx.commit();
}

int deleteRecord(const clsDbAccess& db, clsTbAccess& table, const RecordKey& key)
{
    Transaction tx(db, table);
    if (!tx.ok()) {
        return tx.status();
    }
    // Any status other than found, a failing find included, is reported as not found.
    if (findRecord(table, key) != dao::Ok) {
        return kRecordNotFound; // rolled back
    }
    tx.run([&] { return table.DAO_Delete(true); });
    return tx.commit();
}

} // namespace vek
