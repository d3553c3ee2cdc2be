#pragma once

// The one rule of what a value of a backup line may hold. The restore reads
// every value by readBackupValue; the save writes a value only when
// backupValueRefusal passes it, which asks the same of it (the separator and
// line ends, code page 932, readNumberText and the field's fit), so that every
// file the save writes is one the restore takes back, value for value.

#include "backup_format.h"

#include "db_access.h"
#include "field_value_check.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vek::saverestore {

// The value the restore stores for a column's text (empty for a value beyond
// the line's end): the text itself in a text column (a blank when empty); in a
// number column the number, or the column's empty value; or the fault of a
// value that is no number (V340 takes it as 0) or one the field cannot hold.
std::optional<ValueFault> readBackupValue(const BackupColumn& column, QStringView text, DbValue* value);

// The first character of a text that a backup line does not carry as itself:
// the value separator, a line end or a NUL (which the restore reads as damage),
// or a character code page 932 does not give back (cp932::firstChangedCharacter).
std::optional<char32_t> uncarriedCharacter(QStringView text);

// Why a stored value, written as backupValueText, would not come back from the
// restore as itself.
struct ValueRefusal {
    enum class Kind {
        Character,  // a character a line cannot carry (character)
        NotANumber, // a number column holds a text that is no number
        DoesNotFit, // a number its field cannot take back
        TooLong,    // the line would be longer than the restore reads
    };
    Kind kind = Kind::Character;
    char32_t character = 0;
};
std::optional<ValueRefusal> backupValueRefusalOf(const BackupColumn& column, const DbValue& value);
inline std::optional<ValueRefusal> backupValueRefusal(const BackupColumn& column, const DbValue& value)
{
    // Most values, asked inline: a null, and a whole number, which fits any number field.
    if (value.isNull() || (value.isNumber() && column.kind == db::FieldKind::Number && value.toAmount().isWhole())) {
        return std::nullopt;
    }
    return backupValueRefusalOf(column, value);
}

// The message text of a refused value of a record (such as "職員コード 1234567、
// 支給年月 2026年4月の給与支払データ"), quoting the start of the value.
QString refusedValueText(const QString& record, const QString& field, const DbValue& value, const ValueRefusal& refusal,
                         qsizetype maxLineBytes);

} // namespace vek::saverestore
