#pragma once

// The database side of the payment entry: the staff master lookup and the
// appointment slots it reads. The management values come from the shared
// management record (common/core management_record.h); the find, store and
// delete of a payment record are the record store's (record_store.h) on the
// shared payment key (payment_key.h).

#include "appointment_reason.h"

#include "amount.h"
#include "db_access.h"

namespace vek900 {

// The appointment slots of the current staff master record.
AppointmentSlots appointmentSlots(const vek::clsTbAccess& staff);

// Makes the staff member of the code the current staff record: 0, or -8 when none.
int findStaff(vek::clsTbAccess& staff, vek::Amount staffCode);

} // namespace vek900
