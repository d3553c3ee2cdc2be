#pragma once

// The ranges of the staff master export: their checks, the department code
// field's rules, and the selection and sort texts handed to the database
// component. Every value of a selection is bound (department codes included);
// the texts themselves are fixed.

#include "amount.h"
#include "db_access.h"

#include <QList>
#include <QString>

#include <optional>

namespace vek720 {

// A date range as the two date controls give it: 0 empty, -1 no calendar date.
struct DateRange {
    vek::Amount from;
    vek::Amount to;
    bool isEmpty() const { return from.isZero() && to.isZero(); }
};

struct StaffRanges {
    vek::Amount staffFrom; // 0 = empty
    vek::Amount staffTo;
    std::optional<int> jobFrom; // job type 1 to 6; nothing = the empty item
    std::optional<int> jobTo;
    QString departmentFrom;
    QString departmentTo;
    bool departmentFromValid = false;
    bool departmentToValid = false;
    DateRange birth;
    DateRange social;     // social insurance period
    DateRange employment; // employment insurance period
    DateRange appointment;
};

// The field a failed check puts the focus on.
enum class RangeField {
    StaffFrom,
    StaffTo,
    JobFrom,
    JobTo,
    DepartmentFrom,
    DepartmentTo,
    BirthFrom,
    BirthTo,
    SocialFrom,
    SocialTo,
    EmploymentFrom,
    EmploymentTo,
    AppointmentFrom,
    AppointmentTo,
    OutputList,
};

struct RangeFailure {
    RangeField field;
    QString text; // shown with the exclamation icon
};

// The checks in screen order; the first failure, or nothing when all pass.
// An empty range limits nothing and passes.
std::optional<RangeFailure> prfInpChek(const StaffRanges& ranges, bool anyOutputChosen);

// A department field's text after a change: a typed code without its letter gets
// it (vek::departmentCodeFromTyped), a five-character text starting with a
// lower-case "e" gets an upper-case one; any other text stays as it is.
QString departmentFieldText(const QString& text);
// "E4" or "E5", a digit 0 to 7, then two digits.
bool isDepartmentCodeValid(const QString& text);

// A selection of staff records: a fixed criteria text with "?" marks and the values.
struct StaffSelection {
    QString criteria;
    vek::DbParams params;
};
// The staff code piece always; every other range that has both ends, joined
// with " AND ". The insurance and appointment ranges select a period that
// overlaps the range (a period without end date never does); the appointment
// range looks at all eight slots.
StaffSelection prfWhereMake(const StaffRanges& ranges);

// The sort keys of the five sort lists: 1 SYOKCD, 2 SIMKNA, 3 SYOSYU, 4 SYOZOK,
// 5 SEIYMD, read up to the first list without a key; "SIMKNA , SYOKCD".
inline constexpr int kSortKeyCount = 5;
QString sortKeyText(int key); // "1:職員コード"
QString sortField(int key);   // "SYOKCD"
QString prfOrderMake(const QList<std::optional<int>>& keys);

} // namespace vek720
