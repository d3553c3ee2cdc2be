/*
 * Reads the staff master for the payment entry. appointmentSlots copies the eight numbered
 * appointment slots (column suffixes _01 to _08) of the current staff record, and findStaff makes
 * a staff code the current record.
 */
#include "payment_store.h"

namespace vek900 {

using vek::Amount;
using vek::DbValue;

AppointmentSlots appointmentSlots(const vek::clsTbAccess& staff)
{
    AppointmentSlots appts;
    for (int i = 0; i < 8; ++i) {
        // The slot number is padded to two digits: i = 0 gives "01" and i = 7 gives "08".
        const QString nn = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const DbValue dept = staff.TBRec(QStringLiteral("HATSYO_") + nn);
        const DbValue first = staff.TBRec(QStringLiteral("HAFYMD_") + nn);
        const DbValue last = staff.TBRec(QStringLiteral("HAEYMD_") + nn);
        const DbValue reason = staff.TBRec(QStringLiteral("HATJIU_") + nn);
        AppointmentSlot& s = appts[i];
        // A null column leaves that part of the slot at its default instead of storing a converted
        // null.
        if (!dept.isNull()) {
            s.department = dept.toText();
        }
        if (!first.isNull()) {
            s.firstDay = first.toAmount();
        }
        if (!last.isNull()) {
            s.lastDay = last.toAmount();
        }
        if (!reason.isNull()) {
            s.reason = reason.toInt();
        }
    }
    return appts;
}

int findStaff(vek::clsTbAccess& staff, Amount staffCode)
{
    return staff.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"), {DbValue::number(staffCode)});
}

} // namespace vek900
