#pragma once

// The special-duty allowance count summary of a fiscal year: for each month
// April to March three rows of the six special-duty kinds (group 1, group 2 and
// their sum) with a row total, then the same three rows for the year. The counts
// come from SKKAISU (N4KAIS_01..N9KAIS_01 group 1, N4KAIS_02..N9KAIS_02 group 2);
// a count the record does not hold counts as 0. One page, over the form
// "Vek760p.ovl".

#include "amount.h"
#include "report_run.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vek {
class clsTbAccess;
}

namespace vek760 {

inline constexpr char16_t kProgramId[] = u"Vek760";
inline constexpr char16_t kOverlayForm[] = u"Vek760p.ovl";

// Three rows (1 group 1, 2 group 2, 3 their sum) by the columns 4 to 9 (the six
// kinds) and 10 (the row total), all zero when made.
class CountTable {
public:
    static constexpr int kFirstKind = 4;
    static constexpr int kLastKind = 9;
    static constexpr int kTotal = 10;

    vek::Amount& at(int row, int column) { return cells_[row - 1][column - kFirstKind]; }
    vek::Amount at(int row, int column) const { return cells_[row - 1][column - kFirstKind]; }
    // Adds every cell into the same cell of total.
    void addTo(CountTable& total) const;

private:
    std::array<std::array<vek::Amount, 7>, 3> cells_{};
};

// The count table of the current SKKAISU record: rows 1 and 2 from its fields,
// each row's total in column 10, row 3 the sum of rows 1 and 2.
CountTable monthCounts(const vek::clsTbAccess& kaisu);

// A count as printed: right-aligned in 10 characters, grouped by thousands, a
// minus sign before a negative count, 0 as "0"; a wider count comes back whole
// (the report condenses it into its column).
QString prfKaisuEdit(vek::Amount value);

// The year-month of month index i (0 = April .. 11 = March) of the fiscal year.
int summaryMonth(int fiscalYear, int index);

// The print run: OVL.TMP in the program folder (ST 2 0, header, twelve months of
// three rows, the year totals, ED). A month without its SKKAISU record leaves
// its three rows empty. The era rows must be loaded (name kind 4). Written (one
// page) or the writer's failure.
vek::ReportRun prsCountPrint(vek::clsTbAccess& kaisu, int fiscalYear);

} // namespace vek760
