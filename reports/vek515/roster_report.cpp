#include "roster_report.h"

#include "dao_status.h"
#include "department_name.h"
#include "num_edit.h"
#include "print_layout.h"
#include "record_walk.h"
#include "staff_code.h"

#include <algorithm>

namespace vek515 {

using vek::Amount;
using vek::DbValue;

namespace {

constexpr int kLeftMargin = 20;
constexpr int kTopLine = 2;

class RosterWriter {
public:
    RosterWriter(RosterTables& tables, const RosterNames& names, const RosterRequest& request)
        : t_(tables), names_(names), r_(request), title_(rosterTitle(request.monthText, request.insurance, request.kind))
    {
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
    QString field(const char* name) const { return t_.syoku.TBRec(QString::fromLatin1(name)).toText(); }
    std::int64_t number(const char* name) const { return t_.syoku.TBRec(QString::fromLatin1(name)).toInt(); }
    InsuranceDates dates() const;

    void pageCheck();
    void head();
    bool line(); // false when the department lookup failed (status_)
    void totalLine();

    RosterTables& t_;
    const RosterNames& names_;
    const RosterRequest& r_;
    const QString title_;
    vek::PrintPosition pos_;
    int total_ = 0;
    int status_ = 0;
};

InsuranceDates RosterWriter::dates() const
{
    const bool social = r_.insurance == Insurance::Social;
    InsuranceDates d;
    d.entryState = number(social ? "SSYUCD" : "KSYUCD");
    d.exitState = number(social ? "SSOSCD" : "KSOSCD");
    d.from = number(social ? "SKFYMD" : "KNFYMD");
    d.to = number(social ? "SKEYMD" : "KNEYMD");
    return d;
}

void RosterWriter::pageCheck()
{
    if (pos_.lineCount >= pos_.linesPerPage) {
        vek::prsPrtPE();
        total_ += pos_.lineCount;
        pos_.newPage();
        pos_.prsPageCountUp();
    }
}

void RosterWriter::head()
{
    if (pos_.lineCount != 0) {
        return;
    }
    pos_.prsNewLine(1);
    text(pos_.prfNextColumn(20, 24), title_, vek::kTitleSize);
    pos_.prsNewLine(2);
    text(pos_.prfNextColumn(15, 100), QStringLiteral("%1年%2月%3日  現在")
                                          .arg(r_.today.year())
                                          .arg(r_.today.month())
                                          .arg(r_.today.day()));
    text(pos_.prfNextColumn(5, 10), QString::number(pos_.pageNumber) + QStringLiteral("頁"));
    pos_.prsNewLine(2);
    text(pos_.prfNextColumn(4, 123), kindWord(r_.kind));
}

bool RosterWriter::line()
{
    const InsuranceDates d = dates();
    const QString department = departmentNameText(t_.syozk, field("SYOZOK"), &status_);
    if (status_ < 0) {
        return false;
    }
    pos_.prsNewLine(1);
    text(pos_.prfNextColumn(7, 1), vek::staffCodeText(number("SYOKCD")));
    fittedText(pos_.prfNextColumn(16, 4), 16, field("SIMKNJ"));
    text(pos_.prfNextColumn(10, 5), field("SIMKNA").left(10));
    text(pos_.prfNextColumn(6, 2), officeNameText(names_, number("ZAIMU")));
    text(pos_.prfNextColumn(20, 2), department);
    text(pos_.prfNextColumn(12, 2), jobNameText(names_, number("SYOSYU")));
    text(pos_.prfNextColumn(8, 1), rosterDateText(d.from));
    text(pos_.prfNextColumn(0, 0), QStringLiteral("-"));
    text(pos_.prfNextColumn(8, 1), rosterDateText(d.to));
    const int standardPayColumn = pos_.prfNextColumn(5, 5);
    const std::int64_t standardPay = number("HYOJUN");
    if (standardPay != 0) {
        text(standardPayColumn, vek::alignRight(QString::number(standardPay), 3) + QStringLiteral("千"));
    }
    text(pos_.prfNextColumn(8, 5), rosterDateText(kindDateOf(r_.insurance, r_.kind, d)));
    pos_.prsLineCountUp();
    return true;
}

void RosterWriter::totalLine()
{
    total_ += pos_.lineCount;
    pos_.y = Amount::fromInt(pos_.linesPerPage + pos_.topLine);
    pos_.prsNewLine(6);
    const int x = pos_.prfNextColumn(8, 123);
    const QString t = totalText(total_);
    text(x - (static_cast<int>(t.size()) - 3), t);
}

vek::ReportRun RosterWriter::run()
{
    vek::prsPrtST(2, 1);
    vek::prsPrtCR(Amount::fromInt(15), Amount::fromInt(6));
    pos_.start(kLeftMargin, kTopLine, kRosterLinesPerPage);
    total_ = 0;

    int status = t_.syoku.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"), {DbValue::integer(r_.startCode)});
    if (status != vek::dao::Ok) {
        return vek::stopReport(status);
    }
    bool lineFailed = false;
    status = vek::forEachRecordFromCurrent(t_.syoku, [&] {
        if (number("SYOKCD") > r_.endCode) {
            return vek::WalkStep::Stop;
        }
        if (isUnprocessed(r_.insurance, r_.kind, dates(), r_.month)) {
            pageCheck();
            head();
            if (!line()) {
                lineFailed = true;
                return vek::WalkStep::Stop;
            }
        }
        return vek::WalkStep::Next;
    });
    if (lineFailed) {
        return vek::stopReport(status_);
    }
    if (status != vek::dao::Ok) {
        return vek::stopReport(status);
    }
    totalLine();

    vek::ReportRun result = vek::finishReport(pos_.pageNumber, total_);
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
    if (office < 1 || office > 9) {
        return QString::number(office);
    }
    return names.officeShortNames[static_cast<std::size_t>(office)];
}

QString jobNameText(const RosterNames& names, std::int64_t jobType)
{
    if (jobType < 1 || jobType > 10) {
        return QString::number(jobType);
    }
    return names.jobShortNames[static_cast<std::size_t>(jobType)];
}

QString departmentNameText(vek::clsTbAccess& syozk, const QString& code, int* status)
{
    const vek::DepartmentName found = vek::findDepartmentName(syozk, code);
    *status = found.status;
    if (found.status == 0 && !found.found) {
        return code;
    }
    return found.name.left(10);
}

QString totalText(int total)
{
    const std::int16_t width = static_cast<std::int16_t>(std::max<qsizetype>(3, QString::number(total).size()));
    return vek::prfNumEdit(Amount::fromInt(total), width, 0, 0, 0, -1, -1);
}

vek::ReportRun writeRoster(RosterTables& tables, const RosterNames& names, const RosterRequest& request)
{
    return RosterWriter(tables, names, request).run();
}

} // namespace vek515
