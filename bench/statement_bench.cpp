// Speed of the payment breakdown statements (F6) on the sample data, made once
// in a temporary folder (VEK_INI_DIR points there; VEK_BENCH_STAFF sets the
// number of staff, 5,000 when not set, VEK_BENCH_YEARS the fiscal years, 1 when
// not set; 13 makes the table of about a million payment records): monthly pay
// of monthly staff over every block.
//   BM_StatementFromKey       from the key to the print command file OVL.TMP
//   BM_StatementToPdf         from the key to the PDF: the file written, then
//                             rendered over the overlay form as the program does
//   BM_StatementToPdfPlain    the same with plain SQLite: the same SQL through
//                             the sqlite3 C API and the same pages drawn with the
//                             same painter, without a print command file
// The ratio of the last two is printed at the end.

#include "statement_columns.h"
#include "statement_report.h"

#include "app_paths.h"
#include "bench_data_set.h"
#include "bench_ratio.h"
#include "db_access.h"
#include "ini_file.h"
#include "module_state.h"
#include "overlay_form.h"
#include "overlay_print_component.h"
#include "page_painter.h"
#include "print_component.h"
#include "print_page_layout.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <sqlite3.h>

#include <array>
#include <cmath>

using namespace vek;
using namespace vek100;

namespace {

// The data set of this process, with the statement's form in its forms folder
// and its PDFs written into a folder of its own without being opened.
bench::BenchDataSet& dataSet()
{
    static bench::BenchDataSet data(5000, 1);
    static const bool ready = [] {
        paths::setProgramDir(data.dir());
        QDir().mkpath(data.dir() + QStringLiteral("/forms"));
        for (const char* form : {"VEK100p.ovl", "VEK101p.ovl"}) {
            QFile::copy(QStringLiteral(VEK_FORMS_DIR "/") + QString::fromLatin1(form),
                        data.dir() + QStringLiteral("/forms/") + QString::fromLatin1(form));
        }
        IniFile::write(data.dir() + QStringLiteral("/VEK.INI"), QStringLiteral("PRINT"), QStringLiteral("FOLDER"),
                       data.dir() + QStringLiteral("/pdf"));
        qputenv("VEK_PRINT_ACTION", "none");
        return true;
    }();
    (void)ready;
    return data;
}

QString pdfFolder()
{
    return dataSet().dir() + QStringLiteral("/pdf");
}

// Leaves the PDF folder empty, so that every run writes its PDF under the same
// name; with VEK_BENCH_PDF_COPY set, the PDFs of the run before are copied there
// first (to compare the pages of the program and of the plain counterpart).
void clearPdfFolder()
{
    if (const QString copy = qEnvironmentVariable("VEK_BENCH_PDF_COPY"); !copy.isEmpty()) {
        const QDir from(pdfFolder());
        for (const QString& name : from.entryList(QDir::Files)) {
            QFile::remove(copy + u'/' + name);
            QFile::copy(from.filePath(name), copy + u'/' + name);
        }
    }
    QDir(pdfFolder()).removeRecursively();
}

StatementRequest everyMonthlyBlock()
{
    StatementRequest request;
    request.payKind = 1;
    request.group = StaffGroup::Monthly;
    for (int block = 1; block <= 22; ++block) {
        request.blocks << block;
    }
    return request;
}

// The window's tables: SKKANRI on the management record, SKSYOZK on all rows.
struct WindowTables {
    clsTbAccess kanri;
    clsTbAccess syozk;
    explicit WindowTables(clsDbAccess& db)
    {
        for (auto [table, name] : {std::pair{&kanri, "SKKANRI"}, {&syozk, "SKSYOZK"}}) {
            table->setTBDatabase(db.DBDatabase());
            table->setTBNameString(QString::fromLatin1(name));
        }
        kanri.DAO_TableOpen(QStringLiteral("KEY = ?"), QString(), {DbValue::text(QStringLiteral("KANRI"))});
        syozk.DAO_TableOpenUncounted({}, {});
    }
};

ReportRun writeStatementFile(clsDbAccess& db, WindowTables& t, const StatementRequest& request)
{
    StatementTables tables{db, t.kanri, t.syozk};
    return writeStatement(tables, request, [&t] {
        return loadStatementTexts(t.kanri.TBRec(QStringLiteral("SYORID")).toAmount(), nullptr);
    });
}

// F6 as the window runs it, up to the print command file.
void BM_StatementFromKey(benchmark::State& state)
{
    clsDbAccess& db = dataSet().db();
    WindowTables t(db);
    const StatementRequest request = everyMonthlyBlock();
    int pages = 0;
    for (auto _ : state) {
        ScopedModuleState fresh;
        const ReportRun run = writeStatementFile(db, t, request);
        if (run.outcome != ReportRun::Outcome::Written) {
            state.SkipWithError("no statement written");
            break;
        }
        pages = run.pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_StatementFromKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// F6 as the window runs it, up to the PDF: the print command file, then the
// print component the programs install.
void BM_StatementToPdf(benchmark::State& state)
{
    clsDbAccess& db = dataSet().db();
    ui::installOverlayPrintComponent(QStringLiteral("vek100"));
    WindowTables t(db);
    const StatementRequest request = everyMonthlyBlock();
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearPdfFolder();
        state.ResumeTiming();
        ScopedModuleState fresh;
        const ReportRun run = writeStatementFile(db, t, request);
        if (run.outcome != ReportRun::Outcome::Written
            || printOvlFile(QString::fromUtf16(kStatementProgramId), QStringLiteral("支払内訳明細書"),
                            overlayFormOf(request.group))
                != 0) {
            state.SkipWithError("no statement printed");
            break;
        }
        pages = run.pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_StatementToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the plain counterpart ----

// The columns of a line as the statement prints them: nominal x (tenths), row,
// width, the field and the field added to it (-1 none), as indexes into the
// fields the query reads.
struct PlainColumn {
    int x;
    int row;
    int width;
    int field;
    int added;
};

// An amount as the statements print it: grouped, "-" before a negative value,
// right-aligned in width.
QString groupedAmount(double value, int width)
{
    const auto whole = static_cast<long long>(std::floor(value + 0.5));
    QString digits = QString::number(whole < 0 ? -whole : whole);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, u',');
    }
    if (whole < 0) {
        digits.prepend(u'-');
    }
    return digits.rightJustified(width, u' ');
}

// The pages of one run drawn straight onto a PDF writer.
class PlainPages {
public:
    PlainPages(QPdfWriter& writer, const std::optional<LaidPage>& form) : writer_(writer)
    {
        bool known = false;
        format_ = pageFormatForSt(11, 1, &known);
        format_.cpi = 15;
        format_.lpi = 6;
        if (form) {
            form_ = painter_.prepare(*form);
        }
        page_.format = format_;
    }

    // A text at x and y in tenths of columns and lines, at a horizontal size.
    void text(int x, int y, const QString& s, int hsize = 100)
    {
        qsizetype first = 0;
        while (first < s.size() && s[first] == u' ') {
            ++first;
        }
        qsizetype last = s.size();
        while (last > first && s[last - 1] == u' ') {
            --last;
        }
        if (first >= last) {
            return;
        }
        LaidText t;
        t.columnMm = format_.columnMm() * hsize / 100.0;
        t.xMm = x / 10.0 * format_.columnMm() + first * t.columnMm;
        t.baselineMm = y / 10.0 * format_.lineMm();
        t.emWidthMm = 2 * t.columnMm;
        t.emHeightMm = kEmPartOfLine * format_.lineMm();
        t.text = s.mid(first, last - first);
        page_.texts.push_back(std::move(t));
    }

    void endPage()
    {
        if (page_.empty()) {
            return;
        }
        if (pages_ == 0) {
            const double w = format_.landscape ? format_.heightMm : format_.widthMm;
            const double h = format_.landscape ? format_.widthMm : format_.heightMm;
            writer_.setPageLayout(QPageLayout(
                QPageSize(QSizeF(w, h), QPageSize::Millimeter, format_.paper, QPageSize::FuzzyOrientationMatch),
                format_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                QPageLayout::Millimeter));
            qpainter_.begin(&writer_);
        } else {
            writer_.newPage();
        }
        qpainter_.resetTransform();
        qpainter_.scale(kDpi / 25.4, kDpi / 25.4);
        if (form_) {
            painter_.paint(qpainter_, *form_);
        }
        painter_.draw(qpainter_, page_);
        ++pages_;
        page_.texts.clear();
    }

    int finish()
    {
        endPage();
        if (qpainter_.isActive()) {
            qpainter_.end();
        }
        return pages_;
    }

    static constexpr int kDpi = 1200;

private:
    QPdfWriter& writer_;
    PageFormat format_;
    ui::PagePainter painter_;
    std::optional<ui::PreparedPage> form_;
    LaidPage page_;
    QPainter qpainter_;
    int pages_ = 0;
};

// The fields the plain query reads: the eight of the labels and the tax column,
// then those of the amount columns.
enum PlainField { kBlock, kDepartment, kStaff, kJob, kGrade, kStep, kIncomeTax, kYearEnd, kFirstAmount };

struct PlainQuery {
    QString sql;
    std::vector<PlainColumn> leading;
    std::vector<PlainColumn> trailing;
};

PlainQuery plainQuery(const Selection& selection)
{
    PlainQuery q;
    QStringList fields{QStringLiteral("SYRFLG"), QStringLiteral("SYOZOK"), QStringLiteral("SYOKCD"),
                       QStringLiteral("SYOSYU"), QStringLiteral("KGOKYU"), QStringLiteral("KGOGHO"),
                       QStringLiteral("SYOTOK"), QStringLiteral("NENFUS")};
    const auto index = [&fields](const char* name) {
        if (name == nullptr) {
            return -1;
        }
        fields << QString::fromLatin1(name);
        return static_cast<int>(fields.size() - 1);
    };
    for (const AmountColumn& c : kLeadingColumns) {
        const int field = index(c.field);
        q.leading.push_back({c.x * 10, c.row, c.width, field, index(c.addedField)});
    }
    for (const AmountColumn& c : kTrailingColumns) {
        const int field = index(c.field);
        q.trailing.push_back({c.x * 10, c.row, c.width, field, index(c.addedField)});
    }
    q.sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM SKSYKEI WHERE (")
        + selection.criteria + QStringLiteral(") ORDER BY ") + QString::fromUtf16(kStatementOrder);
    return q;
}

sqlite3_stmt* prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        qFatal("%s: %s", utf8.constData(), sqlite3_errmsg(db));
    }
    return stmt;
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// One plain run: the processing month, staff and department names, the payment
// records of the statement in its order, and every page drawn onto the writer.
int plainStatement(sqlite3* db, const StatementTexts& texts, const StatementRequest& request,
                   const std::optional<LaidPage>& form, QPdfWriter& writer)
{
    sqlite3_stmt* kanri = prepare(db, QStringLiteral("SELECT SYORID FROM SKKANRI WHERE KEY = 'KANRI'"));
    sqlite3_step(kanri);
    const double month = sqlite3_column_double(kanri, 0);
    sqlite3_finalize(kanri);

    QHash<std::int64_t, QString> staff;
    sqlite3_stmt* names = prepare(db, QStringLiteral("SELECT SYOKCD, SIMKNJ FROM SKSYOKU ORDER BY SYOKCD"));
    while (sqlite3_step(names) == SQLITE_ROW) {
        staff.insert(sqlite3_column_int64(names, 0), columnText(names, 1));
    }
    sqlite3_finalize(names);
    QHash<QString, QString> departments;
    sqlite3_stmt* deps = prepare(db, QStringLiteral("SELECT SYOZOK, SZKKNJ FROM SKSYOZK"));
    while (sqlite3_step(deps) == SQLITE_ROW) {
        departments.insert(columnText(deps, 0), columnText(deps, 1));
    }
    sqlite3_finalize(deps);

    const Selection selection = statementSelection(request.payKind, request.group,
                                                   Amount::fromInt(static_cast<std::int64_t>(month)), request.blocks);
    const PlainQuery q = plainQuery(selection);
    sqlite3_stmt* records = prepare(db, q.sql);
    sqlite3_bind_int(records, 1, request.payKind);
    sqlite3_bind_double(records, 2, month);
    for (int i = 0; i < request.blocks.size(); ++i) {
        sqlite3_bind_int(records, 3 + i, request.blocks[i]);
    }

    const bool december = static_cast<std::int64_t>(month) % 100 == 12;
    PlainPages pages(writer, form);
    using Levels = std::array<double, 3>;
    std::vector<Levels> leading(q.leading.size(), Levels{});
    std::vector<Levels> trailing(q.trailing.size(), Levels{});
    Levels tax{};
    Levels refund{};
    Levels shortage{};
    double yearEnd = 0;
    int lineNo = 25;
    int blockPage = 1;
    int pageNo = 0;
    std::int64_t block = 0;
    QString department;
    QString staffName;
    const auto clear = [&](int from, int to) {
        for (int level = from; level <= to; ++level) {
            for (Levels& l : leading) {
                l[level] = 0;
            }
            for (Levels& l : trailing) {
                l[level] = 0;
            }
            tax[level] = refund[level] = shortage[level] = 0;
        }
    };
    const auto amount = [&](int x, int y, int width, double value) {
        pages.text(x - 50, y, groupedAmount(value, width));
    };
    const auto printLine = [&](int level) {
        if (lineNo > 24) {
            if (pageNo != 0) {
                pages.endPage();
            }
            ++pageNo;
            pages.text(110, 35, texts.monthText);
            pages.text(1750, 45,
                       QString::number(block).rightJustified(2) + QStringLiteral(" -")
                           + QString::number(blockPage).rightJustified(3));
            ++blockPage;
            if (december) {
                pages.text(1630, 55, QStringLiteral("年調税額"));
                pages.text(1630, 65, QStringLiteral("(還付額)"));
                pages.text(1630, 75, QStringLiteral("(不足額)"));
            } else {
                pages.text(1630, 55, QStringLiteral(" 所得税 "));
            }
            lineNo = 1;
        }
        const int row1 = 20 * lineNo + 65;
        const int row2 = row1 + 10;
        if (level == 0) {
            const auto at = [&](int f) { return f < 0 ? 0.0 : sqlite3_column_double(records, f); };
            const auto add = [](Levels& l, double v) {
                l[0] = v;
                l[1] += v;
                l[2] += v;
            };
            for (std::size_t i = 0; i < q.leading.size(); ++i) {
                add(leading[i], at(q.leading[i].field) + at(q.leading[i].added));
            }
            for (std::size_t i = 0; i < q.trailing.size(); ++i) {
                add(trailing[i], at(q.trailing[i].field) + at(q.trailing[i].added));
            }
            add(tax, at(kIncomeTax));
            yearEnd = at(kYearEnd);
            (yearEnd > 0 ? refund : shortage)[1] += yearEnd > 0 ? yearEnd : -yearEnd;
            (yearEnd > 0 ? refund : shortage)[2] += yearEnd > 0 ? yearEnd : -yearEnd;
            const int job = sqlite3_column_int(records, kJob);
            pages.text(22, row1, job >= 1 && job <= 10 ? texts.jobNames[job - 1] : QString());
            pages.text(22, row2, staffName.left(8));
            pages.text(140, row2,
                       columnText(records, kGrade) + u'-'
                           + QString::number(sqlite3_column_int(records, kStep)).rightJustified(2));
        } else if (level == 1) {
            const QString name = departments.value(department);
            pages.text(20, row1, name, name.size() <= 8 ? 75 : 60);
        } else {
            pages.text(20, row1, QStringLiteral("※ブロック合計※"), 75);
        }
        const auto column = [&](const PlainColumn& c, const Levels& l) {
            if (c.width != 0) {
                amount(c.x, c.row == 1 ? row1 : row2, c.width, l[level]);
            }
        };
        for (std::size_t i = 0; i < q.leading.size(); ++i) {
            column(q.leading[i], leading[i]);
        }
        if (december) {
            amount(1680, row1, 8, level == 0 ? std::max(yearEnd, 0.0) : refund[level]);
            amount(1680, row2, 8, level == 0 ? std::max(-yearEnd, 0.0) : shortage[level]);
        } else {
            amount(1680, row2, 8, tax[level]);
        }
        for (std::size_t i = 0; i < q.trailing.size(); ++i) {
            column(q.trailing[i], trailing[i]);
        }
        if (level == 0) {
            lineNo += 1;
        } else if (level == 1) {
            lineNo += 2;
        } else {
            lineNo = 25;
            blockPage = 1;
        }
        clear(level, level);
    };

    bool first = true;
    while (sqlite3_step(records) == SQLITE_ROW) {
        const std::int64_t recordBlock = sqlite3_column_int64(records, kBlock);
        const QString recordDepartment = columnText(records, kDepartment);
        if (first) {
            block = recordBlock;
            department = recordDepartment;
            first = false;
        }
        const auto name = staff.constFind(sqlite3_column_int64(records, kStaff));
        staffName = name == staff.constEnd() ? QString() : name.value();
        if (recordBlock != block) {
            printLine(1);
            printLine(2);
            block = recordBlock;
            department = recordDepartment;
        }
        if (recordDepartment != department) {
            printLine(1);
            department = recordDepartment;
        }
        printLine(0);
    }
    sqlite3_finalize(records);
    if (!first) {
        printLine(1);
        printLine(2);
    }
    return pages.finish();
}

void BM_StatementToPdfPlain(benchmark::State& state)
{
    clsDbAccess& db = dataSet().db();
    WindowTables t(db);
    const StatementTexts texts = loadStatementTexts(t.kanri.TBRec(QStringLiteral("SYORID")).toAmount(), nullptr);
    const StatementRequest request = everyMonthlyBlock();
    sqlite3* plain = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(dataSet().dbFile()).constData(), &plain, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        state.SkipWithError("database not opened");
        return;
    }
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearPdfFolder();
        QDir().mkpath(pdfFolder());
        state.ResumeTiming();
        const LoadedForm form = loadOverlayForm(overlayFormDir() + u'/' + overlayFormOf(request.group));
        QFile file(pdfFolder() + QStringLiteral("/plain.pdf"));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("PDF not written");
            break;
        }
        QPdfWriter writer(&file);
        writer.setResolution(PlainPages::kDpi);
        pages = plainStatement(plain, texts, request, form.ok() ? std::optional<LaidPage>(form.page) : std::nullopt,
                               writer);
    }
    sqlite3_close(plain);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_StatementToPdfPlain)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    return bench::runWithRatios(argc, argv, {{"BM_StatementToPdf", "BM_StatementToPdfPlain"}});
}
