/*
 * Walks the selected payment records in block, department and staff order and turns each one into
 * print commands for a two-row statement line, keeping running totals per column at record,
 * department and block level. writeStatement opens the table, loads the texts and names once, and
 * hands the open table to StatementWriter. Its writeLines prints a department total whenever the
 * department changes, and a department total followed by a block total whenever the block changes.
 * Each record's printLine first adds the record to the totals; every printLine prints the chosen
 * level and then clears that level, so a total restarts after it is printed.
 */
#include "statement_report.h"

#include "statement_columns.h"
#include "statement_era_text.h"

#include "dao_status.h"
#include "date_part.h"
#include "department_name.h"
#include "era_date.h"
#include "management_record.h"
#include "name_table.h"
#include "num_edit.h"
#include "print_layout.h"
#include "record_walk.h"
#include "staff_names.h"

#include <algorithm>

namespace vek100 {
namespace {

using vek::Amount;

// Lines per page; a lineNo_ above this makes the next line open a new page with its header.
constexpr int kLinesPerPage = 24;
constexpr int kLabelShift = 50; // every text is written 5 units left of its nominal x

// A coordinate given in tenths.
Amount tenths(int value)
{
    // tenths(35) yields 3.5 in Amount's raw units, the form every print call takes.
    return Amount::fromRaw(value * (Amount::kScale / 10));
}

// y in tenths of row 1 or 2 of a line: 2n + 6.5 and 2n + 7.5.
int rowY(int line, int row)
{
    return 20 * line + 55 + 10 * row;
}

// An amount as the statements print it: right-aligned, grouped, "-" before a
// negative value, 0 shown as "0"; a value wider than its column comes back whole.
QString amountText(Amount value, int width)
{
    return vek::prfNumEditWhole(value, static_cast<std::int16_t>(width), 0, -1, -1, -1, -1);
}

// The names a run prints, read once for the run: the staff names, and the
// department names (found one by one when they could not be read at once).
struct RunNames {
    // Keyed by the whole staff code; findStaff looks up the record's code here.
    QHash<std::int64_t, QString> staff;
    QHash<QString, QString> departments;
    // False when the department names could not be read at once; departmentName then asks the
    // department table for each code.
    bool departmentsRead = false;
};

class StatementWriter {
public:
    StatementWriter(StatementTables& tables, const StatementRequest& request, const StatementTexts& texts,
                    vek::clsTbAccess& sykei, Amount processingMonth, const RunNames& names)
        : tables_(tables),
          request_(request),
          texts_(texts),
          sykei_(sykei),
          names_(names),
          december_(vek::gnfDatePart(processingMonth, QStringLiteral("M")) == Amount::fromInt(12))
    {
        // The fields' positions, resolved once for the whole walk.
        const auto index = [&sykei](const char* name) {
            // A nullptr name gives -1; addRecord checks the column's names before reading, so a -1
            // position is never read.
            return name == nullptr ? -1 : sykei.fieldIndex(QString::fromLatin1(name));
        };
        block_ = index("SYRFLG");
        departmentField_ = index("SYOZOK");
        staff_ = index("SYOKCD");
        job_ = index("SYOSYU");
        grade_ = index("KGOKYU");
        step_ = index("KGOGHO");
        incomeTax_ = index("SYOTOK");
        yearEnd_ = index("NENFUS");
        // Entry i of the field arrays, of kLeadingColumns and of totals_.leading all belong to the
        // same column.
        for (std::size_t i = 0; i < kLeadingColumns.size(); ++i) {
            leadingFields_[i] = {index(kLeadingColumns[i].field), index(kLeadingColumns[i].addedField)};
        }
        for (std::size_t i = 0; i < kTrailingColumns.size(); ++i) {
            trailingFields_[i] = {index(kTrailingColumns[i].field), index(kTrailingColumns[i].addedField)};
        }
    }

