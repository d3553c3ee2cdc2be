/*
 * Turns a payment record's five-field key into bound find criteria, and reads the key back from a
 * current record.
 */
#include "payment_key.h"

namespace vek {

QString paymentKeyCriteria()
{
    return QStringLiteral("SYOKCD = ? AND KYUSYU = ? AND SKYUYM = ? AND KYUSEQ = ? AND SYOZOK = ?");
}

DbParams paymentKeyParams(const PaymentKey& key)
{
    // Must follow the criteria's placeholder order. Pay type and appointment class bind as
    // integers, the code and month as numbers, and the department as text.
    return {DbValue::number(key.staffCode), DbValue::integer(key.payType), DbValue::number(key.yearMonth),
            DbValue::integer(key.appointClass), DbValue::text(key.department)};
}

RecordKey paymentRecordKey(const PaymentKey& key)
{
    return {paymentKeyCriteria(), paymentKeyParams(key)};
}

PaymentKey paymentKeyOf(const clsTbAccess& sykei)
{
    PaymentKey key;
    key.staffCode = sykei.TBRec(QStringLiteral("SYOKCD")).toAmount();
    // Both small codes are read as integers and narrowed to int.
    key.payType = static_cast<int>(sykei.TBRec(QStringLiteral("KYUSYU")).toInt());
    key.yearMonth = sykei.TBRec(QStringLiteral("SKYUYM")).toAmount();
    key.appointClass = static_cast<int>(sykei.TBRec(QStringLiteral("KYUSEQ")).toInt());
    key.department = sykei.TBRec(QStringLiteral("SYOZOK")).toText();
    return key;
}

QStringList paymentKeyFields()
{
    return {QStringLiteral("SYOKCD"), QStringLiteral("KYUSYU"), QStringLiteral("SKYUYM"), QStringLiteral("KYUSEQ"),
            QStringLiteral("SYOZOK")};
}

} // namespace vek
