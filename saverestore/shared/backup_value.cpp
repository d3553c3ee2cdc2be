/*
 * Holds the value rules shared by save and restore. readBackupValue turns a line's text into the
 * stored value, and backupValueRefusalOf predicts, from a stored value, whether that round trip
 * would give it back unchanged. Both go through readNumberText and fieldValueFault, so a value the
 * save accepts is read back the same way. refusedValueText turns a refusal into the message shown
 * for the offending record.
 */
#include "backup_value.h"

#include "cp932_text.h"
#include "value_excerpt.h"

namespace vek::saverestore {
namespace {

ValueRefusal refusalOf(ValueFault fault)
{
    // Any fault other than NotANumber is reported as DoesNotFit; no character applies.
    return {fault == ValueFault::NotANumber ? ValueRefusal::Kind::NotANumber : ValueRefusal::Kind::DoesNotFit, 0};
}

// 「,」(U+002C); a character that shows nothing (a control character) by its code alone.
QString characterText(char32_t c)
{
    // Tag characters (U+E0000 to U+E007F) are printable to Qt but show nothing, so they are named
    // by their code as well.
    const bool showsNothing = !QChar::isPrint(c) || (c >= 0xE0000 && c <= 0xE007F);
    return showsNothing ? characterCode(c) : characterName(c);
}

} // namespace

std::optional<ValueFault> readBackupValue(const BackupColumn& column, QStringView text, DbValue* value)
{
    if (column.kind == db::FieldKind::Text) {
        *value = DbValue::text(text.isEmpty() ? QStringLiteral(" ") : text.toString());
        return std::nullopt;
    }
    const NumberText read = readNumberText(text);
    // Only V340 (zeroWhenNoNumber) lets a NotANumber fault through, to store 0; its other faults
    // and every other column's faults return with the value left unwritten.
    if (read.fault && !(column.zeroWhenNoNumber && *read.fault == ValueFault::NotANumber)) {
        return read.fault;
    }
    if (read.number) {
        *value = DbValue::number(*read.number);
        // A non-whole number, or any number for a field of another kind, still goes through
        // fieldValueFault below.
        if (column.kind == db::FieldKind::Number && read.number->isWhole()) {
            return std::nullopt; // a whole number fits any number field
        }
    } else {
        *value = column.empty == EmptyValue::Zero || column.zeroWhenNoNumber ? DbValue::number(Amount()) : DbValue();
    }
    return fieldValueFault(column.kind, *value);
}

std::optional<char32_t> uncarriedCharacter(QStringView text)
{
    // Scans UTF-16 units for the separator, CR, LF and NUL before asking code page 932, so these
    // four are reported first.
    for (const QChar c : text) {
        if (c == kValueSeparator || c == u'\r' || c == u'\n' || c == u'\0') {
            return c.unicode();
        }
    }
    return cp932::firstChangedCharacter(text);
}

std::optional<ValueRefusal> backupValueRefusalOf(const BackupColumn& column, const DbValue& value)
{
    if (value.isNull()) {
        return std::nullopt;
    }
    if (value.isText()) {
        const QString text = value.toText();
        // The character test comes first, so a number column's text with a comma is refused as a
        // Character rather than as NotANumber.
        if (const auto c = uncarriedCharacter(text)) {
            return ValueRefusal{ValueRefusal::Kind::Character, *c};
        }
        if (column.kind == db::FieldKind::Text) {
            return std::nullopt;
        }
        // A text in a number column comes back only as the number it reads as.
        const NumberText read = readNumberText(text);
        // A text that does not read as a number and carries no fault is still refused as
        // NotANumber.
        if (!read.number) {
            return refusalOf(read.fault.value_or(ValueFault::NotANumber));
        }
        if (const auto fault = fieldValueFault(column.kind, DbValue::number(*read.number))) {
            return refusalOf(*fault);
        }
        return std::nullopt;
    }
    // A number is written in plain decimals, which readNumberText reads back
    // exactly; a whole one fits any number field (the common case, asked first).
    const Amount number = value.toAmount();
    // An overflowed amount has no decimal text to write back, so it cannot fit.
    if (number.isOverflow()) {
        return ValueRefusal{ValueRefusal::Kind::DoesNotFit, 0};
    }
    // A number in a text column is written as its decimal text and read back as that text, so it
    // needs no check.
    if (column.kind == db::FieldKind::Text || (column.kind == db::FieldKind::Number && number.isWhole())) {
        return std::nullopt;
    }
    if (const auto fault = fieldValueFault(column.kind, value)) {
        return refusalOf(*fault);
    }
    return std::nullopt;
}

QString refusedValueText(const QString& record, const QString& field, const DbValue& value, const ValueRefusal& refusal,
                         qsizetype maxLineBytes)
{
    // The value is shortened by valueExcerpt and quoted with its field for every kind except
    // TooLong.
    const QString quoted = QStringLiteral("項目 ") + field + u'「' + valueExcerpt(backupValueText(value)) + u'」';
    switch (refusal.kind) {
    case ValueRefusal::Kind::Character:
        return QStringLiteral("%1の%2には、退避ファイルに書けない文字%3が含まれているため退避できません。")
            .arg(record, quoted, characterText(refusal.character));
    case ValueRefusal::Kind::NotANumber:
        return QStringLiteral("%1の%2は数値ではないため退避できません。").arg(record, quoted);
    case ValueRefusal::Kind::DoesNotFit:
        return QStringLiteral("%1の%2は桁数または範囲が大きすぎて復元できないため退避できません。").arg(record, quoted);
    case ValueRefusal::Kind::TooLong:
        // TooLong names only the field, not its value, and gives the line limit in bytes.
        return QStringLiteral("%1の項目 %2 の値が長すぎるため退避できません（1 行 %3 バイトまで）。")
            .arg(record, field)
            .arg(maxLineBytes);
    }
    // Reached only for a kind outside the switch; the message is then just the record.
    return record;
}

} // namespace vek::saverestore
