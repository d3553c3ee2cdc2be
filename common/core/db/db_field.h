#pragma once

// How a field's value is held in the database file and converted at the
// boundary of the database component.
//
//   Text   TEXT COLLATE NOCASE; a number handed to it is stored as its text.
//   Number NUMERIC affinity; every amount, count, code and date number. Whole
//          values are stored as integers, others as reals, and only values that
//          a real holds exactly (15 significant digits) are accepted.
//   Int16  INTEGER; the 16-bit small codes, range-checked.

#include "db_access.h"

#include <QString>

#include <cstdint>

namespace vek::db {

enum class FieldKind { Text, Number, Int16 };

// The kind of a column from its declared type: an INT type is 16-bit, a TEXT or
// CHAR type is text, anything else (NUMERIC, CURRENCY, ...) is a number.
FieldKind kindOfDeclaredType(const QString& declaredType);

// The value as it is bound to a statement.
struct StoredValue {
    enum class Type { Null, Integer, Real, Text };
    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    QString text;
};

// Converts a value for a field of the given kind. 0, or a negative status of
// dao_status.h when the value does not fit (then `out` is untouched):
// a number beyond 15 significant digits with a fraction, a 16-bit value out of
// range or with a fraction, a text that is no number for a numeric field (a
// blank text stores 0), an overflowed amount.
int toStored(FieldKind kind, const DbValue& value, StoredValue* out);

// The value read back from a column.
DbValue fromStored(const StoredValue& stored);

// Number of significant decimal digits of an amount (0 for zero).
int significantDigits(Amount value);

} // namespace vek::db
