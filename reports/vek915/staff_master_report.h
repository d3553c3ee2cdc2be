#pragma once

// The staff master list: from a start to an end staff member, in the order the
// staff table is open in, one block per member (code, names, job type, grade,
// the appointment slots with department and reason, finance office, standard
// pay, social and employment insurance states and periods, care insurance,
// adjustment, resident tax of the chosen deduction month), each closed by a
// rule; a block never spans two pages (26 rows a page). JIS B4 landscape, no
// overlay form.

#include "amount.h"
#include "management_record.h"
#include "report_run.h"

#include <QString>

#include <array>

namespace vek {
class clsDbAccess;
class clsTbAccess;
} // namespace vek

namespace vek915 {

inline constexpr char16_t kProgramId[] = u"Vek915";

struct KanriRead {
    int status = 0;     // a failing status of the open, read or close; 0 otherwise
    bool found = false; // the management record exists
    vek::ManagementRecord record;
};

// Reads the management record through the open database.
KanriRead prsReadKanri(const vek::clsDbAccess& db);

// What one print run needs besides the two open tables.
struct ListInput {
    vek::ManagementRecord kanri;           // the day-rate unit prices NITAN_01 to NITAN_04
    int deductionIndex = -1;               // item of the deduction month list
    std::array<QString, 9> reasonAbbrev{}; // appointment reasons 1 to 8 (3 characters)
    vek::Amount today;                     // yyyymmdd, printed in the header
};

// The report driver: OVL.TMP in the program folder for the members from start
// to end (7-digit codes) in the staff table's current order; the run's entries
// are the members printed. A failing status (start not found -8, the end of the
// table reached before the end member -9, or another failure) stops the run,
// drops the unfinished file and comes back as a database failure. The era rows
// must be loaded (name kind 4).
vek::ReportRun prsListPrint(vek::clsTbAccess& staff, vek::clsTbAccess& departments, const ListInput& input,
                            const QString& startCode, const QString& endCode);

// Texts of a staff block.
// " 00.00.00" for 0, else the era letter, year, month and day ("R08.04.01").
QString prfDateText(vek::Amount date);
// Grade "N" with a step 1 to 4: that day-rate unit price of the management
// record right-aligned in 5; else a blank, the grade, "-" and the step in two
// digits (" 3-07").
QString gradeText(const QString& grade, vek::Amount step, const vek::ManagementRecord& kanri);
// Nothing for 0, else the pay right-aligned in 3 and "千".
QString standardPayText(vek::Amount pay);
// "###,##0" right-aligned in 7; a wider amount comes back whole (the list
// condenses it into its column).
QString residentTaxText(vek::Amount tax);

} // namespace vek915
