/*
 * Writes the roster as print commands. writeRoster builds a RosterWriter, which resolves the
 * SKSYOKU field positions for the chosen insurance once. run then positions SKSYOKU on the start
 * code, reads the department names from SKSYOZK and walks forward in code order until a code
 * passes the end code. Each unprocessed member runs pageCheck, head and line in that order, so a
 * full page is closed before the new page's heading is written. totalLine adds the last page's
 * lines to the running total and prints it at the foot.
 */
#include "roster_report.h"

#include "dao_status.h"
#include "department_name.h"
#include "num_edit.h"
#include "print_layout.h"
#include "record_walk.h"
#include "staff_code.h"

#include <QHash>

#include <algorithm>

namespace vek515 {

using vek::Amount;
using vek::DbValue;

namespace {

constexpr int kLeftMargin = 20;
constexpr int kTopLine = 2;

class RosterWriter {
public:
    // t_, names_ and r_ are references, so the tables, names and request must outlive the writer;
    // writeRoster keeps them alive for its single run call.
    RosterWriter(RosterTables& tables, const RosterNames& names, const RosterRequest& request)
        : t_(tables),
          names_(names),
          r_(request),
          title_(rosterTitle(request.monthText, request.insurance, request.kind))
    {
        // The fields' positions, resolved once for the whole walk.
        const bool social = request.insurance == Insurance::Social;
        const auto index = [this](const char* name) { return t_.syoku.fieldIndex(QString::fromLatin1(name)); };
        // The values follow the declaration order of Fields. The last four switch between the
        // social S* and employment K* columns, so dates() reads the chosen insurance without
        // further checks.
        f_ = {index("SYOKCD"),
              index("SIMKNJ"),
              index("SIMKNA"),
              index("ZAIMU"),
              index("SYOZOK"),
              index("SYOSYU"),
              index("HYOJUN"),
              index(social ? "SSYUCD" : "KSYUCD"),
              index(social ? "SSOSCD" : "KSOSCD"),
              index(social ? "SKFYMD" : "KNFYMD"),
              index(social ? "SKEYMD" : "KNEYMD")};
    }

    vek::ReportRun run();

private:
    void text(int x, const QString& text, std::int16_t width = vek::kNormalSize)
    {
        vek::writeReportText(Amount::fromInt(x), pos_.y, text, width);
    }
    // A text left-aligned in its cell of width columns at x; a wider one is
    // condensed into the cell.
    void fittedText(int x, int width, const QString& text)
    {
        vek::writeFittedText(vek::fitLeft(Amount::fromInt(x), text, width), pos_.y);
    }
    // Reads the current SKSYOKU record, so these calls give the member the walk is on.
    QString field(int index) const { return t_.syoku.TBRec(index).toText(); }
    std::int64_t number(int index) const { return t_.syoku.TBRec(index).toInt(); }
    InsuranceDates dates() const;

    void pageCheck();
    void head();
    // SZKKNJ's first 10 characters; the code itself when the department is missing.
    QString departmentText(const QString& code) const;
    // rosterDateText, each date converted once per run (many members share
    // the dates of a fiscal year).
    const QString& dateText(std::int64_t date);
    void line();
    void totalLine();

    // Positions of the staff fields a line reads (the insurance's own dates).
    struct Fields {
        int code, name, kana, office, department, job, standardPay;
        int entryState, exitState, from, to;
    };

