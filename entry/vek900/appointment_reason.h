#pragma once

// The appointment reason of a payment, chosen from the eight appointment appts
// of the staff master by department, processing month, class and pay type.

#include "amount.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vek900 {

// One appointment slot of the staff master; a field the record holds no value
// in is nullopt.
struct AppointmentSlot {
    std::optional<QString> department;   // "E" + four digits
    std::optional<vek::Amount> firstDay; // yyyymmdd
    std::optional<vek::Amount> lastDay;
    std::optional<std::int64_t> reason; // 1 to 8 name a reason
};

using AppointmentSlots = std::array<AppointmentSlot, 8>;

// 1 when the later appointment does not start on the day after the earlier one
// ends (a re-appointment), 0 when it follows without gap or overlap.
int prfCheckSaiHat(vek::Amount earlierEnd, vek::Amount laterStart);

// The reason by the month-level test: appts of the department whose months cover
// the processing month; 0 when there is none at all.
std::int64_t prfGetHatjiu(const AppointmentSlots& appts, const QString& department, vek::Amount month, int payType,
                          int appointClass);

// The reason by the first-day test (the slot covers the first day of the
// processing month), falling back to prfGetHatjiu.
std::int64_t prfGetHatjiu2(const AppointmentSlots& appts, const QString& department, vek::Amount month, int payType,
                           int appointClass);

// The lookup the payment entry uses: the first-day test for pay types 2 and 3,
// the month-level test for the others.
std::int64_t appointmentReason(const AppointmentSlots& appts, const QString& department, vek::Amount processingMonth,
                               int payType, int appointClass);

// The grade-step label: grade, "-", step as two digits ("2-05").
QString gradeStepLabel(const QString& grade, vek::Amount step);

} // namespace vek900
