/*
 * Prints the staff master list into the report file. prsListPrint finds the start staff code and
 * walks the staff table from there in its open order. It hands each record to a StaffList, which
 * writes one block per member until the end code has been printed. A block is the member's first
 * row, a row for each filled appointment slot 2 to 8, and a rule half a line below it. StaffList
 * keeps one print position, at_, shared by the page check, the header and the rows, so these three
 * run in that order for each record.
 */
#include "staff_master_report.h"

#include "staff_choices.h"

#include "dao_status.h"
#include "db_access.h"
#include "department_name.h"
#include "era_date.h"
#include "num_edit.h"
#include "print_layout.h"
#include "record_walk.h"
#include "staff_code.h"

namespace vek915 {

using vek::Amount;
using vek::DbValue;

namespace {

constexpr std::int16_t kLeftMargin = 15;
constexpr std::int16_t kTopLine = 2;
constexpr std::int16_t kLinesPerPage = 26;
// Slots are numbered 1 to 8 in the field names (HATJIU_01 to HATJIU_08); slot 1 prints on the
// member's first row, slots 2 to 8 on rows of their own.
constexpr int kSlots = 8;

// Zero-pads to at least two digits, e.g. 7 gives "07" and 60 stays "60"; it builds slot field
// suffixes and printed numbers.
QString nn(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// One run of the report over the open tables.
class StaffList {
public:
    // Keeps references to both tables and the input, so they must outlive the object; start must
    // run before the first print so the position has its margin, top line and page length.
    StaffList(vek::clsTbAccess& staff, vek::clsTbAccess& departments, const ListInput& input)
        : staff_(staff), departments_(departments), in_(input)
    {}

    // The block of the current staff record, with its page break and header.
    int print()
    {
        // Order matters: the header prints only while the page has no rows counted, so it must
        // follow any page break the check makes.
        prsPageCheck();
        prsHeadPrint();
        return prsRulePrint();
    }

    void start() { at_.start(kLeftMargin, kTopLine, kLinesPerPage); }
    // The pages begun (each header counts its page up).
    int pages() const { return at_.pageNumber - 1; }

private:
    DbValue field(const QString& name) const { return staff_.TBRec(name); }
    // E.g. ("HAFYMD", 3) reads the field HAFYMD_03 of the current staff record.
    DbValue slotField(const char* name, int n) const { return field(QString::fromLatin1(name) + u'_' + nn(n)); }

    // Each call takes the next cell on the current line, width plus gap after the previous one:
    // the code sits at 15 + 1 = 16, the name at 16 + 7 + 1 = 24 and the kana at 24 + 16 + 1 = 41.
    void text(std::int16_t width, std::int16_t gap, const QString& s, std::int16_t size = vek::kNormalSize)
    {
        vek::writeReportText(Amount::fromInt(at_.prfNextColumn(width, gap)), at_.y, s, size);
    }

    // A text in its cell of width columns: left-aligned, or right-aligned for an
    // amount; a wider one is condensed into the cell, never cut.
    void fittedLeft(std::int16_t width, std::int16_t gap, const QString& s)
    {
        vek::writeFittedText(vek::fitLeft(Amount::fromInt(at_.prfNextColumn(width, gap)), s, width), at_.y);
    }
    void fittedRight(std::int16_t width, std::int16_t gap, const QString& s)
    {
        vek::writeFittedText(vek::fitRight(Amount::fromInt(at_.prfNextColumn(width, gap)), s, width), at_.y);
    }

    void prsPageCheck()
    {
        // lines becomes the number of the highest slot from 2 to 8 with a nonzero reason, or 1
        // when there is none. For example, slot 3 filled and slot 2 empty gives 3. The whole block
        // is judged against the page before any of it is written.
        std::int16_t lines = 1;
        for (int n = 2; n <= kSlots; ++n) {
            if (slotField("HATJIU", n).toAmount() != Amount()) {
                lines = static_cast<std::int16_t>(n);
            }
        }
        if (at_.needsNewPage(lines)) {
            // Ends the page in the file before the position restarts on a new one.
            vek::prsPrtPE();
            at_.newPage();
        }
    }

    void prsHeadPrint()
    {
        // Only at the top of a page with no rows yet; otherwise the block follows the previous
        // one.
        if (at_.lineCount != 0) {
            return;
        }
        at_.prsNewLine(1);
        text(20, 60, QStringLiteral("臨時職員マスターリスト"), vek::kTitleSize);
        // prfEraFormat takes no date, so it formats the one loaded here; the two calls must stay
        // in this order.
        vek::prfEraDateOnLoadedRows(in_.today);
        text(9, 80, vek::prfEraFormat(QStringLiteral("JYMD"), QStringLiteral("DSP"), QStringLiteral("B")));
        // Prints this page's number before prsPageCountUp advances it.
        text(5, 10, QString::number(at_.pageNumber) + QStringLiteral("頁"));

        at_.prsNewLine(1);
        at_.prsNewLine(1);
        text(3, 43, QStringLiteral("職"));
        text(2, 56, QStringLiteral("財"));
        text(4, 2, QStringLiteral("標準"));
        text(25, 3, QStringLiteral("<----- 社 会 保 険 ----->"));
        text(25, 2, QStringLiteral("<----- 雇 用 保 険 ----->"));
        text(2, 2, QStringLiteral("介"));
        text(2, 2, QStringLiteral("調"));

        at_.prsNewLine(1);
        text(7, 1, QStringLiteral("職員CD"));
        text(16, 1, QStringLiteral("氏名"));
        text(16, 1, QStringLiteral("カナ"));
        text(2, 1, QStringLiteral("種"));
        text(5, 1, QStringLiteral("級号"));
        text(18, 1, QStringLiteral("所　属"));
        text(8, 2, QStringLiteral("発令事由"));
        text(19, 2, QStringLiteral("発   令   期   間"));
        text(2, 1, QStringLiteral("務"));
        text(5, 2, QStringLiteral("報酬"));
        text(2, 2, QStringLiteral("取"));
        text(2, 1, QStringLiteral("喪"));
        text(17, 3, QStringLiteral("加   入   期   間"));
        text(2, 2, QStringLiteral("取"));
        text(2, 1, QStringLiteral("喪"));
        text(17, 3, QStringLiteral("加   入   期   間"));
        text(2, 2, QStringLiteral("護"));
        text(2, 2, QStringLiteral("整"));
        text(6, 3, QStringLiteral("住民税"));

        at_.prsPageCountUp();
    }

    int prsRulePrint()
    {
        // A failing department lookup ends the block at once with its status, before any slot row,
        // and prsListPrint then stops the whole run.
        if (const int status = prsStaffPrint(); status != 0) {
            return status;
        }
        for (int n = 2; n <= kSlots; ++n) {
            if (const int status = prsHatureiPrint(n); status != 0) {
                return status;
            }
        }
        at_.prsNewLine(0);
        const Amount zero;
        vek::prsPrtHL(Amount::fromInt(at_.leftMargin), at_.y + Amount::fromRaw(Amount::kScale / 2),
                      Amount::fromInt(185), zero, zero, zero, zero, zero, zero);
        return 0;
    }

    int prsStaffPrint()
    {
        at_.prsNewLine(2);
        QString department;
        // The department is looked up before any text is written, so a failed lookup leaves no
        // half-printed row.
        if (const int status = prfSyozkName(slotField("HATSYO", 1).toText(), department); status != 0) {
            return status;
        }
        // Only items 0 to 11 of the month list name a resident tax field; any other index, such as
        // -1 for no choice or 12, prints 0.
        const DbValue tax = in_.deductionIndex >= 0 && in_.deductionIndex <= 11
            ? field(residentTaxField(in_.deductionIndex))
            : DbValue::integer(0);
        text(7, 1, vek::staffCodeText(field(QStringLiteral("SYOKCD")).toInt()));
        fittedLeft(16, 1, field(QStringLiteral("SIMKNJ")).toText());
        fittedLeft(16, 1, field(QStringLiteral("SIMKNA")).toText());
        text(2, 1, nn(static_cast<int>(field(QStringLiteral("SYOSYU")).toInt())));
        text(
            4, 1,
            gradeText(field(QStringLiteral("KGOKYU")).toText(), field(QStringLiteral("KGOGHO")).toAmount(), in_.kanri));
        text(5, 2, slotField("HATSYO", 1).toText());
        text(12, 1, department);
        text(1, 2, slotField("HATJIU", 1).toText());
        text(6, 1, prfHatjiuName(slotField("HATJIU", 1).toAmount()));
        text(9, 2, prfDateText(slotField("HAFYMD", 1).toAmount()));
        text(9, 1, prfDateText(slotField("HAEYMD", 1).toAmount()));
        text(1, 2, field(QStringLiteral("ZAIMU")).toText());
        text(5, 2, standardPayText(field(QStringLiteral("HYOJUN")).toAmount()));
        text(1, 3, field(QStringLiteral("SSYUCD")).toText());
        text(1, 2, field(QStringLiteral("SSOSCD")).toText());
        text(9, 2, prfDateText(field(QStringLiteral("SKFYMD")).toAmount()));
        text(9, 1, prfDateText(field(QStringLiteral("SKEYMD")).toAmount()));
        text(1, 2, field(QStringLiteral("KSYUCD")).toText());
        text(1, 2, field(QStringLiteral("KSOSCD")).toText());
        text(9, 2, prfDateText(field(QStringLiteral("KNFYMD")).toAmount()));
        text(9, 1, prfDateText(field(QStringLiteral("KNEYMD")).toAmount()));
        text(1, 2, field(QStringLiteral("KAIKBN")).toText());
        // Printed as a flag: any nonzero CHOKBN shows "1", zero a blank.
        text(1, 3, field(QStringLiteral("CHOKBN")).toAmount() != Amount() ? QStringLiteral("1") : QStringLiteral(" "));
        fittedRight(7, 2, residentTaxText(tax.toAmount()));
        at_.prsLineCountUp();
        return 0;
    }

    int prsHatureiPrint(int n)
    {
        const DbValue reason = slotField("HATJIU", n);
        // An empty slot prints nothing and takes no line, so a filled slot 3 follows slot 1
        // directly.
        if (reason.toAmount() == Amount()) {
            return 0;
        }
        at_.prsNewLine(2);
        const QString code = slotField("HATSYO", n).toText();
        QString department;
        if (const int status = prfSyozkName(code, department); status != 0) {
            return status;
        }
        // A gap of 52 from the margin puts the code at column 67, the same column as slot 1's
        // department code on the first row (58 + 2 + 1 = 61, then 61 + 4 + 2 = 67).
        text(5, 52, code);
        text(12, 1, department);
        text(1, 2, reason.toText());
        text(6, 1, prfHatjiuName(reason.toAmount()));
        text(9, 2, prfDateText(slotField("HAFYMD", n).toAmount()));
        text(9, 1, prfDateText(slotField("HAEYMD", n).toAmount()));
        at_.prsLineCountUp();
        return 0;
    }

    QString prfHatjiuName(Amount reason) const
    {
        // A reason outside 1 to 8 gets no name, so reasonAbbrev entry 0 is never read; a
        // fractional reason is truncated, e.g. 2.5 reads entry 2.
        if (reason < Amount::fromInt(1) || reason > Amount::fromInt(8)) {
            return {};
        }
        return in_.reasonAbbrev[static_cast<std::size_t>(reason.truncInt())];
    }

    // The first 6 characters of the department's name; "" when it is not in the table.
    int prfSyozkName(const QString& code, QString& name)
    {
        const vek::DepartmentName found = vek::findDepartmentName(departments_, code);
        name = found.name.left(6);
        return found.status;
    }

    // The open staff table, positioned on the record being printed; every field read follows its
    // cursor.
    vek::clsTbAccess& staff_;
    vek::clsTbAccess& departments_;
    const ListInput& in_;
    // The print position shared by the page check, header and rows: the current line, the rows
    // counted on the page and the page number.
    vek::PrintPosition at_;
};

} // namespace

KanriRead prsReadKanri(const vek::clsDbAccess& db)
{
    KanriRead result;
    vek::clsTbAccess kanri;
    kanri.setTBDatabase(db.DBDatabase());
    kanri.setTBNameString(QStringLiteral("SKKanri"));
    // KANRI is bound as a parameter; count is the number of matching rows, or a negative status
    // when the open fails.
    const std::int64_t count =
        kanri.DAO_TableOpen(QStringLiteral("key = ?"), QString(), {DbValue::text(QStringLiteral("KANRI"))});
    // A failed open returns its status, with found false and no close.
    if (count < 0) {
        result.status = static_cast<int>(count);
        return result;
    }
    // No management row: the table is closed, found stays false and status stays 0, whatever the
    // close returns.
    if (count == 0) {
        kanri.DAO_TableClose();
        return result;
    }
    result.found = true;
    result.record = vek::managementRecordOf(kanri);
    // Only a negative close status is kept; a positive close result counts as 0.
    result.status = std::min(0, kanri.DAO_TableClose());
    return result;
}

vek::ReportRun prsListPrint(vek::clsTbAccess& staff, vek::clsTbAccess& departments, const ListInput& input,
                            const QString& startCode, const QString& endCode)
{
    // The start is looked up as a number; the end goes through Amount too, then is compared as
    // text with each record's SYOKCD.
    const Amount start = Amount::parseOrZero(startCode);
    const QString endText = Amount::parseOrZero(endCode).toString();

    // Writes the print settings lines (ST, CR) before any page content.
    vek::prsPrtST(11, 1);
    vek::prsPrtCR(Amount::fromInt(15), Amount::fromInt(6));

    StaffList list(staff, departments, input);
    list.start();
    int printed = 0;
    int failed = 0;
    // Positions the staff table on the start member; a nonzero status skips the walk and stops the
    // run.
    int status = staff.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"), {DbValue::number(start)});
    bool endReached = false;
    if (status == 0) {
        // endReached is set before printing, so the end member's own block is still printed and
        // then ends the walk.
        status = vek::forEachRecordFromCurrent(staff, [&] {
            endReached = staff.TBRec(QStringLiteral("SYOKCD")).toText() == endText;
            if (const int listed = list.print(); listed != 0) {
                failed = listed;
                return vek::WalkStep::Stop;
            }
            ++printed;
            return endReached ? vek::WalkStep::Stop : vek::WalkStep::Next;
        });
        // The list runs to the end member: the end of the table before it is a failure.
        if (status == 0 && failed == 0 && !endReached) {
            status = vek::dao::Eof;
        }
    }
    // A table or walk status is reported before a block's failure; either ends the run through
    // stopReport instead of finishReport.
    if (status != 0) {
        return vek::stopReport(status);
    }
    if (failed != 0) {
        return vek::stopReport(failed);
    }
    // pages() counts the headers printed; printed counts the blocks written.
    return vek::finishReport(list.pages(), printed);
}

QString prfDateText(Amount date)
{
    return vek::reportDateText(date, QStringLiteral("KYMD"));
}

QString gradeText(const QString& grade, Amount step, const vek::ManagementRecord& kanri)
{
    if (grade == u"N" && step >= Amount::fromInt(1) && step <= Amount::fromInt(4) && step.isWhole()) {
        using K = vek::KanriField;
        // Relies on Nitan01 to Nitan04 being consecutive in KanriField: step 2 picks Nitan02, so a
        // price of 8500 prints as " 8500".
        const K price = static_cast<K>(static_cast<int>(K::Nitan01) + static_cast<int>(step.truncInt()) - 1);
        return vek::alignRight(kanri[price].toString(), 5);
    }
    // Any other grade, or a step outside 1 to 4 or not whole, e.g. "N" with 5 gives " N-05" and
    // "2" with 60 gives " 2-60".
    return u' ' + grade + u'-' + nn(static_cast<int>(step.truncInt()));
}

QString standardPayText(Amount pay)
{
    if (pay == Amount()) {
        return {};
    }
    // E.g. 98 gives " 98千"; 1250 is wider than 3 and comes back as "1250千".
    return vek::alignRight(pay.toString(), 3) + QStringLiteral("千");
}

QString residentTaxText(Amount tax)
{
    // E.g. 12345 gives " 12,345" and 0 gives six blanks then "0".
    return vek::alignRight(vek::formatByMask(tax, QStringLiteral("###,##0")), 7);
}

} // namespace vek915
