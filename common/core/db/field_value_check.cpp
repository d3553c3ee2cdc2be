#include "field_value_check.h"

#include "dao_status.h"
#include "table_schema.h"
#include "value_excerpt.h"

namespace vek {
namespace {

// Blanks, an optional sign, digits with an optional point, blanks: the shape of
// a number, whatever its size.
bool looksLikeNumber(QStringView text, int* fractionDigits)
{
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    int digits = 0;
    int fraction = 0;
    int fractionSignificant = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            ++digits;
            if (point) {
                ++fraction;
                if (c != u'0') {
                    fractionSignificant = fraction;
                }
            }
        } else {
            return false;
        }
    }
    *fractionDigits = fractionSignificant;
    return digits > 0;
}

// An optional minus and one to fourteen digits, nothing else: the number
// (an amount holds it whole).
std::optional<std::int64_t> plainWholeNumber(QStringView text)
{
    qsizetype i = !text.isEmpty() && text[0] == u'-' ? 1 : 0;
    const qsizetype digits = text.size() - i;
    if (digits < 1 || digits > 14) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return text[0] == u'-' ? -value : value;
}

} // namespace

NumberText readNumberText(QStringView text)
{
    // The common case first: a whole number of plain digits that an amount holds.
    if (const auto whole = plainWholeNumber(text)) {
        return {Amount::fromRaw(*whole * Amount::kScale), std::nullopt};
    }
    if (text.trimmed().isEmpty()) {
        return {};
    }
    int fractionDigits = 0;
    if (!looksLikeNumber(text, &fractionDigits)) {
        return {std::nullopt, ValueFault::NotANumber};
    }
    const auto number = Amount::parse(text);
    if (!number || number->isOverflow() || fractionDigits > 4) {
        return {std::nullopt, ValueFault::DoesNotFit};
    }
    return {number, std::nullopt};
}

std::optional<ValueFault> fieldValueFault(db::FieldKind kind, const DbValue& value)
{
    if (kind != db::FieldKind::Text && value.isText()) {
        const NumberText read = readNumberText(value.toText());
        if (read.fault) {
            return read.fault;
        }
    }
    db::StoredValue stored;
    if (db::toStored(kind, value, &stored) == dao::Ok) {
        return std::nullopt;
    }
    return ValueFault::DoesNotFit;
}

db::FieldKind layoutFieldKind(const QString& databaseFile, const QString& table, const QString& field)
{
    const SchemaTable* t = TableSchema::builtIn(databaseFile).table(table);
    const SchemaField* f = t ? t->field(field) : nullptr;
    if (!f) {
        return db::FieldKind::Number;
    }
    switch (f->type) {
    case SchemaField::Type::Text:
        return db::FieldKind::Text;
    case SchemaField::Type::Integer:
        return db::FieldKind::Int16;
    case SchemaField::Type::Number:
    case SchemaField::Type::Currency:
        break;
    }
    return db::FieldKind::Number;
}

QString valueFaultText(ValueFault fault, const QString& path, int line, int column, const QString& field,
                       QStringView value)
{
    const QString where = QStringLiteral("ファイル %1 の %2 行目、%3 番目の値「%4」（%5）")
                              .arg(path)
                              .arg(line)
                              .arg(column)
                              .arg(valueExcerpt(value), field);
    return where
        + (fault == ValueFault::NotANumber ? QStringLiteral("は数値ではありません。")
                                           : QStringLiteral("は桁数または範囲が大きすぎて格納できません。"));
}

} // namespace vek
