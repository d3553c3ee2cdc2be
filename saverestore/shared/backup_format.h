#pragma once

// The two backup files of the payment data save, which the payment restore reads
// back: SKSYKEI.CSV (one line of 77 values per payment record) and SKBLOCK.CSV
// (one line of 180 values per block record). Both are code page 932 text with
// CR LF, values separated by single commas, no quoting and no header line.
//
// Each file's layout is declared here once, beside the record it carries: the
// save writes by it, the restore reads by it, and what a value may hold so
// that it comes back is backup_value.h.

#include "db_access.h"
#include "db_field.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vek::saverestore {

// What the restore stores for a column's empty value (or one beyond the line's end).
enum class EmptyValue {
    Null,  // a number column: null, so that a saved null comes back as null
    Blank, // a text column: a single blank, as the text getter reads it
    Zero,  // 0: V340, MINZEI, KENSHICD
};

// One value of a backup line.
struct BackupColumn {
    QString field;
    db::FieldKind kind = db::FieldKind::Number; // how the database component converts it
    EmptyValue empty = EmptyValue::Null;
    bool zeroWhenNoNumber = false; // V340: a value that is no number stores 0
};

// A backup file: its name, the records it carries and their fields in column
// order (column n is entry n - 1).
struct BackupLayout {
    QString file;
    QString table;
    QString criteria; // the records saved ("" = every record)
    DbParams params;
    std::vector<BackupColumn> columns;
    QStringList fields; // the column fields' names, in the same order
    // The longest line the file holds: a longer one is read as damage.
    qsizetype maxLineBytes() const;
};

// SKSYKEI.CSV: every payment record, 77 columns from SYOKCD to KENSHICD. The
// old tax-rate field ZEIRIT is not saved.
const BackupLayout& paymentLayout();
// SKBLOCK.CSV: the block record (KEY = 'BLOCK'), for each block 01 to 45
// SSYOZK_nn, ESYOZK_nn, CNT_nn, KYUSYU_nn. The record key is not saved.
const BackupLayout& blockLayout();

inline constexpr int kPaymentColumns = 77;
inline constexpr int kBlockColumns = 180;

// Values of a line are separated by this character, never quoted.
inline constexpr char16_t kValueSeparator = u',';

// The text of a field value in a backup file: "" for null; a number in plain
// decimals ("-1200", "0.0525", "12.5", "0"); a text as stored.
QString backupValueText(const DbValue& value);

// How the database component converts a value for a field of the current layout
// of VEK.DAT (a number for a field it does not know).
db::FieldKind fieldKind(const QString& table, const QString& field);

} // namespace vek::saverestore