    // Writes ST, CR and every line; a failed staff lookup or read gives its status.
    int writeLines()
    {
        vek::prsPrtST(11, 1);
        vek::prsPrtCR(Amount::fromInt(15), Amount::fromInt(6));
        pageNo_ = 0;
        // Past the last line, so the first printLine opens page 1 with its header.
        lineNo_ = kLinesPerPage + 1;
        blockPage_ = 1;
        totals_.clear(RecordLevel, BlockLevel);

        int failed = 0;
        bool first = true;
        // The first record only seeds the current block and department, so no total is printed
        // ahead of it.
        const int walked = vek::forEachRecord(sykei_, [&] {
            if (first) {
                blockNo_ = blockOfRecord();
                department_ = departmentOfRecord();
                first = false;
            }
            // The lookup runs before anything is printed for the record; a missing staff member
            // stops the walk and its status is returned, with the lines so far already written.
            if (const int status = findStaff(); status != 0) {
                failed = status;
                return vek::WalkStep::Stop;
            }
            // On a block change the department total must come before the block total. The
            // department is reset here so that the check below does not print a second, empty
            // department total.
            if (blockOfRecord() != blockNo_) {
                printLine(DepartmentLevel);
                printLine(BlockLevel);
                blockNo_ = blockOfRecord();
                department_ = departmentOfRecord();
            }
            if (departmentOfRecord() != department_) {
                printLine(DepartmentLevel);
                department_ = departmentOfRecord();
            }
            printLine(RecordLevel);
            return vek::WalkStep::Next;
        });
        // A lookup failure takes precedence over the walk's own status.
        if (failed != 0) {
            return failed;
        }
        if (walked != 0) {
            return walked;
        }
        // The walk ends without a change of block, so the last department and block totals are
        // printed here.
        printLine(DepartmentLevel);
        printLine(BlockLevel);
        return 0;
    }

    int pages() const { return pageNo_; }

private:
    Amount field(int index) const { return sykei_.TBRec(index).toAmount(); }
    std::int16_t blockOfRecord() const { return static_cast<std::int16_t>(sykei_.TBRec(block_).toInt()); }
    QString departmentOfRecord() const { return sykei_.TBRec(departmentField_).toText(); }

    // The staff member of the payment record; not found (-8) when the staff
    // master has no record of the code.
    int findStaff()
    {
        const Amount code = field(staff_);
        // A code with a fractional part counts as not found.
        const auto it = code.isWhole() ? names_.staff.constFind(code.truncInt()) : names_.staff.constEnd();
        if (it == names_.staff.constEnd()) {
            return vek::dao::NotFound;
        }
        staffName_ = it.value();
        return 0;
    }

    QString departmentName(const QString& code) const
    {
        if (names_.departmentsRead) {
            return names_.departments.value(code);
        }
        return vek::findDepartmentName(tables_.syozk, code).name;
    }

    // A text at a nominal x (tenths) and y (tenths).
    void text(int x, int y, int width, int height, const QString& value)
    {
        vek::writeReportText(tenths(x - kLabelShift), tenths(y), value, static_cast<std::int16_t>(width),
                             static_cast<std::int16_t>(height));
    }

    // An amount right-aligned in its column of width characters at a nominal x
    // (tenths); a wider one is condensed into the column.
    void amount(int x, int y, int width, Amount value)
    {
        vek::writeFittedText(vek::fitRight(tenths(x - kLabelShift), amountText(value, width), width), tenths(y));
    }

