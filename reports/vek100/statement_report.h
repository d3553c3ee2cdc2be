#pragma once

// The payment breakdown statements: the payment records of the processing month
// for the pay kind, the staff group and the chosen blocks, walked by block,
// department and staff code and written as print commands to OVL.TMP.
//
// Every record is a line of two rows (job type and name, grade and step, the
// amount columns); each department ends with its total line, each block with its
// block total, and every block starts on a new page. A page holds 24 lines under
// a header with the processing month, the block and the page within the block
// and the tax column's heading (the year-end adjustment in December).
//
// The report only writes the file; the caller hands a written file to the print
// component with kStatementProgramId, its caption and overlayFormOf(group).

#include "statement_selection.h"

#include "db_access.h"
#include "message.h"
#include "report_run.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace vek100 {

struct StatementRequest {
    std::int16_t payKind = 1;
    StaffGroup group = StaffGroup::Monthly;
    QList<int> blocks; // chosen block numbers, in list order
};

// The texts a run needs from the name table, loaded once per run.
struct StatementTexts {
    std::array<QString, 10> jobNames; // name slots of job types 1 to 10
    QString monthText;                // processing month of the page header
};

// The open database and the tables the writer reads through the window: SKKANRI
// on the management record, SKSYOZK on all its rows (staff names are read from
// the database once per run).
struct StatementTables {
    vek::clsDbAccess& db;
    vek::clsTbAccess& kanri;
    vek::clsTbAccess& syozk;
};

inline constexpr char16_t kStatementProgramId[] = u"VEK100";

// "VEK100p.ovl" for monthly staff, "VEK101p.ovl" for day-rate staff.
QString overlayFormOf(StaffGroup group);

// The texts of a run: the job-type name slots and the processing month in the
// header's era form. A failure to read the name table is added to failures
// (each text once); the texts then stay blank.
StatementTexts loadStatementTexts(vek::Amount processingMonth, QList<vek::Message>* failures);

// Writes the statements into OVL.TMP of vek::ovlFolder(); the run's entries are
// the payment records walked. No record matches: NoData, nothing written.
// loadTexts runs once, only when there is something to print.
vek::ReportRun writeStatement(StatementTables& tables, const StatementRequest& request,
                              const std::function<StatementTexts()>& loadTexts);

} // namespace vek100
