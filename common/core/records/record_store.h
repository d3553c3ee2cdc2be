#pragma once

// The store and delete of one record by an entry screen, each in one
// transaction on the database's workspace:
//
//   const vek::RecordKey key{QStringLiteral("NENDO = ? AND SHARYM = ?"), {…}};
//   int status = vek::storeRecord(db, sumi, key, fields);  // edits or adds
//   status = vek::deleteRecord(db, sumi, key);             // 0, kRecordNotFound or failing
//
// Each stops at the first failing status and returns it with the transaction
// uncommitted: the caller hands it to the status check, which ends the program,
// and the file keeps what it held before the store (nothing is half written).
// Nothing is rolled back.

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

// A delete that found no record of the key; the caller reports
// deleteNotFoundText (shared_messages.h) and ends the program.
inline constexpr int kRecordNotFound = 1;

// Finds the record of the key: edits it when found, adds it otherwise; writes
// the fields in their order, updates and commits.
int storeRecord(clsDbAccess& db, clsTbAccess& table, const RecordKey& key, const RecordFields& fields);

// Edits the record the table object holds as current (the management record)
// and writes the fields, in one transaction.
int editCurrentRecord(clsDbAccess& db, clsTbAccess& table, const RecordFields& fields);

// Deletes the record of the key in one transaction: 0 deleted, kRecordNotFound
// (transaction uncommitted) when there is none, or the failing status.
int deleteRecord(clsDbAccess& db, clsTbAccess& table, const RecordKey& key);

} // namespace vek
