/*
 * Supports the staff master list window's choices. It provides the staff table's sort keys for
 * each order, the list item texts, a walk that reads every staff record into choices, and the
 * mapping from processing months to deduction month items and resident tax fields.
 */
#include "staff_choices.h"

#include "db_access.h"
#include "record_walk.h"
#include "staff_code.h"

namespace vek915 {

QString staffOrderText(StaffOrder order)
{
    return order == StaffOrder::Code ? QStringLiteral("SYOKCD,SIMKNA") : QStringLiteral("SIMKNA,SYOKCD");
}

QString staffChoiceText(StaffOrder order, const QString& code7, const QString& name)
{
    return order == StaffOrder::Code ? code7 + u':' + name.left(8) : name.left(8);
}

int readStaffChoices(vek::clsTbAccess& staff, StaffOrder order, QList<StaffChoice>& choices)
{
    choices.clear();
    return vek::forEachRecord(staff, [&] {
        const QString code = vek::staffCodeText(staff.TBRec(QStringLiteral("SYOKCD")).toInt());
        choices.append({code, staffChoiceText(order, code, staff.TBRec(QStringLiteral("SIMKNJ")).toText())});
    });
}

const QStringList& deductionMonthItems()
{
    static const QStringList items = {
        QStringLiteral("　６月"), QStringLiteral("　７月"), QStringLiteral("　８月"), QStringLiteral("　９月"),
        QStringLiteral("１０月"), QStringLiteral("１１月"), QStringLiteral("１２月"), QStringLiteral("　１月"),
        QStringLiteral("　２月"), QStringLiteral("　３月"), QStringLiteral("　４月"), QStringLiteral("　５月"),
    };
    return items;
}

int monthOfProcessingMonth(vek::Amount syorid)
{
    const std::int64_t value = syorid.truncInt();
    // The sign is dropped, so 202611 and -202611 both give 11.
    return static_cast<int>((value < 0 ? -value : value) % 100);
}

int deductionMonthIndex(int month)
{
    // June (6) maps to 0, May (5) to 11, and 0 to 6.
    const int index = month < 6 ? month + 6 : month - 6;
    return index >= 0 && index < 12 ? index : -1;
}

QString residentTaxField(int index)
{
    if (index < 0 || index > 11) {
        return {};
    }
    // Item 0 gives MINZEI_06, item 7 gives (12 % 12) + 1 = 1, that is MINZEI_01, and item 11 gives
    // MINZEI_05.
    const int month = (index + 5) % 12 + 1;
    return QStringLiteral("MINZEI_%1").arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace vek915