    void headPrint()
    {
        // Every page but the first is preceded by a PE command.
        if (pageNo_ != 0) {
            vek::prsPrtPE();
        }
        ++pageNo_;
        text(160, 35, 100, 100, texts_.monthText);
        // The block number and the page within the block, right-aligned in 2 and 3 characters
        // around " -"; blockPage_ rises with each header and restarts at 1 after a block total.
        text(1800, 45, 100, 100,
             vek::alignRight(QString::number(blockNo_), 2) + QStringLiteral(" -")
                 + vek::alignRight(QString::number(blockPage_), 3));
        ++blockPage_;
        // In December the tax column carries the year-end adjustment, so its heading takes three
        // rows; refund and shortage match rows 1 and 2 of printTaxColumn.
        if (december_) {
            text(1680, 55, 100, 100, QStringLiteral("年調税額"));
            text(1680, 65, 100, 100, QStringLiteral("(還付額)"));
            text(1680, 75, 100, 100, QStringLiteral("(不足額)"));
        } else {
            text(1680, 55, 100, 100, QStringLiteral(" 所得税 "));
        }
        lineNo_ = 1;
    }

    void printLine(int level)
    {
        // Checked before the line, so a block total's lineNo_ of 25 makes the next block start on
        // a new page.
        if (lineNo_ > kLinesPerPage) {
            headPrint();
        }
        const int row1 = rowY(lineNo_, 1);
        const int row2 = rowY(lineNo_, 2);
        printLabel(level, row1, row2);

        auto amountColumn = [&](const AmountColumn& c, const LevelAmounts& amounts) {
            const int y = c.row == 1 ? row1 : row2;
            // The taxable-amount column has width 0 and gets an empty text instead of an amount.
            if (c.width == 0) {
                text(c.x * 10, y, 100, 100, QString());
            } else {
                amount(c.x * 10, y, c.width, amounts[level]);
            }
        };
        // Leading columns, then the tax column, then the trailing ones, following the order of
        // their x positions.
        for (std::size_t i = 0; i < kLeadingColumns.size(); ++i) {
            amountColumn(kLeadingColumns[i], totals_.leading[i]);
        }
        printTaxColumn(level, row1, row2);
        for (std::size_t i = 0; i < kTrailingColumns.size(); ++i) {
            amountColumn(kTrailingColumns[i], totals_.trailing[i]);
        }

        if (level == RecordLevel) {
            lineNo_ += 1;
        } else if (level == DepartmentLevel) {
            lineNo_ += 2; // the line after a department total stays empty
        } else {
            lineNo_ = kLinesPerPage + 1; // the next block starts a new page
            blockPage_ = 1;
        }
        // Clearing only the printed level lets the higher levels keep summing; the department
        // total printed before each block total has already cleared level 1.
        totals_.clear(level, level);
    }

    void printLabel(int level, int row1, int row2)
    {
        if (level == RecordLevel) {
            // Adding first makes level 0 of every column hold this record's values when the
            // amounts below are printed.
            addRecord();
            text(72, row1, 75, 100, jobName(field(job_)));
            text(72, row2, 75, 100, staffName_.left(8));
            // Grade and step are printed only for monthly staff, the step as two digits after a
            // '-'.
            if (request_.group == StaffGroup::Monthly) {
                text(190, row2, 100, 100,
                     sykei_.TBRec(grade_).toText() + u'-' + vek::prfNumEdit(field(step_), 2, 0, 0, 0, 0, -1));
            }
        } else if (level == DepartmentLevel) {
            const QString name = departmentName(department_);
            // A name longer than eight characters is written with width 60 instead of 75.
            text(70, row1, name.size() <= 8 ? 75 : 60, 100, name);
        } else {
            text(70, row1, 75, 100, QStringLiteral("※ブロック合計※"));
        }
    }

    // The job type's name slot; a job type outside 1 to 10 has no name.
    QString jobName(Amount jobType) const
    {
        // Job type 5 reads slot 4; a fractional or out-of-range value gives an empty name.
        const std::int64_t n = jobType.isWhole() ? jobType.truncInt() : 0;
        return n >= 1 && n <= 10 ? texts_.jobNames[n - 1] : QString();
    }

