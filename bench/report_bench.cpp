// Speed of the two staff master reports on the sample data of 5,000 staff:
//   - vek950: the resident tax totals of a fiscal year (twelve walks over the
//     staff with a municipality) and the summary's print file;
//   - vek515: the roster walk over every staff member and its print file,
//     beside plain SQLite doing the same work (the same SQL through the sqlite3
//     C API, the same lines written in code page 932), with the ratio printed
//     at the end.
// The data set is made once in a temporary folder (VEK_INI_DIR points there).

#include "resident_tax_report.h"
#include "resident_tax_totals.h"
#include "roster_report.h"

#include "bench_data_set.h"
#include "bench_ratio.h"
#include "db_access.h"
#include "module_state.h"
#include "name_table.h"
#include "print_command_file.h"
#include "sample_data.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <iconv.h>
#include <sqlite3.h>

#include <cstdio>

using namespace vek;

namespace {

// Sets both the size of the sample data set and the end of the roster code range (codes of staff 0
// to 4,999).
constexpr int kStaff = 5000;

// The data set of this process (5,000 staff, one fiscal year), its name table
// loaded and its print files written into its folder.
bench::BenchDataSet& dataSet()
{
    // Function-local statics: the data set is built on the first call only, and every later call
    // in the process returns that same object.
    static bench::BenchDataSet data(kStaff, 1);
    // The lambda runs once, together with the data set's construction. It points the print path at
    // the data folder and loads the name table before any benchmark opens a table.
    static const bool loaded = [] {
        moduleState().prtPath = data.dir();
        prsNameLoad(4);
        return true;
    }();
    (void)loaded;
    return data;
}

// Opens the database named by an ini file, then one table of it with a criteria and a sort order.
// The member order matters: db is built before table and destroyed after it.
struct Opened {
    clsDbAccess db;
    clsTbAccess table;
    Opened(const char* ini, const char* name, const QString& criteria, const QString& order)
    {
        db.setDBIniNameString(QString::fromLatin1(ini));
        db.DAO_DBOpen();
        table.setTBDatabase(db.DBDatabase());
        table.setTBNameString(QString::fromUtf8(name));
        table.DAO_TableOpen(criteria, order);
    }
};

// Each iteration totals a fiscal year from the staff with KENSHICD above zero, then writes the
// summary's print file. The argument selects periodOnly: 1 runs with it set and 0 without.
void BM_ResidentTaxFiscalYear(benchmark::State& state)
{
    dataSet();
    Opened syoku("VEK.INI", "SKSYOKU", QStringLiteral("KENSHICD > 0"), QStringLiteral("DSPKBN, KENSHICD, SYOKCD"));
    Opened cities("VEKENV.INI", "市町村", QString(), QStringLiteral("KENCD, SHICD"));
    vek950::TotalSelection s;
    // Selects offices 1 to 7; index 0 of the array is left at its default.
    for (int o = 1; o <= 7; ++o) {
        s.office[static_cast<std::size_t>(o)] = true;
    }
    s.group.fill(true);
    // From 202604 to 202703 is twelve months (April through the next March), which matches
    // monthCount.
    s.startMonth = 202604;
    s.endMonth = 202703;
    s.monthCount = 12;
    s.periodOnly = state.range(0) == 1;
    vek950::ResidentTaxTables tables;
    std::array<QString, vek950::kOfficeIndexes> captions;
    captions.fill(QStringLiteral("事務所"));
    for (auto _ : state) {
        // A non-zero status marks the run as failed, but the summary of that iteration is still
        // written.
        if (vek950::prsTotalize(syoku.table, s, tables) != 0) {
            state.SkipWithError("read failed");
        }
        vek950::writeSummary({tables, s, captions, QDate(2027, 2, 10), cities.table});
    }
    // Taken from the tables left by the last iteration.
    state.counters["records"] = tables.count(0, 0, 0, 0);
}
// Registers two runs, periodOnly first and then without it, each timed in milliseconds.
BENCHMARK(BM_ResidentTaxFiscalYear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The roster both sides list: employment insurance exits of every staff member.
vek515::RosterRequest exitRosterRequest()
{
    // Both roster benchmarks build their request here, so both list the same staff and write the
    // same lines. The date is fixed, so the output does not change with the day the benchmark
    // runs.
    vek515::RosterRequest request;
    request.insurance = vek515::Insurance::Employment;
    request.kind = vek515::RosterKind::Exit;
    request.month = 202703;
    request.startCode = sample::staffCode(0);
    request.endCode = sample::staffCode(kStaff - 1);
    request.today = QDate(2027, 3, 5);
    return request;
}

// The tables and the name arrays are opened once, outside the timed loop. Each iteration rewrites
// the whole roster print file.
void BM_InsuranceRoster(benchmark::State& state)
{
    dataSet();
    Opened syoku("VEK.INI", "SKSYOKU", QString(), QStringLiteral("SYOKCD"));
    Opened syozk("VEK.INI", "SKSYOZK", QString(), QStringLiteral("SYOZOK"));
    vek515::RosterNames names;
    const vek515::RosterRequest request = exitRosterRequest();
    vek515::RosterTables tables{syoku.table, syozk.table};
    int total = 0;
    for (auto _ : state) {
        total = vek515::writeRoster(tables, names, request).entries;
    }
    // The entry count comes from the last iteration.
    state.counters["listed"] = total;
}
BENCHMARK(BM_InsuranceRoster)->Unit(benchmark::kMillisecond);

// The roster with plain SQLite: the staff of the code range in code order with
// the fields the roster reads, the unprocessed test, the department names read
// once, and the same print lines written in code page 932.
class PlainRosterFile {
public:
    // Opens the file in binary mode so the CRLF endings are written byte for byte, and creates one
    // UTF-8 to CP932 converter that the object keeps and releases in its destructor.
    explicit PlainRosterFile(const QString& path)
        : file_(std::fopen(QFile::encodeName(path).constData(), "wb")), toCp932_(iconv_open("CP932", "UTF-8"))
    {}
    ~PlainRosterFile()
    {
        std::fclose(file_);
        iconv_close(toCp932_);
    }
    void line(const QString& text) { line(QByteArray(), text); }
    // The head holds ASCII command bytes and is prepended to the text. Conversion runs only when
    // some byte is 0x80 or above. Each convertible character takes no more bytes in CP932 than in
    // UTF-8, so an output buffer one byte larger than the input is enough. The buffer is then cut
    // to the bytes actually written.
    void line(const QByteArray& head, const QString& text)
    {
        QByteArray utf8 = head + text.toUtf8();
        bool ascii = true;
        for (char c : utf8) {
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        }
        if (!ascii) {
            QByteArray out(utf8.size() + 1, '\0');
            char* in = utf8.data();
            std::size_t inLeft = static_cast<std::size_t>(utf8.size());
            char* at = out.data();
            std::size_t outLeft = static_cast<std::size_t>(out.size());
            iconv(toCp932_, &in, &inLeft, &at, &outLeft);
            out.truncate(out.size() - static_cast<qsizetype>(outLeft));
            utf8 = out;
        }
        utf8.append("\r\n");
        std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), file_);
    }
    // Coordinates are scaled by ten and zero-padded. For example, text(40, 3, s, 200) gives the
    // head "TE 0400003031200100" followed by s.
    void text(int x, int y, const QString& value, int width = 100)
    {
        char head[32];
        std::snprintf(head, sizeof head, "TE %04d%04d31%03d100", x * 10, y * 10, width);
        line(QByteArray(head), value);
    }

private:
    std::FILE* file_;
    iconv_t toCp932_;
};

