#pragma once

// The unprocessed insurance roster: the staff of the chosen code range, in code
// order, whose entry or exit of the chosen insurance is still to be processed
// by the month, written as print commands to OVL.TMP of vek::ovlFolder().
//
// 35 members a page under a heading (title, today's date, page number, kind
// word); below the last page's members the total of all listed members.
// The caller hands a written file to the print component with kRosterProgramId,
// its caption and kRosterOverlayForm.

#include "roster_rules.h"

#include "db_access.h"
#include "report_run.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>

namespace vek515 {

inline constexpr char16_t kRosterProgramId[] = u"Vek510";
inline constexpr char16_t kRosterOverlayForm[] = u"Vek510p.Ovl";
inline constexpr int kRosterLinesPerPage = 35;

// The name tables built once at start (index = code; index 0 unused).
struct RosterNames {
    std::array<QString, 10> officeShortNames; // finance offices 1 to 9
    std::array<QString, 11> jobShortNames;    // job types 1 to 10
};

struct RosterRequest {
    Insurance insurance = Insurance::Social;
    RosterKind kind = RosterKind::Entry;
    std::int64_t month = 0;     // yyyymm
    std::int64_t startCode = 0; // staff codes of the range, both listed
    std::int64_t endCode = 0;
    QString monthText; // the month as the title gives it (era year and month, 分)
    QDate today;       // printed in the heading
};

// The open tables the window holds: SKSYOKU sorted by SYOKCD, SKSYOZK (walked
// once per run for the department names; the first record of a code counts).
struct RosterTables {
    vek::clsTbAccess& syoku;
    vek::clsTbAccess& syozk;
};

// The texts of one roster line's fields.
QString rosterDateText(std::int64_t date); // " 00.00.00" for 0, else the era date yy.mm.dd
QString officeNameText(const RosterNames& names, std::int64_t office);
QString jobNameText(const RosterNames& names, std::int64_t jobType);
// The total right-aligned in three places; a larger total in full, ending on
// the same place (so its first column moves left).
QString totalText(int total);

// Writes the roster; the run's entries are the members listed. No member
// listed: NoData (OVL.TMP is finished all the same, and not to be printed). The
// era rows must be loaded (name kind 4).
vek::ReportRun writeRoster(RosterTables& tables, const RosterNames& names, const RosterRequest& request);

} // namespace vek515