    void printTaxColumn(int level, int row1, int row2)
    {
        const int x = kTaxColumnX * 10;
        if (!december_) {
            amount(x, row2, kTaxColumnWidth, totals_.incomeTax[level]);
            return;
        }
        // Department and block levels show the summed refunds and shortages; the record level
        // derives both from its own NENFUS.
        Amount refund = totals_.refund[level];
        Amount shortage = totals_.shortage[level];
        if (level == RecordLevel) {
            const Amount yearEnd = totals_.yearEnd[RecordLevel];
            // NENFUS 1200 prints 1200 and 0; NENFUS -300 prints 0 and 300; NENFUS 0 prints 0 and
            // 0.
            refund = yearEnd > Amount() ? yearEnd : Amount();
            shortage = yearEnd > Amount() ? Amount() : -yearEnd;
        }
        amount(x, row1, kTaxColumnWidth, refund);
        amount(x, row2, kTaxColumnWidth, shortage);
    }

    // The current record's values into level 0 and added to levels 1 and 2.
    void addRecord()
    {
        auto add = [](LevelAmounts& amounts, Amount value) {
            amounts[RecordLevel] = value;
            amounts[DepartmentLevel] += value;
            amounts[BlockLevel] += value;
        };
        auto columnValue = [this](const AmountColumn& c, const ColumnFields& f) {
            if (c.field == nullptr) {
                return Amount();
            }
            // A column with an added field shows the sum, for example KYURYO plus KTYOGK in the
            // first column.
            return c.addedField ? field(f.field) + field(f.added) : field(f.field);
        };
        for (std::size_t i = 0; i < kLeadingColumns.size(); ++i) {
            add(totals_.leading[i], columnValue(kLeadingColumns[i], leadingFields_[i]));
        }
        for (std::size_t i = 0; i < kTrailingColumns.size(); ++i) {
            add(totals_.trailing[i], columnValue(kTrailingColumns[i], trailingFields_[i]));
        }
        add(totals_.incomeTax, field(incomeTax_));
        const Amount yearEnd = field(yearEnd_);
        // yearEnd keeps only the record's value. The sign sorts it into refund or shortage, which
        // are summed at levels 1 and 2 only, a shortage as a positive amount.
        totals_.yearEnd[RecordLevel] = yearEnd;
        if (yearEnd > Amount()) {
            totals_.refund[DepartmentLevel] += yearEnd;
            totals_.refund[BlockLevel] += yearEnd;
        } else {
            totals_.shortage[DepartmentLevel] -= yearEnd;
            totals_.shortage[BlockLevel] -= yearEnd;
        }
    }

    // Positions of an amount column's field and of the field added to it.
    struct ColumnFields {
        int field = -1;
        int added = -1;
    };

