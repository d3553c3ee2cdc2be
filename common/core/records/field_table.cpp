/*
 * Moves the numeric fields a field table names between a record and a vector of values kept in
 * table order, after checking that the table object has every named field. Specs with an empty
 * field name still get a value slot, but never take part in reads, checks or writes.
 */
#include "field_table.h"

#include "dao_status.h"

namespace vek {

int fieldIndex(FieldTable fields, const QString& control)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (control.compare(QLatin1String(fields[i].control), Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int checkFieldNames(FieldTable fields, const clsTbAccess& table, QString* missing)
{
    for (const FieldSpec& f : fields) {
        if (f.hasColumn() && !table.hasField(QString::fromLatin1(f.column))) {
            if (missing) {
                *missing = QString::fromLatin1(f.column);
            }
            return dao::TableContent;
        }
    }
    return dao::Ok;
}

int readFields(FieldTable fields, const clsTbAccess& table, FieldValues& values)
{
    const int status = checkFieldNames(fields, table);
    if (status < 0) {
        return status;
    }
    values = readFields(fields, [&table](const QString& name) { return table.TBRec(name); });
    return dao::Ok;
}

FieldValues readFields(FieldTable fields, const FieldReader& record)
{
    // Sized to the table up front, so a spec without a field keeps its default 0 and indices stay
    // aligned with the table rows.
    FieldValues values(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].hasColumn()) {
            values[i] = record(QString::fromLatin1(fields[i].column)).toAmount();
        }
    }
    return values;
}

RecordFields recordFieldsOf(FieldTable fields, const FieldValues& values)
{
    RecordFields out;
    out.reserve(static_cast<qsizetype>(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].hasColumn()) {
            out.append(
                {QString::fromLatin1(fields[i].column), DbValue::number(i < values.size() ? values[i] : Amount())});
        }
    }
    return out;
}

} // namespace vek
