#pragma once

// The database side of the payment entry: the management values it needs, the
// staff master lookup, and the find, store and delete of one payment record.
//
// Every operation returns the status of the database component (0 or more
// success). A store or delete stops at the first failing status and leaves its
// transaction uncommitted: the caller hands the status to the status check,
// which ends the program, and the database stays as it was before the store.

#include "appointment_reason.h"
#include "pay_calc.h"
#include "payment_record.h"

#include "amount.h"
#include "db_access.h"
#include "record_store.h"
#include "shared_messages.h"

#include <array>

namespace vek900 {

// The values of the management record (KEY = 'KANRI') that the screen uses.
struct ManagementValues {
    vek::Amount processingMonth;           // SYORID
    std::array<vek::Amount, 6> unitPrices; // TOKTAN_01 .. TOKTAN_06; no number reads as 0
    BonusRatios ratios;                    // KMKM6, KMKM12, KMKB6, KMKB12
};
ManagementValues managementValues(const vek::clsTbAccess& kanri);

// The appointment slots of the current staff master record.
AppointmentSlots appointmentSlots(const vek::clsTbAccess& staff);

// Makes the staff member of the code the current staff record: 0, or -8 when none.
int findStaff(vek::clsTbAccess& staff, vek::Amount staffCode);

// Makes the payment record of the key current: 0 when found.
int findPayment(vek::clsTbAccess& payments, const PaymentKey& key);

// A delete that found no record to delete; the caller reports it and ends.
inline constexpr int kDeleteNotFound = vek::kRecordNotFound;

// Stores the fields as the record of the key in one transaction on the
// database's workspace: edits the record when it exists, adds it otherwise.
int storePayment(vek::clsDbAccess& db, vek::clsTbAccess& payments, const PaymentKey& key,
                 const RecordFields& fields);

// Deletes the record of the key in one transaction: 0 when deleted,
// kDeleteNotFound (transaction uncommitted) when there is none, or a failing status.
int deletePayment(vek::clsDbAccess& db, vek::clsTbAccess& payments, const PaymentKey& key);

// The message when the record to delete is gone: "削除時データベース" + table + " レコード読込できません。".
using vek::deleteNotFoundText;

} // namespace vek900
