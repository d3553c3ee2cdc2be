#pragma once

// The totalling of the resident tax summary: the monthly resident tax of every
// staff member with a municipality (MINZEI_01 to MINZEI_12 of SKSYOKU), summed
// with the number of records per month, municipality, finance office and school
// group, for the chosen offices, groups and period.
//
// Index 0 of every dimension means "all": month 0 the whole period, slot 0 all
// municipalities, office 0 all chosen offices, group 0 all schools. A staff
// record counts in a month when its department on the first of the month lies
// in a chosen office (1 to 8) and its school group (or all schools) is chosen;
// it then adds its amount and 1 to sixteen cells: its own month and the period,
// its group and all schools, its municipality and all municipalities, its
// office and all offices.

#include "amount.h"
#include "db_access.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vek950 {

using vek::Amount;

inline constexpr int kMonthIndexes = 13; // 0 the period, 1 to 12 calendar months
inline constexpr int kCitySlots = 100;   // 0 all, 1 to 99 in order of appearance
inline constexpr int kOfficeIndexes = 9; // 0 all chosen, 1 to 8
inline constexpr int kGroupIndexes = 3;  // 0 all schools, 1 elementary, 2 junior high
inline constexpr int kAppointmentSlots = 8;

// The choices of one run.
struct TotalSelection {
    std::array<bool, kOfficeIndexes> office{}; // 1 to 8; 0 stays false
    std::array<bool, kGroupIndexes> group{};
    bool periodOnly = false;
    std::int64_t startMonth = 0; // yyyymm
    std::int64_t endMonth = 0;
    int monthCount = 0;
};

// The number of months from start to end (yyyymm): end - start + 1, less 88 when
// that is above 12 (a year end lies between). A period reaching into a third
// calendar year gives more than 100.
int prfMonthCount(std::int64_t start, std::int64_t end);
// The month after p (yyyymm).
std::int64_t nextMonth(std::int64_t p);

// One appointment slot of a staff record.
struct Appointment {
    std::int64_t from = 0;
    std::int64_t to = 0;
    QString department;
};
using Appointments = std::array<Appointment, kAppointmentSlots>;

// The department number (the four digits of the code) of the slot that covers
// the date or touches its month; the search stops at the first slot without a
// start date. 0 when no slot applies, and when the slot's code does not end in
// four digits (such a record belongs to no department).
int prfSyozkAtDate(const Appointments& appointments, std::int64_t date);

// The finance office (0 to 9) and school group (1 or 2) of a department
// number; 0 and 0 for no department.
struct OfficeAndGroup {
    int office = 0;
    int group = 0;
};
OfficeAndGroup officeAndGroupOf(int department);

class ResidentTaxTables {
public:
    ResidentTaxTables();

    // Every cell 0 (the tables are kept between runs, never reallocated).
    void clear();

    Amount amount(int month, int slot, int office, int group) const
    {
        return amounts_[index(month, slot, office, group)];
    }
    std::int32_t count(int month, int slot, int office, int group) const
    {
        return counts_[index(month, slot, office, group)];
    }
    Amount code(int month, int slot, int group) const { return codes_[codeIndex(month, slot, group)]; }

    // The slot of a municipality code in a month and group: the slot that holds
    // it, else the first free one; 0 when all 99 hold other codes.
    int prfCitySlot(Amount code, int month, int group) const;

    // The additions of one counting record of calendar month m in office o and
    // group k. A municipality that finds no slot is added to the
    // all-municipality cells only, once.
    void addRecord(int m, int office, int group, Amount code, Amount amount);

private:
    static std::size_t index(int month, int slot, int office, int group)
    {
        return ((static_cast<std::size_t>(month) * kCitySlots + slot) * kOfficeIndexes + office) * kGroupIndexes
            + group;
    }
    static std::size_t codeIndex(int month, int slot, int group)
    {
        return (static_cast<std::size_t>(month) * kCitySlots + slot) * kGroupIndexes + group;
    }
    void addCell(int month, int slot, int office, int group, Amount amount);

    std::vector<Amount> amounts_;
    std::vector<std::int32_t> counts_;
    std::vector<Amount> codes_;
};

// What the totalling reads of one staff record.
struct StaffTaxRecord {
    Amount municipality;                 // KENSHICD
    std::array<Amount, 13> monthlyTax{}; // MINZEI_01 to MINZEI_12 at 1 to 12
    Appointments appointments;
};

// The fields of the current staff record.
Appointments appointmentsOf(const vek::clsTbAccess& syoku);
StaffTaxRecord staffTaxRecordOf(const vek::clsTbAccess& syoku);

// Every record of the staff table (opened on KENSHICD > 0, sorted DSPKBN,
// KENSHICD, SYOKCD) in its order. 0, or the status of a failed read.
int readStaffTaxRecords(vek::clsTbAccess& syoku, std::vector<StaffTaxRecord>& records);

// Adds month p (yyyymm) of every record that counts in it.
void prsMonthTotal(const std::vector<StaffTaxRecord>& records, const TotalSelection& selection, std::int64_t p,
                   ResidentTaxTables& tables);

// Clears the tables and totals every month of the period, the staff read once
// and walked once per month in the table's order. 0, or the status of a failed
// read (the tables are then incomplete and must not be printed).
int prsTotalize(vek::clsTbAccess& syoku, const TotalSelection& selection, ResidentTaxTables& tables);

} // namespace vek950
