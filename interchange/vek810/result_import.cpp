#include "result_import.h"

#include "result_columns.h"
#include "result_line.h"

#include "csv_field.h"
#include "payment_key.h"
#include "record_store.h"

namespace vek810 {

using vek::Amount;
using vek::DbValue;

LineOutcome ResultImport::prfRecEdit(QStringView line, const RunChoice& choice)
{
    LineOutcome out;
    const PayKind kind = payKindOf(vek::prfCsvCur(line, 2), vek::prfCsvCur(line, 4));
    out.row.code = staffCodeText(line);
    out.row.month = monthText(choice.eraName, choice.eraDate, kind.word);

    // Staff: a code column that is no number finds nobody.
    const std::optional<Amount> code = numberColumn(line, 1);
    if (!code || staff_.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"), {DbValue::number(*code)}) != 0) {
        out.row.result = result::kStaffMissing;
        return out;
    }
    out.row.name = u' ' + staff_.TBRec(QStringLiteral("SIMKNJ")).toText();

    if (vek::prfCsvCur(line, 2) == Amount::fromInt(1) && vek::prfCsvCur(line, 4) == Amount::fromInt(8)) {
        out.row.result = result::kNotAggregated;
        return out;
    }

    const QString department = vek::prfCsvTextOrEmpty(line, 5);
    if (department_.DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text(department)}) != 0) {
        out.row.result = result::kDepartmentMissing;
        return out;
    }
    out.department = u' ' + department_.TBRec(QStringLiteral("SZKKNJ")).toText();

    // A month column that is empty or no number is no month of the run either.
    const std::optional<Amount> month = numberColumn(line, 3);
    if (!month || *month != Amount::fromInt(choice.month)) {
        out.row.result = result::kOtherMonth;
        return out;
    }

    // The key as it would be stored: empty or non-number columns store 0, and
    // the values go to the criteria as the file holds them.
    const vek::DbParams key{DbValue::number(vek::prfCsvCur(line, 1)), DbValue::number(vek::prfCsvCur(line, 2)),
                            DbValue::number(vek::prfCsvCur(line, 3)), DbValue::number(vek::prfCsvCur(line, 4)),
                            DbValue::text(department)};
    if (payment_.DAO_RecFind(1, vek::paymentKeyCriteria(), key) == 0) {
        out.row.result = result::kAlreadyStored;
        return out;
    }

    if (kind.payClass != choice.payClass) {
        out.row.result = result::kOtherPayType;
        return out;
    }

    out.status = store(line);
    out.stored = out.status >= 0;
    return out;
}

int ResultImport::store(QStringView line)
{
    const QStringList& columns = resultColumns();
    vek::RecordFields fields;
    fields.reserve(columns.size() + 4);
    for (int c = 1; c <= columns.size(); ++c) {
        const QString& field = columns[c - 1];
        if (field == u"KMZOGE") {
            // The file has no aggregated flag and no block number.
            fields.append({QStringLiteral("FLGOUT"), DbValue::integer(0)});
            fields.append({QStringLiteral("SYRFLG"), DbValue::integer(0)});
        }
        fields.append({field,
                       isTextColumn(c) ? DbValue::text(vek::prfCsvTextOrEmpty(line, c))
                                       : DbValue::number(vek::prfCsvCur(line, c))});
    }
    // A collected year-end amount lowers the net payment and raises the deductions.
    const Amount nenfus = vek::prfCsvCur(line, 40);
    if (nenfus < Amount()) {
        fields.append({QStringLiteral("SASIHK"), DbValue::number(vek::prfCsvCur(line, 41) + nenfus)});
        fields.append({QStringLiteral("KOUGOK"), DbValue::number(vek::prfCsvCur(line, 39) - nenfus)});
    }
    // A refused value fails the store, which the caller reports.
    return vek::addRecord(payment_, fields);
}

} // namespace vek810
