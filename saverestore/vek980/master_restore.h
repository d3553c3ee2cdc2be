#pragma once

// The master restore: replaces the management master SKKANRI, the staff master
// SKSYOKU or the department master SKSYOZK with the records of its file on a
// medium (SKKANRI.CSV, SKSYOKU.CSV, SKSYOZK.CSV: code page 932, CR LF, one record
// per line, fields by position, no header).
//
// The file is read and converted completely first (readMasterFile): text
// columns as they stand, a single blank when empty; every other column as an
// amount, 0 when empty. A file that cannot be read, one cut short (its last
// line without CR LF), a value that is no number or that its field cannot
// hold, a key given twice, or a file without a single record line (a blank or
// wrong medium) refuses the file. Only then does
// replaceMaster delete the old records and add the new ones, in one transaction,
// so the old master stays whole unless every record is stored.

#include "line_fault.h"
#include "master_files.h"

#include "cp932_text.h"
#include "db_access.h"

#include <QList>
#include <QString>

#include <optional>

namespace vek980 {

// A master's file layout (master_files.h) and how the restore replaces its table.
struct MasterLayout : MasterFileLayout {
    QString deleteCriteria; // the records replaced ("" = all); with deleteParams
    vek::DbParams deleteParams;
    QString keyName; // the key column (the first) as the clerk calls it
};
const MasterLayout& masterLayout(Master master);

// One record's values in column order.
using MasterRecord = QList<vek::DbValue>;

struct MasterFile {
    QList<MasterRecord> records;
    vek::TextFileError file;
    std::optional<vek::saverestore::LineFault> fault;
    bool empty = false; // no record line at all (only blank lines, or none)
    QString path;
    bool ok() const { return file.ok() && !fault && !empty; }
    // "該当データがありません。" and the file for an empty one.
    QString reason() const;
};

// The values of one line of the master's file.
MasterRecord masterRecord(Master master, QStringView line);

// Reads and checks the whole file.
MasterFile readMasterFile(Master master, const QString& path);

// Replaces the master's records by the given ones in one transaction on the
// database's workspace: 0, or the first failing status with the transaction
// left uncommitted (the caller ends the program; the master stays as it was).
int replaceMaster(vek::clsDbAccess& db, Master master, const QList<MasterRecord>& records);

} // namespace vek980
