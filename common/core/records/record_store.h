#pragma once

// The write of one record, and the store and delete of one record by an entry
// screen, each store or delete in one transaction on the database's workspace:
//
//   const vek::RecordKey key{QStringLiteral("NENDO = ? AND SHARYM = ?"), {…}};
//   int status = vek::storeRecord(db, sumi, key, fields);  // edits or adds
//   status = vek::deleteRecord(db, sumi, key);             // 0, kRecordNotFound or failing
//
// A program that writes many records in one transaction writes each with
// writeRecord, addRecord or editRecord inside a vek::Transaction
// (transaction.h).
//
// Each stops at the first failing status and returns it; a store or delete
// then rolls its transaction back: the caller hands the status to the status
// check, which ends the program, and the file keeps what it held before the
// store (nothing is half written).

#include "db_access.h"
#include "field_table.h"

#include <QString>

namespace vek {

// The find criteria of a record ("?" for each value) and its values.
struct RecordKey {
    QString criteria;
    DbParams params;
};

// Makes the record of the key the current one: 0 found, -8 none (or another failing status).
int findRecord(clsTbAccess& table, const RecordKey& key);

// What startEditOrAdd began.
enum class RecordWrite { Edit, Add };

// Finds the record of the key and starts editing it, or starts adding one
// when there is none. 0, or the failing status of the find (other than -8)
// or of the start; `started` tells which.
int startEditOrAdd(clsTbAccess& table, const RecordKey& key, RecordWrite* started = nullptr);
// Sets the fields in their order between the start of an add or edit and the
// update; 0, or the first refused field's status.
int setFields(clsTbAccess& table, const RecordFields& fields);

// The record of the key edited, or added when there is none: its fields set,
// then updated. 0 or the first failing status (nothing is then stored).
int writeRecord(clsTbAccess& table, const RecordKey& key, const RecordFields& fields);
// The current record edited with the fields and updated.
int editRecord(clsTbAccess& table, const RecordFields& fields);
// A new record of the fields added.
int addRecord(clsTbAccess& table, const RecordFields& fields);

// A delete that found no record of the key; the caller reports
// deleteNotFoundText (shared_messages.h) and ends the program.
inline constexpr int kRecordNotFound = 1;

// writeRecord in one transaction.
int storeRecord(const clsDbAccess& db, clsTbAccess& table, const RecordKey& key, const RecordFields& fields);

// editRecord of the record the table object holds as current (the management
// record) in one transaction.
int editCurrentRecord(const clsDbAccess& db, clsTbAccess& table, const RecordFields& fields);

// Deletes the record of the key in one transaction: 0 deleted, kRecordNotFound
// (rolled back) when there is none, or the failing status.
int deleteRecord(const clsDbAccess& db, clsTbAccess& table, const RecordKey& key);

} // namespace vek
