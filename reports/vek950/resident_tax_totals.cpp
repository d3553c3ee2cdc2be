/*
 * Fills the summary's count and amount tables from the staff master. The staff records are read
 * into memory once, and then each month of the period is walked over them. Each record is placed
 * by the department of its appointment on the first day of that month. The department number gives
 * the finance office and school group. The municipality code takes a slot per month and group, in
 * the order codes arrive. The tables keep these codes beside the cells so that slot numbers can be
 * turned back into codes when printing.
 */
#include "resident_tax_totals.h"

#include "dao_status.h"
#include "department_code.h"
#include "finance_office.h"
#include "name_table.h"
#include "record_walk.h"

namespace vek950 {

using vek::Amount;

// Example: 202604 to 202703 gives 202703 - 202604 + 1 = 100, which is above 12, so the result is
// 100 - 88 = 12. Likewise 202601 to 202701 gives 101 - 88 = 13.
int prfMonthCount(std::int64_t start, std::int64_t end)
{
    const std::int64_t n = end - start + 1;
    return static_cast<int>(n > 12 ? n - 88 : n);
}

std::int64_t nextMonth(std::int64_t p)
{
    // December jumps to January of the next year: 202612 + 89 = 202701.
    return p % 100 == 12 ? p + 89 : p + 1;
}

int prfSyozkAtDate(const Appointments& appointments, std::int64_t date)
{
    if (date == 0) {
        return 0;
    }
    const std::int64_t ym = date / 100;
    for (const Appointment& a : appointments) {
        // Slots are filled from the first, so a slot without a start date ends the search and the
        // slots after it are not read.
        if (a.from <= 0) {
            return 0;
        }
        const bool covers = a.from <= date && date <= a.to;
        // touches lets an appointment that starts or ends inside the date's month count for it,
        // even when the date itself (the first of the month) lies outside the appointment.
        const bool touches = a.from / 100 <= ym && ym <= a.to / 100;
        if (!covers && !touches) {
            continue;
        }
        // The code is padded on the left with zeros and cut to its last four characters: "E4401"
        // gives "4401", which passes the digit check and yields 4401.
        const QString four = (QStringLiteral("0000") + vek::trimBlanks(a.department)).right(4);
        for (QChar c : four) {
            if (c < u'0' || c > u'9') {
                return 0;
            }
        }
        return four.toInt();
    }
    return 0;
}

OfficeAndGroup officeAndGroupOf(int department)
{
    if (department <= 0) {
        return {};
    }
    // Example: 4401 is below 5000 and so becomes group 1; department 5000 and above become group
    // 2.
    return {vek::prfZaimuOfSyozk(vek::departmentCode(department)), department < 5000 ? 1 : 2};
}

// Flat vectors of 13 × 100 × 9 × 3 = 35,100 cells for amounts and counts, and 13 × 100 × 3 = 3,900
// codes. index() and codeIndex() lay them out month first and group last.
ResidentTaxTables::ResidentTaxTables()
    : amounts_(static_cast<std::size_t>(kMonthIndexes) * kCitySlots * kOfficeIndexes * kGroupIndexes),
      counts_(amounts_.size()),
      codes_(static_cast<std::size_t>(kMonthIndexes) * kCitySlots * kGroupIndexes)
{}

void ResidentTaxTables::clear()
{
    std::fill(amounts_.begin(), amounts_.end(), Amount());
    std::fill(counts_.begin(), counts_.end(), 0);
    std::fill(codes_.begin(), codes_.end(), Amount());
}

int ResidentTaxTables::prfCitySlot(Amount code, int month, int group) const
{
    // Slot 0 is the all-municipality total and is never handed out. Slots are taken in order and
    // only freed by clear(), so the first zero code means no later slot can hold this code.
    for (int i = 1; i < kCitySlots; ++i) {
        const Amount held = codes_[codeIndex(month, i, group)];
        if (held.isZero() || held == code) {
            return i;
        }
    }
    return 0;
}

void ResidentTaxTables::addCell(int month, int slot, int office, int group, Amount amount)
{
    const std::size_t i = index(month, slot, office, group);
    amounts_[i] += amount;
    counts_[i] += 1;
}

void ResidentTaxTables::addRecord(int m, int office, int group, Amount code, Amount amount)
{
    // Four month and group pairs: the record's own, the same month for all schools, the period for
    // its group, and the period for all schools.
    const int pairs[4][2] = {{m, group}, {m, 0}, {0, group}, {0, 0}};
    for (const auto& pair : pairs) {
        const int month = pair[0];
        const int k = pair[1];
        // Each pair looks up its own slot, because a municipality's slot can differ between months
        // and groups. When there is no slot, only the slot-0 cells grow.
        const int s = prfCitySlot(code, month, k);
        if (s > 0) {
            // Writing the code again changes nothing for a slot that already holds it, and claims
            // the slot when it is free.
            codes_[codeIndex(month, s, k)] = code;
            addCell(month, s, office, k, amount);
            addCell(month, s, 0, k, amount);
        }
        addCell(month, 0, office, k, amount);
        addCell(month, 0, 0, k, amount);
    }
}

Appointments appointmentsOf(const vek::clsTbAccess& syoku)
{
    // The slots' field names, made once: the walk reads them for every record and month.
    struct SlotFields {
        QString from, to, department;
    };
    // Built on the first call only. For n = 1 it gives HAFYMD_01, HAEYMD_01 and HATSYO_01 at index
    // 0.
    static const std::array<SlotFields, kAppointmentSlots> fields = [] {
        std::array<SlotFields, kAppointmentSlots> names;
        for (int n = 1; n <= kAppointmentSlots; ++n) {
            const QString nn = QStringLiteral("_%1").arg(n, 2, 10, QLatin1Char('0'));
            names[static_cast<std::size_t>(n - 1)] = {QStringLiteral("HAFYMD") + nn, QStringLiteral("HAEYMD") + nn,
                                                      QStringLiteral("HATSYO") + nn};
        }
        return names;
    }();
    Appointments appointments;
    for (std::size_t i = 0; i < appointments.size(); ++i) {
        appointments[i].from = syoku.TBRec(fields[i].from).toInt();
        appointments[i].to = syoku.TBRec(fields[i].to).toInt();
        appointments[i].department = syoku.TBRec(fields[i].department).toText();
    }
    return appointments;
}

StaffTaxRecord staffTaxRecordOf(const vek::clsTbAccess& syoku)
{
    // Index 0 stays empty so that month m reads taxFields[m] directly.
    static const std::array<QString, 13> taxFields = [] {
        std::array<QString, 13> names;
        for (int m = 1; m <= 12; ++m) {
            names[static_cast<std::size_t>(m)] = QStringLiteral("MINZEI_%1").arg(m, 2, 10, QLatin1Char('0'));
        }
        return names;
    }();
    StaffTaxRecord r;
    r.municipality = syoku.TBRec(QStringLiteral("KENSHICD")).toAmount();
    for (std::size_t m = 1; m <= 12; ++m) {
        r.monthlyTax[m] = syoku.TBRec(taxFields[m]).toAmount();
    }
    r.appointments = appointmentsOf(syoku);
    return r;
}

int readStaffTaxRecords(vek::clsTbAccess& syoku, std::vector<StaffTaxRecord>& records)
{
    records.clear();
    return vek::forEachRecord(syoku, [&] { records.push_back(staffTaxRecordOf(syoku)); });
}

void prsMonthTotal(const std::vector<StaffTaxRecord>& records, const TotalSelection& selection, std::int64_t p,
                   ResidentTaxTables& tables)
{
    // The first day of month p, the date the department is judged on: 202701 gives 20270101.
    const std::int64_t d = p * 100 + 1;
    const int m = static_cast<int>(p % 100);
    if (m < 1 || m > 12) {
        return;
    }
    for (const StaffTaxRecord& r : records) {
        const OfficeAndGroup og = officeAndGroupOf(prfSyozkAtDate(r.appointments, d));
        const bool officeChosen =
            og.office >= 1 && og.office <= 8 && selection.office[static_cast<std::size_t>(og.office)];
        const bool groupChosen =
            og.group > 0 && (selection.group[static_cast<std::size_t>(og.group)] || selection.group[0]);
        if (officeChosen && groupChosen) {
            tables.addRecord(m, og.office, og.group, r.municipality, r.monthlyTax[static_cast<std::size_t>(m)]);
        }
    }
}

int prsTotalize(vek::clsTbAccess& syoku, const TotalSelection& selection, ResidentTaxTables& tables)
{
    // Cleared before the read, so a failed read leaves partial tables rather than those of the
    // previous run.
    tables.clear();
    std::vector<StaffTaxRecord> records;
    if (const int status = readStaffTaxRecords(syoku, records); status != vek::dao::Ok) {
        return status;
    }
    std::int64_t p = selection.startMonth;
    // Cells are indexed by calendar month only: 202604 to 202703 fills months 4 to 12, then 1 to
    // 3, each once.
    for (int i = 0; i < selection.monthCount; ++i) {
        prsMonthTotal(records, selection, p, tables);
        p = nextMonth(p);
    }
    return vek::dao::Ok;
}

} // namespace vek950
