#pragma once

// Makes a new database file with the tables of a schema layout and a set of
// records: the delivered files (vek_makedb) and the test fixtures. Programs
// never create a database file; the component opens existing files only.

#include "table_records.h"
#include "table_schema.h"

#include <QString>

namespace vek::db {

// The side table that keeps the field properties the original engine held per
// field (Format, DecimalPlaces, Description): one row per field that has any.
inline const QString kFieldPropsTable = QStringLiteral("vek_field_props");
QString fieldPropsCreateSql();

// Writes the file at `path` (which must not exist yet, under any letter case;
// an existing file is never touched) with the tables of `layout`, their
// indexes, the field properties and the records (fields the layout lacks are
// left out). The file is written under a temporary name and renamed when
// complete. Empty on success, else what went wrong.
QString createDatabaseFile(const QString& path, const TableSchema& layout, const QList<TableRecord>& records);

// Makes the delivered VEK.DAT and VEKENV.DAT in `folder` at the layout after
// `step` with their first-start records; a file that already exists (under any
// letter case) is left as it is. `made` gets the paths written. Empty on
// success, else what went wrong (one line per file that failed).
QString createDeliveredFiles(const QString& folder, int step, QStringList* made = nullptr);

} // namespace vek::db