    RosterTables& t_;
    Fields f_{};
    const RosterNames& names_;
    const RosterRequest& r_;
    const QString title_;
    vek::PrintPosition pos_;
    // Lines of the finished pages; the last page's lineCount is added only in totalLine.
    int total_ = 0;
    // Department code to name, filled once per run by readDepartmentNames.
    QHash<QString, QString> departments_;
    QHash<std::int64_t, QString> dates_;
};

InsuranceDates RosterWriter::dates() const
{
    InsuranceDates d;
    d.entryState = number(f_.entryState);
    d.exitState = number(f_.exitState);
    d.from = number(f_.from);
    d.to = number(f_.to);
    return d;
}

void RosterWriter::pageCheck()
{
    // Runs just before a line is written, so a full page is ended only when another member needs a
    // line. With 35 lines a page, the 36th member ends page 1 and goes first on page 2. The
    // finished page's lines are added to total_ before the position moves to the new page.
    if (pos_.lineCount >= pos_.linesPerPage) {
        vek::prsPrtPE();
        total_ += pos_.lineCount;
        pos_.newPage();
        pos_.prsPageCountUp();
    }
}

void RosterWriter::head()
{
    // Only the first member of a page writes the heading, since lineCount is 0 only there.
    if (pos_.lineCount != 0) {
        return;
    }
    pos_.prsNewLine(1);
    text(pos_.prfNextColumn(20, 24), title_, vek::kTitleSize);
    pos_.prsNewLine(2);
    text(pos_.prfNextColumn(15, 100),
         QStringLiteral("%1年%2月%3日  現在").arg(r_.today.year()).arg(r_.today.month()).arg(r_.today.day()));
    text(pos_.prfNextColumn(5, 10), QString::number(pos_.pageNumber) + QStringLiteral("頁"));
    pos_.prsNewLine(2);
    text(pos_.prfNextColumn(4, 123), kindWord(r_.kind));
}

QString RosterWriter::departmentText(const QString& code) const
{
    const auto found = departments_.constFind(code);
    // A code missing from SKSYOZK prints as the code itself; a found name is cut to 10 characters.
    return found == departments_.constEnd() ? code : found.value().left(10);
}

const QString& RosterWriter::dateText(std::int64_t date)
{
    // Many members share dates, so each date is converted once. The returned reference is used at
    // once by the caller, because a later insert may move stored values.
    auto found = dates_.find(date);
    if (found == dates_.end()) {
        found = dates_.insert(date, rosterDateText(date));
    }
    return found.value();
}

void RosterWriter::line()
{
    const InsuranceDates d = dates();
    const QString department = departmentText(field(f_.department));
    pos_.prsNewLine(1);
    text(pos_.prfNextColumn(7, 1), vek::staffCodeText(number(f_.code)));
    fittedText(pos_.prfNextColumn(16, 4), 16, field(f_.name));
    text(pos_.prfNextColumn(10, 5), field(f_.kana).left(10));
    text(pos_.prfNextColumn(6, 2), officeNameText(names_, number(f_.office)));
    text(pos_.prfNextColumn(20, 2), department);
    text(pos_.prfNextColumn(12, 2), jobNameText(names_, number(f_.job)));
    text(pos_.prfNextColumn(8, 1), dateText(d.from));
    text(pos_.prfNextColumn(0, 0), QStringLiteral("-"));
    text(pos_.prfNextColumn(8, 1), dateText(d.to));
    const int standardPayColumn = pos_.prfNextColumn(5, 5);
    const std::int64_t standardPay = number(f_.standardPay);
    // A standard pay of 0 leaves its column blank. Any other value is right-aligned in three
    // places and followed by 千, so 280 prints as 280千.
    if (standardPay != 0) {
        text(standardPayColumn, vek::alignRight(QString::number(standardPay), 3) + QStringLiteral("千"));
    }
    // The last column shows the kind's own date: for a social exit, the day after the period end.
    text(pos_.prfNextColumn(8, 5), dateText(kindDateOf(r_.insurance, r_.kind, d)));
    pos_.prsLineCountUp();
}

void RosterWriter::totalLine()
{
    total_ += pos_.lineCount;
    // The total goes at a fixed place below the line area, linesPerPage + topLine and then 6 lines
    // down, not right under the last member.
    pos_.y = Amount::fromInt(pos_.linesPerPage + pos_.topLine);
    pos_.prsNewLine(6);
    const int x = pos_.prfNextColumn(8, 123);
    const QString t = totalText(total_);
    // totalText is at least three characters and must end on a fixed column. Moving x left by size
    // - 3 does this: a text one character longer starts one column further left.
    text(x - (static_cast<int>(t.size()) - 3), t);
}

vek::ReportRun RosterWriter::run()
{
    vek::prsPrtST(2, 1);
    vek::prsPrtCR(Amount::fromInt(15), Amount::fromInt(6));
    pos_.start(kLeftMargin, kTopLine, kRosterLinesPerPage);
    total_ = 0;

    // Any status but Ok from the start-code search stops the report before any member is read.
    int status = t_.syoku.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"), {DbValue::integer(r_.startCode)});
    if (status != vek::dao::Ok) {
        return vek::stopReport(status);
    }
    // The department names once per run, from the department table the window holds.
    departments_.clear();
    if (status = vek::readDepartmentNames(t_.syozk, departments_); status != vek::dao::Ok) {
        return vek::stopReport(status);
    }
    status = vek::forEachRecordFromCurrent(t_.syoku, [&] {
        // Codes arrive in SYOKCD order, so the first code past endCode ends the walk; the start
        // and end codes are both included.
        if (number(f_.code) > r_.endCode) {
            return vek::WalkStep::Stop;
        }
        if (isUnprocessed(r_.insurance, r_.kind, dates(), r_.month)) {
            pageCheck();
            head();
            line();
        }
        return vek::WalkStep::Next;
    });
    if (status != vek::dao::Ok) {
        return vek::stopReport(status);
    }
    // The total is written even when no member is listed, which leaves a finished file with a
    // total of 0.
    totalLine();

    vek::ReportRun result = vek::finishReport(pos_.pageNumber, total_);
    // A finished file with no members becomes NoData, so the caller can skip printing it.
    if (result.written() && total_ == 0) {
        result.outcome = vek::ReportRun::Outcome::NoData; // finished, but nothing to print
    }
    return result;
}

} // namespace

QString rosterDateText(std::int64_t date)
{
    return vek::reportDateText(Amount::fromInt(date), QStringLiteral("YMD"));
}

QString officeNameText(const RosterNames& names, std::int64_t office)
{
    // Codes outside 1 to 9 print as the number itself, so a 0 or an unknown office still shows on
    // the line.
    if (office < 1 || office > 9) {
        return QString::number(office);
    }
    return names.officeShortNames[static_cast<std::size_t>(office)];
}

QString jobNameText(const RosterNames& names, std::int64_t jobType)
{
    // Likewise, job types outside 1 to 10 print as the number.
    if (jobType < 1 || jobType > 10) {
        return QString::number(jobType);
    }
    return names.jobShortNames[static_cast<std::size_t>(jobType)];
}

QString totalText(int total)
{
    // The width is the digit count but at least three: a total of 7 uses width 3, and 12345 uses
    // width 5.
    const std::int16_t width = static_cast<std::int16_t>(std::max<qsizetype>(3, QString::number(total).size()));
    return vek::prfNumEdit(Amount::fromInt(total), width, 0, 0, 0, -1, -1);
}

vek::ReportRun writeRoster(RosterTables& tables, const RosterNames& names, const RosterRequest& request)
{
    return RosterWriter(tables, names, request).run();
}

} // namespace vek515
