#include "record_store.h"

namespace vek {

namespace {

// Begins a transaction on the database's workspace.
int beginOn(clsDbAccess& db, clsTbAccess& table)
{
    table.setTBWorkspace(db.DBWorkspace());
    return table.DAO_BeginTrans();
}

// Begin on the database's workspace; then edit or add, the fields, update, commit.
int writeInTransaction(clsDbAccess& db, clsTbAccess& table, const std::function<int()>& start,
                       const RecordFields& fields)
{
    int status = beginOn(db, table);
    if (status < 0) {
        return status;
    }
    status = start();
    if (status < 0) {
        return status;
    }
    for (const auto& [name, value] : fields) {
        status = table.setTBRec(name, value);
        if (status < 0) {
            return status;
        }
    }
    status = table.DAO_Update();
    if (status < 0) {
        return status;
    }
    return table.DAO_CommitTrans();
}

} // namespace

int findRecord(clsTbAccess& table, const RecordKey& key)
{
    return table.DAO_RecFind(1, key.criteria, key.params);
}

int storeRecord(clsDbAccess& db, clsTbAccess& table, const RecordKey& key, const RecordFields& fields)
{
    return writeInTransaction(
        db, table,
        [&] { return findRecord(table, key) == 0 ? table.DAO_Edit(true) : table.DAO_AddNew(true); }, fields);
}

int editCurrentRecord(clsDbAccess& db, clsTbAccess& table, const RecordFields& fields)
{
    return writeInTransaction(db, table, [&] { return table.DAO_Edit(true); }, fields);
}

int deleteRecord(clsDbAccess& db, clsTbAccess& table, const RecordKey& key)
{
    int status = beginOn(db, table);
    if (status < 0) {
        return status;
    }
    if (findRecord(table, key) != 0) {
        return kRecordNotFound;
    }
    status = table.DAO_Delete(true);
    if (status < 0) {
        return status;
    }
    return table.DAO_CommitTrans();
}

} // namespace vek
