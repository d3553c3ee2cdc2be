/*
 * Builds the SQL criteria text and its bound parameters. It starts with the pay-kind test and
 * appends the processing month and block conditions; parameters are appended in the order their
 * placeholders appear.
 */
#include "statement_selection.h"

namespace vek100 {
namespace {

using vek::DbValue;

// "KYUSYU = ?" with the pay type, or both pay types of kind 14.
Selection payKindPart(std::int16_t payKind)
{
    if (payKind == 14) {
        // Kind 14 writes both pay types into the text and binds nothing.
        return {QStringLiteral("KYUSYU in(1,4)"), {}};
    }
    return {QStringLiteral("KYUSYU = ?"), {DbValue::integer(payKind)}};
}

} // namespace

Selection processingMonthSelection(std::int16_t payKind, vek::Amount processingMonth)
{
    Selection s = payKindPart(payKind);
    s.criteria += QStringLiteral(" AND SKYUYM = ? AND SYRFLG <> 0");
    s.params << DbValue::number(processingMonth);
    return s;
}

Selection statementSelection(std::int16_t payKind, StaffGroup group, vek::Amount processingMonth,
                             const QList<int>& blocks)
{
    Selection s = payKindPart(payKind);
    s.criteria += group == StaffGroup::Monthly ? QStringLiteral(" AND SYOSYU not in(5,6)")
                                               : QStringLiteral(" AND SYOSYU in(5,6)");
    s.criteria += QStringLiteral(" AND SKYUYM = ? AND SYRFLG in(");
    s.params << DbValue::number(processingMonth);
    // Blocks {1, 3, 4} give "SYRFLG in(?,?,?)", with the three numbers bound after the month.
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        s.criteria += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        s.params << DbValue::integer(blocks[i]);
    }
    s.criteria += u')';
    return s;
}

} // namespace vek100