    StatementTables& tables_;
    const StatementRequest& request_;
    const StatementTexts& texts_;
    vek::clsTbAccess& sykei_;
    const RunNames& names_;
    QString staffName_;
    const bool december_;
    StatementTotals totals_;
    int pageNo_ = 0;
    int lineNo_ = kLinesPerPage + 1;
    int blockPage_ = 1;
    std::int16_t blockNo_ = 0;
    QString department_;
    int block_ = -1;
    int departmentField_ = -1;
    int staff_ = -1;
    int job_ = -1;
    int grade_ = -1;
    int step_ = -1;
    int incomeTax_ = -1;
    int yearEnd_ = -1;
    std::array<ColumnFields, kLeadingColumns.size()> leadingFields_{};
    std::array<ColumnFields, kTrailingColumns.size()> trailingFields_{};
};

// Every field of a payment record the statements read, fetched with the walk
// from its first record on.
QStringList statementFields()
{
    // Fixed fields first, then each column's field and added field in column order; the width-0
    // column adds none.
    QStringList fields{QStringLiteral("SYRFLG"), QStringLiteral("SYOZOK"), QStringLiteral("SYOKCD"),
                       QStringLiteral("SYOSYU"), QStringLiteral("KGOKYU"), QStringLiteral("KGOGHO"),
                       QStringLiteral("SYOTOK"), QStringLiteral("NENFUS")};
    const auto add = [&fields](const AmountColumn& c) {
        for (const char* name : {c.field, c.addedField}) {
            if (name != nullptr) {
                fields << QString::fromLatin1(name);
            }
        }
    };
    for (const AmountColumn& c : kLeadingColumns) {
        add(c);
    }
    for (const AmountColumn& c : kTrailingColumns) {
        add(c);
    }
    return fields;
}

} // namespace

StatementTexts loadStatementTexts(Amount processingMonth, QList<vek::Message>* failures)
{
    // failures may be null, in which case nothing is recorded; a message whose text is already
    // listed is not added again.
    auto note = [failures](const std::optional<vek::Message>& failure) {
        if (failure && failures) {
            const bool known = std::any_of(failures->begin(), failures->end(),
                                           [&](const vek::Message& m) { return m.text == failure->text; });
            if (!known) {
                failures->append(*failure);
            }
        }
    };
    StatementTexts texts;
    note(vek::prsNameLoad(1));
    // Copied from the shared name table right after the load.
    texts.jobNames = vek::nameTable().gNameTbl;
    std::optional<vek::Message> eraFailure;
    // A processingMonth of 202701 becomes 20270101, the first day of the month. The era text must
    // be formatted right after this call, because prfEraFormat reads what it left behind.
    vek::prfEraDate(processingMonth * 100 + Amount::fromInt(1), &eraFailure);
    note(eraFailure);
    texts.monthText = prfEraFormat(QStringLiteral("JYM"), QStringLiteral("PRT"), QStringLiteral("B"));
    return texts;
}

QString overlayFormOf(StaffGroup group)
{
    return group == StaffGroup::Monthly ? QStringLiteral("VEK100p.ovl") : QStringLiteral("VEK101p.ovl");
}

vek::ReportRun writeStatement(StatementTables& tables, const StatementRequest& request,
                              const std::function<StatementTexts()>& loadTexts)
{
    // The processing month comes from the management record, read through the kanri table.
    const Amount processingMonth = vek::managementRecordOf(tables.kanri).processingMonth;

    vek::clsTbAccess sykei;
    // The database, table name and read fields must all be set before DAO_TableOpen.
    sykei.setTBDatabase(tables.db.DBDatabase());
    sykei.setTBNameString(QStringLiteral("SKSYKEI"));
    sykei.setTBReadFields(statementFields());
    const Selection selection = statementSelection(request.payKind, request.group, processingMonth, request.blocks);
    const std::int64_t count =
        sykei.DAO_TableOpen(selection.criteria, QString::fromUtf16(kStatementOrder), selection.params);
    // A negative count is the failure status of the open.
    if (count < 0) {
        return vek::stopReport(static_cast<int>(count));
    }
    // No matching record: the table is closed and the run reports no data, unless the close itself
    // fails.
    if (count == 0) {
        const int closed = sykei.DAO_TableClose();
        return closed < 0 ? vek::stopReport(closed) : vek::noReportData();
    }

    // An empty loadTexts leaves the texts blank.
    const StatementTexts texts = loadTexts ? loadTexts() : StatementTexts{};
    RunNames names;
    if (const int status = vek::readStaffNames(tables.db, names.staff); status != 0) {
        return vek::stopReport(status);
    }
    // A failed department read is not fatal; names are then looked up one by one.
    names.departmentsRead = vek::readDepartmentNames(tables.db, names.departments) == 0;
    StatementWriter writer(tables, request, texts, sykei, processingMonth, names);
    if (const int status = writer.writeLines(); status != 0) {
        return vek::stopReport(status);
    }
    // The run counts the pages written and the records the open reported.
    vek::ReportRun run = vek::finishReport(writer.pages(), count);
    // A failed close after a complete write turns the run's outcome into a database failure
    // carrying the close status.
    if (const int closed = sykei.DAO_TableClose(); closed < 0) {
        run.outcome = vek::ReportRun::Outcome::DatabaseFailure;
        run.status = closed;
    }
    return run;
}

} // namespace vek100
