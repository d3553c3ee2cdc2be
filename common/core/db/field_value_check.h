#pragma once

// The checks a program makes before it stores values read from a file: a
// number column's text must be a number the field can hold, for the field kind
// of the table layout. The CSV getters read a value that is no number, or one
// too large for an amount, as 0; a program that stores such values checks them
// here first and refuses the file with the line and column.

#include "db_access.h"
#include "db_field.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vek {

enum class ValueFault {
    NotANumber, // a number column holds a text that is no number
    DoesNotFit, // a number the field cannot hold: too many digits, more than
                // four fraction digits, out of range, a fraction in a whole field
};

// A number column's text: nothing (and no fault) when it is empty or blank, so
// that the caller applies its own rule for empty values; else the number, or
// the fault. A number is blanks, an optional sign, digits with an optional
// point and at most four fraction digits (trailing zeros aside).
struct NumberText {
    std::optional<Amount> number;
    std::optional<ValueFault> fault;
};
NumberText readNumberText(QStringView text);

// Whether the database component takes the value for a field of that kind
// (nothing stored); the fault when it does not.
std::optional<ValueFault> fieldValueFault(db::FieldKind kind, const DbValue& value);

// The field kind of a table's field in the built-in layout of the database
// file ("VEK.DAT", "VEKENV.DAT"); a number for a field the layout lacks.
db::FieldKind layoutFieldKind(const QString& databaseFile, const QString& table, const QString& field);

// "ファイル <path> の <line> 行目、<column> 番目の値「<start of value>」（<field>）は…":
// the message text of a refused value, naming line and column and quoting at
// most the start of the value.
QString valueFaultText(ValueFault fault, const QString& path, int line, int column, const QString& field,
                       QStringView value);

} // namespace vek
