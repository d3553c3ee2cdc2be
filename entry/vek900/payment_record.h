#pragma once

// A payment record as the entry screen stores and shows it: its key from the
// key frame's choices, the fields written in their order, and the screen
// values of a stored record. The key and its criteria are the shared payment
// key (common/core payment_key.h).

#include "pay_calc.h"

#include "amount.h"
#include "db_access.h"
#include "field_table.h"
#include "pay_totals.h"
#include "payment_key.h"

#include <optional>

namespace vek900 {

// The key from the choices of the key frame; the class counts only with pay type 1.
vek::PaymentKey makeKey(vek::Amount staffCode, int payType, vek::Amount yearMonth, std::optional<int> appointClass,
                        int departmentNumber);

// What the store copies from the staff master (job type, grade, step, standard pay).
struct StaffCopy {
    vek::DbValue syosyu, kgokyu, kgogho, hyojun;
};
StaffCopy staffCopyOf(const vek::FieldReader& staff);

// Every field the entry screen writes, in the order it writes them: key, staff
// copy, the items from salary to dependants (the diligence box as KMZOGE in a
// March bonus record, else KINBEN), both periods, the totals, the period rates
// and the payment ratios. values must hold the recomputed totals.
vek::RecordFields recordFields(const vek::PaymentKey& key, const StaffCopy& staff, const vek::PayValues& values,
                               int month, const BonusRatios& ratios);

// The screen values of a stored record (items, periods split into months and
// days, the stored totals); a field holding no value reads as 0.
vek::PayValues valuesFromRecord(const vek::FieldReader& record, bool marchBonus);

} // namespace vek900
