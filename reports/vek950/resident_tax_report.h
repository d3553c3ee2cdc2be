#pragma once

// The resident tax summary as print commands in OVL.TMP of vek::ovlFolder():
// one page set per month of the period and chosen school group (elementary,
// junior high, all schools), or with the period-total flag one page set per
// chosen group for the whole period. A page set is a header (months, title,
// school group, date made, office column headings), one row per municipality
// with count and amount per chosen office and for all offices, and the total
// row; a page holds 24 rows and a further page repeats the header.
//
// The caller hands the written file to the print component with
// kSummaryProgramText, its caption and kSummaryOverlayForm.

#include "resident_tax_totals.h"

#include "db_access.h"
#include "report_run.h"

#include <QDate>
#include <QString>

#include <array>

namespace vek950 {

inline constexpr char16_t kSummaryProgramText[] = u"Vek.Dat";
inline constexpr char16_t kSummaryOverlayForm[] = u"VEK950p.OVL";

// "全　体", "小学校", "中学校".
QString schoolGroupName(int group);

struct SummaryInput {
    const ResidentTaxTables& tables;
    const TotalSelection& selection;
    std::array<QString, kOfficeIndexes> officeCaptions; // 1 to 8, three characters each
    QDate today;
    vek::clsTbAccess& cities; // 市町村, open on all rows
};

// The number texts of the summary: right-aligned in width, minus sign shown,
// zero as blanks; grouping by thousands, leading zeros suppressed or kept. A
// value wider than width comes back whole (the summary condenses it into its
// column).
QString prfAmtText(vek::Amount value, int width, bool grouping, bool suppression);

// The prefecture's name followed by the municipality's, found with the code's
// first two and last three digits as bound values; "" when the municipality is
// missing.
QString prfCityName(vek::clsTbAccess& cities, vek::Amount code);

// Writes the summary (the era rows must be loaded, name kind 4): Written with
// its pages, or the writer's failure.
vek::ReportRun writeSummary(const SummaryInput& input);

} // namespace vek950
