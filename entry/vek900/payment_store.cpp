#include "payment_store.h"

#include "management_record.h"

namespace vek900 {

using vek::Amount;
using vek::DbValue;

ManagementValues managementValues(const vek::clsTbAccess& kanri)
{
    vek::ManagementRecord r;
    vek::readManagementRecord(kanri, r); // the names are those of the table: a failure leaves 0
    using K = vek::KanriField;
    ManagementValues m;
    m.processingMonth = r.processingMonth;
    m.unitPrices = r.specialDutyUnitPrices();
    m.ratios = BonusRatios{r[K::Kmkm6], r[K::Kmkm12], r[K::Kmkb6], r[K::Kmkb12]};
    return m;
}

AppointmentSlots appointmentSlots(const vek::clsTbAccess& staff)
{
    AppointmentSlots appts;
    for (int i = 0; i < 8; ++i) {
        const QString nn = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const DbValue dept = staff.TBRec(QStringLiteral("HATSYO_") + nn);
        const DbValue first = staff.TBRec(QStringLiteral("HAFYMD_") + nn);
        const DbValue last = staff.TBRec(QStringLiteral("HAEYMD_") + nn);
        const DbValue reason = staff.TBRec(QStringLiteral("HATJIU_") + nn);
        AppointmentSlot& s = appts[i];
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

int findPayment(vek::clsTbAccess& payments, const PaymentKey& key)
{
    return vek::findRecord(payments, recordKey(key));
}

int storePayment(vek::clsDbAccess& db, vek::clsTbAccess& payments, const PaymentKey& key,
                 const RecordFields& fields)
{
    return vek::storeRecord(db, payments, recordKey(key), fields);
}

int deletePayment(vek::clsDbAccess& db, vek::clsTbAccess& payments, const PaymentKey& key)
{
    return vek::deleteRecord(db, payments, recordKey(key));
}

} // namespace vek900
