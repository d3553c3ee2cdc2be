/*
 * Converts the component's values to what is bound to a SQLite column, by the field kind that
 * kindOfDeclaredType derives from a declared type, and converts stored values back. Whole numbers
 * become integers, with 16-bit fields range-checked. Fractional numbers go through numberToStored,
 * which stores a double only when it reads back as the same Amount; fromStored reads doubles back
 * through that same Amount::fromDouble conversion.
 */
#include "db_field.h"

#include "dao_status.h"

#include <cstdlib>

namespace vek::db {
namespace {

// A fractional amount with more significant digits than this is refused before any double is
// formed.
constexpr int kMaxRealDigits = 15;

int numberToStored(Amount number, StoredValue* out)
{
    if (number.isOverflow()) {
        return dao::UpdateFailed;
    }
    if (number.isWhole()) {
        out->type = StoredValue::Type::Integer;
        // raw() counts units of 1/kScale, so a whole amount divides exactly: raw 3*kScale gives 3.
        out->integer = number.raw() / Amount::kScale;
        return dao::Ok;
    }
    if (significantDigits(number) > kMaxRealDigits) {
        return dao::UpdateFailed;
    }
    // The nearest double to the exact decimal: the count of ten-thousandths
    // divided by 10000, both exact, rounded once (strtod of the text where the
    // count is beyond a double's whole numbers). Check that it reads back as
    // the same amount before it is stored.
    const std::int64_t raw = number.raw();
    // Below 2^53 in magnitude a double holds every integer, so the division is one correctly
    // rounded step; beyond that the decimal text is parsed instead.
    const bool exactCount = raw > -(std::int64_t{1} << 53) && raw < (std::int64_t{1} << 53);
    const double real = exactCount ? static_cast<double>(raw) / static_cast<double>(Amount::kScale)
                                   : std::strtod(number.toString().toLatin1().constData(), nullptr);
    if (Amount::fromDouble(real) != number) {
        return dao::UpdateFailed;
    }
    out->type = StoredValue::Type::Real;
    out->real = real;
    return dao::Ok;
}

} // namespace

// INT is tested first, so a type holding both INT and CHAR counts as Int16; "VARCHAR(10)" is Text
// and "DOUBLE" is Number.
FieldKind kindOfDeclaredType(const QString& declaredType)
{
    const QString upper = declaredType.toUpper();
    if (upper.contains(QLatin1String("INT"))) {
        return FieldKind::Int16;
    }
    if (upper.contains(QLatin1String("TEXT")) || upper.contains(QLatin1String("CHAR"))) {
        return FieldKind::Text;
    }
    return FieldKind::Number;
}

int significantDigits(Amount value)
{
    std::int64_t raw = value.raw();
    if (raw == 0) {
        return 0;
    }
    // Negating in unsigned arithmetic avoids overflow on the most negative int64. Trailing zeros
    // go first, so raw 1200500 becomes 12005 and counts 5 digits.
    std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    while (magnitude % 10 == 0) {
        magnitude /= 10;
    }
    int digits = 0;
    while (magnitude != 0) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

int toStored(FieldKind kind, const DbValue& value, StoredValue* out)
{
    if (value.isNull()) {
        out->type = StoredValue::Type::Null;
        out->text.clear();
        return dao::Ok;
    }
    // The common case first: a whole number for a number field.
    if (kind != FieldKind::Text && value.isNumber() && value.toAmount().isWhole()) {
        const std::int64_t whole = value.toAmount().raw() / Amount::kScale;
        // On refusal `out` is not touched, as in every failing branch below.
        if (kind == FieldKind::Int16 && (whole < -32768 || whole > 32767)) {
            return dao::UpdateFailed;
        }
        out->type = StoredValue::Type::Integer;
        out->integer = whole;
        out->text.clear();
        return dao::Ok;
    }
    // Later branches build into this local and copy it to `out` only on success, so a refused
    // value leaves `out` as it was.
    StoredValue result;
    if (kind == FieldKind::Text) {
        result.type = StoredValue::Type::Text;
        if (value.isNumber()) {
            if (value.toAmount().isOverflow()) {
                return dao::UpdateFailed;
            }
            // A number for a text field is stored as the amount's text form; an overflowed amount
            // is refused instead.
            result.text = value.toAmount().toString();
        } else {
            result.text = value.toText();
        }
        *out = result;
        return dao::Ok;
    }

    Amount number;
    if (value.isText()) {
        const QString text = value.toText().trimmed();
        // A blank text keeps the default-constructed Amount rather than failing the parse.
        if (!text.isEmpty()) {
            const auto parsed = Amount::parse(text);
            if (!parsed) {
                return dao::UpdateFailed;
            }
            number = *parsed;
        }
    } else {
        number = value.toAmount();
    }

    if (kind == FieldKind::Int16) {
        // A fraction such as 12.5 cannot go into a 16-bit field.
        if (!number.isWhole()) {
            return dao::UpdateFailed;
        }
        const std::int64_t whole = number.raw() / Amount::kScale;
        if (whole < -32768 || whole > 32767) {
            return dao::UpdateFailed;
        }
        result.type = StoredValue::Type::Integer;
        result.integer = whole;
        *out = result;
        return dao::Ok;
    }
    const int status = numberToStored(number, &result);
    if (status == dao::Ok) {
        *out = result;
    }
    return status;
}

DbValue fromStored(const StoredValue& stored)
{
    switch (stored.type) {
    case StoredValue::Type::Null:
        return {};
    case StoredValue::Type::Integer:
        return DbValue::integer(stored.integer);
    case StoredValue::Type::Real:
        // Reading a real back through Amount::fromDouble matches the round-trip check
        // numberToStored made before storing it.
        return DbValue::number(Amount::fromDouble(stored.real));
    case StoredValue::Type::Text:
        return DbValue::text(stored.text);
    }
    return {};
}

} // namespace vek::db
