#pragma once

// The open and close steps of a window's database and tables, written once.
// Every status goes to the status check with the strict flag: a failure shows
// the fatal database message and ends the program.
//
//   void frmVek940::prsDbOpen() { vek::ui::openDatabaseOrEnd(db_, QStringLiteral("VEK.INI")); }
//   void frmVek940::prsTbOpen()
//   {
//       vek::ui::openManagementOrEnd(kanri_, db_, *this);       // SKKANRI on KEY = 'KANRI'
//       vek::ui::openTableOrEnd(sumi_, db_, QStringLiteral("SKSUMI"), kSumiFields);
//   }
//   void frmVek940::closeTables()
//   {
//       vek::ui::closeTablesOrEnd({&kanri_, &sumi_});
//       vek::ui::closeDatabaseOrEnd(db_);
//   }

#include "db_access.h"
#include "field_table.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

class QWidget;

namespace vek::ui {

// Names the INI ("VEK.INI", "VEKENV.INI") and opens its database.
void openDatabaseOrEnd(clsDbAccess& db, const QString& iniName);
// The same for a program that stores: a database the user cannot write is said
// in words (titled with the caption) and ends the program before anything is typed.
void openDatabaseForStoreOrEnd(clsDbAccess& db, const QString& iniName, const QString& title);

// Binds the table object to the database, names it and opens the selection; a
// failing open ends the program. The number of selected records.
std::int64_t openTableOrEnd(clsTbAccess& table, const clsDbAccess& db, const QString& name,
                            const QString& criteria = {}, const QString& order = {}, const DbParams& params = {});
// The same for all rows in stored order, then the field table's names are
// checked: a field the table lacks ends the program with the status message
// (the developer sees a wrong name at the first start, never a silent 0).
std::int64_t openTableOrEnd(clsTbAccess& table, const clsDbAccess& db, const QString& name, FieldTable fields);
// The same without counting the records, for a table only searched by key (the
// payment table at a million records), where the count would be the whole cost.
void openTableForFindsOrEnd(clsTbAccess& table, const clsDbAccess& db, const QString& name, FieldTable fields);
// The field check alone, for a table opened otherwise.
void checkFieldsOrEnd(FieldTable fields, const clsTbAccess& table);

// SKKANRI opened on the management record (KEY = 'KANRI') and positioned on it;
// when there is none: "管理マスタが読込できません。" (critical, titled with the
// window's caption) and the program ends.
void openManagementOrEnd(clsTbAccess& kanri, const clsDbAccess& db, const QWidget& window);
// The same titled with a caption, for an entry routine that opens before its window exists.
void openManagementOrEnd(clsTbAccess& kanri, const clsDbAccess& db, const QString& title);

// Closes each table in the order given.
void closeTablesOrEnd(std::initializer_list<clsTbAccess*> tables);
void closeDatabaseOrEnd(clsDbAccess& db);

// The open's result as a status: a record count is no failure.
inline int openStatus(std::int64_t countOrStatus)
{
    return countOrStatus < 0 ? static_cast<int>(countOrStatus) : 0;
}

} // namespace vek::ui
