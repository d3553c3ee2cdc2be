/*
 * Builds the payment record as the entry screen stores and reads it. makeKey forms the key,
 * staffCopyOf takes the four copied staff-master columns, recordFields lays out every written
 * column in order, and valuesFromRecord reads a stored record back into screen values. Writing and
 * reading both walk recordItemOrder() and pick the diligence column through columnOf, so a March
 * bonus record is written and read back under KMZOGE. Each period is split into months and days on
 * screen and joined into one stored value.
 */
#include "payment_record.h"

#include "pay_rules.h"

#include "bonus_period.h"
#include "department_code.h"

namespace vek900 {

using vek::Amount;
using vek::DbValue;
using vek::FieldReader;
using vek::PayField;
using vek::PaymentKey;
using vek::PayValues;
using vek::RecordFields;
using F = vek::PayField;

// A class chosen for a pay type other than 1 is dropped to 0, and a missing class for pay type 1
// also becomes 0.
vek::PaymentKey makeKey(Amount staffCode, int payType, Amount yearMonth, std::optional<int> appointClass,
                        int departmentNumber)
{
    return vek::PaymentKey{staffCode, payType, yearMonth, payType == 1 ? appointClass.value_or(0) : 0,
                           vek::departmentCode(departmentNumber)};
}

StaffCopy staffCopyOf(const FieldReader& staff)
{
    return StaffCopy{staff(QStringLiteral("SYOSYU")), staff(QStringLiteral("KGOKYU")), staff(QStringLiteral("KGOGHO")),
                     staff(QStringLiteral("HYOJUN"))};
}

namespace {

// The same choice serves writing and reading, so a record stays readable under the column it was
// written to.
QString columnOf(PayField f, bool marchBonus)
{
    if (f == F::Kinben && marchBonus) {
        return QStringLiteral("KMZOGE");
    }
    return QString::fromLatin1(vek::payColumn(f));
}

} // namespace

RecordFields recordFields(const PaymentKey& key, const StaffCopy& staff, const PayValues& v, int month,
                          const BonusRatios& ratios)
{
    const bool marchBonus = isMarchBonus(key.payType, month);
    RecordFields out;
    // Nine key and staff columns, the 55 items and nine period, total, rate and ratio columns give
    // 73.
    out.reserve(73);
    auto put = [&out](const char* name, DbValue value) { out.append({QString::fromLatin1(name), std::move(value)}); };
    put("SYOKCD", DbValue::number(key.staffCode));
    put("KYUSYU", DbValue::integer(key.payType));
    put("SKYUYM", DbValue::number(key.yearMonth));
    // The class is zeroed again here for pay types other than 1, even when the key was built
    // without makeKey.
    put("KYUSEQ", DbValue::integer(key.payType == 1 ? key.appointClass : 0));
    put("SYOZOK", DbValue::text(key.department));
    put("SYOSYU", staff.syosyu);
    put("KGOKYU", staff.kgokyu);
    put("KGOGHO", staff.kgogho);
    put("HYOJUN", staff.hyojun);
    for (PayField f : recordItemOrder()) {
        out.append({columnOf(f, marchBonus), DbValue::number(v[f])});
    }
    // The periods are joined first, because both period rates are derived from the joined values.
    const Amount termEnd = vek::periodValue(v[F::Kmmm], v[F::Kmdd]);
    const Amount diligence = vek::periodValue(v[F::Kbmm], v[F::Kbdd]);
    put("KMMMDD", DbValue::number(termEnd));
    put("KBMMDD", DbValue::number(diligence));
    put("SSIKYU", DbValue::number(v[F::Ssikyu]));
    put("KOUGOK", DbValue::number(v[F::Kougok]));
    put("SASIHK", DbValue::number(v[F::Sasihk]));
    const int termEndRate = termEndPeriodRate(termEnd);
    const int diligenceRate = diligencePeriodRate(diligence);
    put("KMZRIT", DbValue::integer(termEndRate));
    put("KBZRIT", DbValue::integer(diligenceRate));
    // The ratios depend on the month and on both rates just computed, so this step must follow
    // them.
    const PaymentRatios r = paymentRatios(ratios, month, termEndRate, diligenceRate);
    put("KMRITU", DbValue::number(r.termEnd));
    put("KBRITU", DbValue::number(r.diligence));
    return out;
}

// Only the items in record order, the two periods and the three totals are filled; any other field
// keeps the default of PayValues.
PayValues valuesFromRecord(const FieldReader& record, bool marchBonus)
{
    PayValues v;
    for (PayField f : recordItemOrder()) {
        v[f] = record(columnOf(f, marchBonus)).toAmount();
    }
    const auto [kmMonths, kmDays] = vek::splitPeriod(record(QStringLiteral("KMMMDD")).toAmount());
    const auto [kbMonths, kbDays] = vek::splitPeriod(record(QStringLiteral("KBMMDD")).toAmount());
    v[F::Kmmm] = kmMonths;
    v[F::Kmdd] = kmDays;
    v[F::Kbmm] = kbMonths;
    v[F::Kbdd] = kbDays;
    v[F::Ssikyu] = record(QStringLiteral("SSIKYU")).toAmount();
    v[F::Kougok] = record(QStringLiteral("KOUGOK")).toAmount();
    v[F::Sasihk] = record(QStringLiteral("SASIHK")).toAmount();
    return v;
}

} // namespace vek900