// A NULL column yields a null QString. The length comes from sqlite3_column_bytes, called after
// sqlite3_column_text, so no terminator is relied on.
QString plainColumnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// Keeps the last two digits of year, month and day with a leading space: 20270305 gives "
// 27.03.05".
QString plainDate(std::int64_t date)
{
    char text[16];
    std::snprintf(text, sizeof text, " %02d.%02d.%02d", static_cast<int>(date / 10000 % 100),
                  static_cast<int>(date / 100 % 100), static_cast<int>(date % 100));
    return QString::fromLatin1(text);
}

// Prepared statement errors are not checked here. Staff are read from startCode upward in code
// order, and the loop stops at the first code above endCode. Returns the number of staff listed.
int plainRoster(sqlite3* db, const vek515::RosterNames& names, const vek515::RosterRequest& r, const QString& path)
{
    sqlite3_stmt* staff = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT SYOKCD, SIMKNJ, SIMKNA, ZAIMU, SYOZOK, SYOSYU, HYOJUN, KSYUCD, KSOSCD, KNFYMD, KNEYMD "
                       "FROM SKSYOKU WHERE SYOKCD >= ? ORDER BY SYOKCD",
                       -1, &staff, nullptr);
    // All department names are read into a hash once, before the staff walk, so each staff row
    // needs only a lookup.
    QHash<QString, QString> departments;
    sqlite3_stmt* department = nullptr;
    sqlite3_prepare_v2(db, "SELECT SYOZOK, SZKKNJ FROM SKSYOZK ORDER BY SYOZOK", -1, &department, nullptr);
    while (sqlite3_step(department) == SQLITE_ROW) {
        departments.insert(plainColumnText(department, 0), plainColumnText(department, 1));
    }
    sqlite3_finalize(department);
    sqlite3_bind_int64(staff, 1, r.startCode);
    PlainRosterFile out(path);
    out.line(QStringLiteral("ST 002001"));
    out.line(QStringLiteral("CR 15063"));
    int listed = 0;
    // Starting at the page limit makes the first listed staff member open page 1. Later pages are
    // preceded by "PE ".
    int lines = vek515::kRosterLinesPerPage;
    int page = 0;
    int y = 0;
    while (sqlite3_step(staff) == SQLITE_ROW) {
        if (sqlite3_column_int64(staff, 0) > r.endCode) {
            break;
        }
        vek515::InsuranceDates d;
        // Columns 7 to 10 are KSYUCD, KSOSCD, KNFYMD and KNEYMD of the SELECT, copied into the
        // dates the unprocessed test reads.
        d.entryState = sqlite3_column_int64(staff, 7);
        d.exitState = sqlite3_column_int64(staff, 8);
        d.from = sqlite3_column_int64(staff, 9);
        d.to = sqlite3_column_int64(staff, 10);
        if (!vek515::isUnprocessed(r.insurance, r.kind, d, r.month)) {
            continue;
        }
        if (lines >= vek515::kRosterLinesPerPage) {
            if (page != 0) {
                out.line(QStringLiteral("PE "));
            }
            ++page;
            lines = 0;
            // Each page starts its headings at row 3 and puts them at rows 3, 5 and 7; the first
            // staff line lands at row 8.
            y = 3;
            out.text(40, y, QStringLiteral("雇用保険未処理資格喪失者名簿"), 200);
            y += 2;
            out.text(40, y, QStringLiteral("2027年3月5日  現在"));
            out.text(155, y, QString::number(page) + QStringLiteral("頁"));
            y += 2;
            out.text(140, y, QStringLiteral("喪失"));
        }
        const QString code = plainColumnText(staff, 4);
        const auto found = departments.constFind(code);
        // An unknown department code is printed as the code itself; a known name is cut to ten
        // characters.
        const QString departmentName = found == departments.constEnd() ? code : found.value().left(10);
        ++y;
        const auto office = sqlite3_column_int64(staff, 3);
        const auto job = sqlite3_column_int64(staff, 5);
        // The staff code is zero-padded to seven digits: 123 becomes "0000123".
        out.text(21, y, QString::number(sqlite3_column_int64(staff, 0)).rightJustified(7, u'0'));
        out.text(29, y, plainColumnText(staff, 1));
        out.text(49, y, plainColumnText(staff, 2).left(10));
        // Offices 1 to 9 and jobs 1 to 10 use the short-name arrays; any other value is printed as
        // its number.
        out.text(64, y,
                 office >= 1 && office <= 9 ? names.officeShortNames[static_cast<std::size_t>(office)]
                                            : QString::number(office));
        out.text(72, y, departmentName);
        out.text(94, y,
                 job >= 1 && job <= 10 ? names.jobShortNames[static_cast<std::size_t>(job)] : QString::number(job));
        out.text(108, y, plainDate(d.from));
        out.text(117, y, QStringLiteral("-"));
        out.text(117, y, plainDate(d.to));
        // A pay of zero prints nothing. Otherwise it is right-justified to three characters with 千
        // appended: 85 becomes " 85千".
        if (const auto pay = sqlite3_column_int64(staff, 6); pay != 0) {
            out.text(131, y, QString::number(pay).rightJustified(3) + QStringLiteral("千"));
        }
        out.text(141, y, plainDate(d.to));
        ++lines;
        ++listed;
    }
    // The total is written once, after the last page, at a fixed position, before the "ED " line.
    out.text(143, 43, QString::number(listed).rightJustified(3));
    out.line(QStringLiteral("ED "));
    sqlite3_finalize(staff);
    return listed;
}

// Opens the data set's database read-only, once, outside the loop. If that fails, the benchmark is
// skipped before any iteration runs.
void BM_InsuranceRosterPlain(benchmark::State& state)
{
    dataSet();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(dataSet().dbFile()).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        state.SkipWithError("database not opened");
        return;
    }
    vek515::RosterNames names;
    const vek515::RosterRequest request = exitRosterRequest();
    // Each iteration overwrites PLAIN.TMP in the data set folder, beside the component's print
    // files.
    const QString path = dataSet().dir() + QStringLiteral("/PLAIN.TMP");
    int total = 0;
    for (auto _ : state) {
        total = plainRoster(db, names, request, path);
    }
    sqlite3_close(db);
    state.counters["listed"] = total;
}
BENCHMARK(BM_InsuranceRosterPlain)->Unit(benchmark::kMillisecond);

} // namespace

// The names are the ones the BENCHMARK registrations above take from the function names, since
// neither has arguments.
VEK_BENCH_RATIO_MAIN({{"BM_InsuranceRoster", "BM_InsuranceRosterPlain"}})
