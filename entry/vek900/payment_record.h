#pragma once

// A payment record as the entry screen stores and shows it: its key, the key
// criteria, the fields written in their order, and the screen values of a stored
// record.

#include "pay_calc.h"

#include "amount.h"
#include "db_access.h"
#include "department_code.h"
#include "field_table.h"
#include "record_store.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace vek900 {

// The five key fields of a payment record.
struct PaymentKey {
    vek::Amount staffCode;
    int payType = 0;
    vek::Amount yearMonth;
    int appointClass = 0; // 0 for every pay type but monthly pay
    QString department;   // "E" + four digits

    bool operator==(const PaymentKey&) const = default;
};

// The department code and its number (common/core department_code.h).
using vek::departmentCode;
using vek::departmentNumber;

// The key from the choices of the key frame; the class counts only with pay type 1.
PaymentKey makeKey(vek::Amount staffCode, int payType, vek::Amount yearMonth,
                   std::optional<int> appointClass, int departmentNumber);

// The find criteria of a payment record with its values bound in order.
QString keyCriteria();
vek::DbParams keyParams(const PaymentKey& key);
// Both, as the record store takes them.
vek::RecordKey recordKey(const PaymentKey& key);

// A field of the current record by name.
using FieldReader = vek::FieldReader;

// What the store copies from the staff master (job type, grade, step, standard pay).
struct StaffCopy {
    vek::DbValue syosyu, kgokyu, kgogho, hyojun;
};
StaffCopy staffCopyOf(const FieldReader& staff);

using RecordFields = vek::RecordFields;

// Every field the entry screen writes, in the order it writes them: key, staff
// copy, the items from salary to dependants (the diligence box as KMZOGE in a
// March bonus record, else KINBEN), both periods, the totals, the period rates
// and the payment ratios. values must hold the recomputed totals.
RecordFields recordFields(const PaymentKey& key, const StaffCopy& staff, const PayValues& values,
                          int month, const BonusRatios& ratios);

// The screen values of a stored record (items, periods split into months and
// days, the stored totals); a field holding no value reads as 0.
PayValues valuesFromRecord(const FieldReader& record, bool marchBonus);

} // namespace vek900
