/*
 * Prints the yearly special-duty count summary. For each of the twelve fiscal months it finds the
 * SKKAISU record by SYORID, reads it into a CountTable, adds that into the year's table and prints
 * its three rows; the year's rows follow last. One PrintPosition carries the line cursor through
 * the header and every row, so a month without a record still moves it down three lines and the
 * later months stay on their own form lines.
 */
#include "count_summary.h"

#include "db_access.h"
#include "era_date.h"
#include "num_edit.h"
#include "print_layout.h"

namespace vek760 {

using vek::Amount;

namespace {

// Indexed by kind minus kFirstKind, so kind 4 is N4KAIS and kind 9 N9KAIS.
const char* const kKindFields[] = {"N4KAIS", "N5KAIS", "N6KAIS", "N7KAIS", "N8KAIS", "N9KAIS"};

void text(const vek::PrintPosition& at, Amount x, const QString& s, std::int16_t width = vek::kNormalSize)
{
    vek::writeReportText(x, at.y, s, width);
}

// A count right-aligned in its column of 10 at x; a wider one is condensed into it.
void count(const vek::PrintPosition& at, std::int16_t x, Amount value)
{
    vek::writeFittedText(vek::fitRight(Amount::fromInt(x), prfKaisuEdit(value), 10), at.y);
}

void prsCountHead(vek::PrintPosition& at, int fiscalYear)
{
    // The header's era year is that of December 31 of the fiscal year: 2026 gives 20261231.
    const Amount date = Amount::fromInt(static_cast<std::int64_t>(fiscalYear) * 10000 + 1231);
    vek::prfEraDateOnLoadedRows(date);
    text(at, Amount::fromInt(at.prfNextColumn(10, 2)),
         vek::prfEraFormat(QStringLiteral("JY"), QStringLiteral("DSP"), QStringLiteral("B")));
    text(at, Amount::fromInt(at.prfNextColumn(20, 10)), QStringLiteral("日額特殊勤務手当回数集計表"), vek::kTitleSize);
    at.prsNewLine(5);
}

// The three rows of a table: an empty label column, the six kinds, the total.
void prsRows(vek::PrintPosition& at, const CountTable& t)
{
    for (int row = 1; row <= 3; ++row) {
        // The label column is passed over without printing.
        at.prfNextColumn(9, 1);
        for (int k = CountTable::kFirstKind; k <= CountTable::kLastKind; ++k) {
            count(at, at.prfNextColumn(10, 2), t.at(row, k));
        }
        count(at, at.prfNextColumn(10, 3), t.at(row, CountTable::kTotal));
        at.prsNewLine(1);
    }
}

} // namespace

void CountTable::addTo(CountTable& total) const
{
    for (int row = 1; row <= 3; ++row) {
        // The loop runs through kTotal, so the row totals are added along with the six kinds.
        for (int k = kFirstKind; k <= kTotal; ++k) {
            total.at(row, k) += at(row, k);
        }
    }
}

CountTable monthCounts(const vek::clsTbAccess& kaisu)
{
    CountTable t;
    for (int row = 1; row <= 2; ++row) {
        const QString group = row == 1 ? QStringLiteral("_01") : QStringLiteral("_02");
        // Kind 4 of row 1 reads N4KAIS_01, kind 9 of row 2 reads N9KAIS_02.
        for (int k = CountTable::kFirstKind; k <= CountTable::kLastKind; ++k) {
            // A field without a value (null) reads as 0.
            t.at(row, k) = kaisu.TBRec(QString::fromLatin1(kKindFields[k - CountTable::kFirstKind]) + group).toAmount();
            t.at(row, CountTable::kTotal) += t.at(row, k);
        }
    }
    for (int k = CountTable::kFirstKind; k <= CountTable::kTotal; ++k) {
        // Row 3 sums rows 1 and 2 column by column, row total included.
        t.at(3, k) = t.at(1, k) + t.at(2, k);
    }
    return t;
}

QString prfKaisuEdit(Amount value)
{
    return vek::prfNumEditWhole(value, 10, 0, -1, -1, -1, -1);
}

int summaryMonth(int fiscalYear, int index)
{
    // Index 0 gives (0 + 3) % 12 + 1 = 4, April of fiscalYear; index 9 gives 1, January of the
    // next calendar year, so for 2026 it returns 202701.
    const int month = (index + 3) % 12 + 1;
    return (month >= 4 ? fiscalYear : fiscalYear + 1) * 100 + month;
}

vek::ReportRun prsCountPrint(vek::clsTbAccess& kaisu, int fiscalYear)
{
    vek::prsPrtST(2, 0);

    CountTable year;
    vek::PrintPosition at;
    at.start(10, 5);
    prsCountHead(at, fiscalYear);

    for (int i = 0; i < 12; ++i) {
        const int ym = summaryMonth(fiscalYear, i);
        // A result of 0 means the month's record was found; monthCounts then reads its fields.
        if (kaisu.DAO_RecFind(1, QStringLiteral("SYORID = ?"), {vek::DbValue::integer(ym)}) == 0) {
            const CountTable month = monthCounts(kaisu);
            month.addTo(year);
            prsRows(at, month);
        } else {
            // Three empty lines keep the following months on their own rows of the form.
            at.prsNewLine(3);
        }
    }
    prsRows(at, year);
    return vek::finishReport(1);
}

} // namespace vek760
