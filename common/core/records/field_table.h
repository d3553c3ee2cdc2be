#pragma once

// The numeric fields of an entry screen declared once, as a table: each box's
// control name, the record field it carries, its caption, edit mask and length,
// and its kind. The screen builds its boxes from the table (common/ui
// numeric_grid.h) and moves a record's fields to and from the boxes' values
// with the binder below, so a field is named in one place only.
//
//   inline constexpr vek::FieldSpec kMinzeiFields[] = {
//       {"numMinzei6", "MINZEI_06", "６月", "-#,###", 8, vek::FieldKind::Amount},
//       ...
//   };
//   vek::FieldValues v;
//   int status = vek::readFields(kMinzeiFields, staff, v);   // null reads as 0
//   ...
//   vek::storeRecord(db, staff, key, vek::recordFieldsOf(kMinzeiFields, v));
//
// A field name the table lacks is a failing status (dao::TableContent, so the
// status check names the table), never a value read silently as 0: the open
// step of a window checks the names once at start (common/ui table_open.h).

#include "amount.h"
#include "db_access.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace vek {

enum class FieldKind {
    Amount, // typed; leaving it with a changed value recomputes the screen's totals
    Number, // typed; changes no total (counts, rates, codes, period parts)
    Total,  // worked out by the screen; shown in a disabled box, never typed
    Hidden, // worked out and stored, never shown
};

struct FieldSpec {
    const char* control; // control name, also the box's objectName ("nu1Kyuyo")
    const char* column;  // record field ("KYURYO"); "" when no field holds the box as such
    const char* label;   // caption over the box (UTF-8); "" for none
    const char* mask;    // edit mask ("-#,###")
    int length;          // edit length
    FieldKind kind;

    bool typed() const { return kind == FieldKind::Amount || kind == FieldKind::Number; }
    bool hasColumn() const { return column != nullptr && column[0] != '\0'; }
};

using FieldTable = std::span<const FieldSpec>;
// One value per field of a table, in table order.
using FieldValues = std::vector<Amount>;
// Field name and value, in the order they are written.
using RecordFields = QList<QPair<QString, DbValue>>;
// A field of the current record by name.
using FieldReader = std::function<DbValue(const QString& field)>;

// Index of the field whose control name is given (case-blind); -1 when none.
int fieldIndex(FieldTable fields, const QString& control);

// 0 when the open table has every field the table names; else dao::TableContent
// and, in missing, the first name it lacks.
int checkFieldNames(FieldTable fields, const clsTbAccess& table, QString* missing = nullptr);

// The values of the table's fields from the current record: a null (or a text
// that is no number) reads as 0, a spec without a field as 0. Checks the names
// first: on a failing status values is left as it was.
int readFields(FieldTable fields, const clsTbAccess& table, FieldValues& values);
// The same from a reader (no name check).
FieldValues readFields(FieldTable fields, const FieldReader& record);

// The fields to write for the values, in table order; specs without a field are left out.
RecordFields recordFieldsOf(FieldTable fields, const FieldValues& values);

} // namespace vek
