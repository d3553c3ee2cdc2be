// Speed and memory of the database component at a million payment records,
// each beside plain SQLite doing the same work in the same run:
//   start        the payment entry's start: management record, staff and
//                department lists, the payment table opened on all records
//   f11          the F11 read: staff record and payment record by their keys,
//                every field read (per read)
//   f12          the F12 store: find, edit, every field set, update, commit (per store)
//   fy-walk      a fiscal year's records in key order, eight fields each
//   table-walk   the whole payment table in insertion order, eight fields each
//   find-month   a find and finds of the next match over one month, on the
//                payment table opened on all records in the list's order
//   find-month-uncounted  the same on the table opened without its count
//   find-month-declared   the same with the fields read declared before the
//                open (setTBReadFields), as the registered data list does
//   find-year    the same over a fiscal year
//
// Each case runs in a process of its own (this program started again with
// --case), so that its peak memory is its own: the figure is the growth of
// the resident set over the case (VmHWM after it, VmRSS before it).
//
// The data set is the sample data at 5,000 staff and 13 fiscal years
// (1,063,912 payment records), made once into the cache folder
// (default build/bench/data, or --data DIR) when it is missing.
//
//   bench/db_bench [--data DIR] [--repeat N]

#include "db_access.h"
#include "db_connection.h"
#include "db_create.h"
#include "ini_file.h"
#include "sample_data.h"
#include "table_schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

using namespace vek;

namespace {

// The data set size passed to the sample filler. Both start cases fail unless the staff list holds
// exactly kStaff entries.
constexpr int kStaff = 5000;
constexpr int kYears = 13;
// Records read per F11 process. main divides the case's whole time by this count to report a
// figure per action.
constexpr int kInteractiveOps = 200;
// Stores per F12 process; each store is its own committed write transaction.
constexpr int kStores = 50;

// Placeholders in the order bindKey and paramsOf fill them: the Key's staff, payType, month,
// appointment, then department.
const char* const kKeyCriteria = "SYOKCD = ? AND KYUSYU = ? AND SKYUYM = ? AND KYUSEQ = ? AND SYOZOK = ?";
const char* const kKeyOrder = "SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK";
const char* const kListOrder = "SYOKCD, SKYUYM, KYUSYU, KYUSEQ"; // the registered data list's order
// The eight fields read per record in fy-walk and table-walk. walkSqlite selects exactly these, so
// both sides read the same columns.
const char* const kWalkFields[] = {"SYOKCD", "SKYUYM", "KYUSYU", "SYOZOK", "KYURYO", "SSIKYU", "KENKO", "SYOTOK"};
// Fields read per match in the find-* cases. The plain side selects them, and findNextComponent
// declares them before the open when asked.
const char* const kListFields[] = {"SYOKCD", "SKYUYM", "KYUSYU", "KYUSEQ", "SYOZOK", "SYOSYU"};
// Inclusive bounds of the fiscal-year selection. kMonth is the single value for the month finds.
constexpr int kFiscalFrom = 202504;
constexpr int kFiscalTo = 202603;
constexpr int kMonth = 202510;

// Prints to stderr and exits with status 2. In a child, this non-zero exit makes runChild end the
// parent with that text.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "db_bench: %s\n", qPrintable(what));
    std::exit(2);
}

// Returns the number after key in /proc/self/status. For example, the line "VmRSS:   12345 kB"
// with key "VmRSS:" leaves "12345 kB" after trimming, and the first word gives 12345. Returns 0
// when the file cannot be read or no line starts with key.
long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(static_cast<qsizetype>(std::strlen(key))).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// Lets VmHWM start again from the present resident set.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write("5");
    }
}

// Root of the cached data set, from --data or beside the executable. The database sits in its data
// folder and the settings in its ini folder.
QString dataDir;
QString dbFile()
{
    return dataDir + QStringLiteral("/data/VEK.DAT");
}

// ---- the data set -----------------------------------------------------------

void ensureData()
{
    // The presence of VEK.DAT alone marks the data set as made; a folder without it is rebuilt
    // from scratch.
    if (QFileInfo::exists(dbFile())) {
        return;
    }
    const QString folder = dataDir + QStringLiteral("/data");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    std::printf("making the data set (%d staff, %d fiscal years) in %s ...\n", kStaff, kYears, qPrintable(folder));
    std::fflush(stdout);
    QString error = db::createDeliveredFiles(folder, TableSchema::kFinalStep);
    if (error.isEmpty()) {
        error = sample::fillSampleData(folder, sample::SampleOptions{kStaff, kYears, 1});
    }
    if (!error.isEmpty()) {
        // Removing the half-made folder on error keeps the existence test above from accepting it
        // on the next run.
        QDir(folder).removeRecursively();
        fail(error);
    }
}

void pointSettingsAtData()
{
    const QString ini = dataDir + QStringLiteral("/ini");
    QDir().mkpath(ini);
    // main calls this in parent and child alike before any case runs, so every Component opening
    // VEK.INI finds this folder's file naming VEK.DAT under data.
    qputenv("VEK_INI_DIR", QFile::encodeName(ini));
    IniFile::write(ini + QStringLiteral("/VEK.INI"), QStringLiteral("DB"), QStringLiteral("PATH"),
                   dataDir + QStringLiteral("/data"));
    IniFile::write(ini + QStringLiteral("/VEK.INI"), QStringLiteral("DB"), QStringLiteral("NAME"),
                   QStringLiteral("VEK.DAT"));
}

// ---- plain SQLite -----------------------------------------------------------

struct Plain {
    Plain()
    {
        // Opens read-write without SQLITE_OPEN_CREATE, so a missing data set fails here rather
        // than producing an empty database.
        if (sqlite3_open_v2(QFile::encodeName(dbFile()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK) {
            fail(QStringLiteral("cannot open the data set"));
        }
        // Waits up to ten seconds on a locked database before a step reports SQLITE_BUSY.
        sqlite3_busy_timeout(db, 10000);
    }
    ~Plain()
    {
        // Every statement made through prepare is finalized before the connection closes.
        for (sqlite3_stmt* s : statements) {
            sqlite3_finalize(s);
        }
        sqlite3_close_v2(db);
    }
    // Any prepare error ends the process with SQLite's message. The statement stays owned by this
    // object until its destructor.
    sqlite3_stmt* prepare(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            fail(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        statements.push_back(stmt);
        return stmt;
    }
    // Runs a statement without collecting rows; f12Sqlite uses it for BEGIN IMMEDIATE and COMMIT.
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
    std::vector<sqlite3_stmt*> statements;
};

// The key of a payment record.
struct Key {
    std::int64_t staff;
    int payType;
    int month;
    int appointment;
    QByteArray department;
};

// Keys of random payment records (the same in every process).
std::vector<Key> randomKeys(int n)
{
    Plain p;
    // The largest rowid bounds the draws. With last = 1,063,912, random() % last gives
    // 0..1,063,911, and the +1 makes it 1..1,063,912.
    sqlite3_stmt* max = p.prepare(QStringLiteral("SELECT max(rowid) FROM SKSYKEI"));
    sqlite3_step(max);
    const std::int64_t last = sqlite3_column_int64(max, 0);
    // Takes the first row at or after the drawn rowid, so a gap in rowids still yields a row. The
    // same record can be drawn more than once.
    sqlite3_stmt* at = p.prepare(
        QStringLiteral("SELECT SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK FROM SKSYKEI WHERE rowid >= ? LIMIT 1"));
    // With a fixed seed, a component child and a plain child draw identical sequences and so look
    // up identical records.
    std::mt19937_64 random(7);
    std::vector<Key> keys;
    while (static_cast<int>(keys.size()) < n) {
        sqlite3_bind_int64(at, 1, static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(last)) + 1);
        // A draw without a row is simply drawn again; the loop ends only once n keys are held.
        if (sqlite3_step(at) == SQLITE_ROW) {
            keys.push_back({sqlite3_column_int64(at, 0), sqlite3_column_int(at, 1), sqlite3_column_int(at, 2),
                            sqlite3_column_int(at, 3),
                            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(at, 4)))});
        }
        // Reset so the statement can be bound and stepped again for the next draw.
        sqlite3_reset(at);
    }
    return keys;
}

// The same five values as bindKey, in kKeyCriteria's order, as component parameters. The
// department goes back from UTF-8 into a QString.
DbParams paramsOf(const Key& k)
{
    return {DbValue::integer(k.staff), DbValue::integer(k.payType), DbValue::integer(k.month),
            DbValue::integer(k.appointment), DbValue::text(QString::fromUtf8(k.department))};
}

void bindKey(sqlite3_stmt* stmt, const Key& k)
{
    sqlite3_bind_int64(stmt, 1, k.staff);
    sqlite3_bind_int(stmt, 2, k.payType);
    sqlite3_bind_int(stmt, 3, k.month);
    sqlite3_bind_int(stmt, 4, k.appointment);
    // SQLITE_TRANSIENT makes SQLite copy the department text, so the binding does not depend on
    // the Key's buffer afterwards.
    sqlite3_bind_text(stmt, 5, k.department.constData(), -1, SQLITE_TRANSIENT);
}

// Reads every column of the current row as a program would: numbers as
// numbers, texts as texts.
double readRow(sqlite3_stmt* stmt)
{
    double sum = 0;
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        // Text is decoded into a QString and counted by length, so the plain path pays for that
        // conversion too. Every other type, NULL included, goes through sqlite3_column_double.
        if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
            sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                     sqlite3_column_bytes(stmt, c))
                       .size();
        } else {
            sum += sqlite3_column_double(stmt, c);
        }
    }
    return sum;
}

// ---- the component ------------------------------------------------------------

struct Component {
    Component()
    {
        // Opens the database named in VEK.INI; any non-zero status ends the process.
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        if (db.DAO_DBOpen() != 0) {
            fail(QStringLiteral("the component cannot open the data set"));
        }
        // With DB_BENCH_TRACE set, each statement is printed to stderr with its time and the first
        // 150 characters of its SQL. SQLite reports nanoseconds, so 2,500,000 prints as 2.500 ms.
        // stderr keeps this out of the line runChild parses.
        if (qEnvironmentVariableIsSet("DB_BENCH_TRACE")) {
            sqlite3_trace_v2(
                db.DBDatabase()->raw(), SQLITE_TRACE_PROFILE,
                [](unsigned, void*, void* stmt, void* ns) {
                    std::fprintf(stderr, "%8.3f ms  %.150s\n",
                                 static_cast<double>(*static_cast<sqlite3_int64*>(ns)) / 1e6,
                                 sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
                    return 0;
                },
                nullptr);
        }
    }
    // Ties a table access object to this connection's database and workspace and names its table.
    // Every case calls it before opening the table.
    void open(clsTbAccess& t, const char* table)
    {
        t.setTBDatabase(db.DBDatabase());
        t.setTBWorkspace(db.DBWorkspace());
        t.setTBNameString(QString::fromLatin1(table));
    }
    clsDbAccess db;
};

// Column names of table in declared order, read through a short-lived plain connection. The name
// is pasted into the SQL, and callers pass only fixed names.
QStringList fieldNames(const char* table)
{
    Plain p;
    sqlite3_stmt* info =
        p.prepare(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(QString::fromLatin1(table)));
    QStringList names;
    while (sqlite3_step(info) == SQLITE_ROW) {
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
    }
    return names;
}

// Reads each named field through TBRec: text adds its length, anything else its amount as a
// double, the counterpart of readRow.
double readFields(const clsTbAccess& t, const QStringList& fields)
{
    double sum = 0;
    for (const QString& f : fields) {
        const DbValue v = t.TBRec(f);
        sum += v.isText() ? static_cast<double>(v.toText().size()) : v.toAmount().toDouble();
    }
    return sum;
}

// Turns a fixed array of Latin-1 names into a QStringList; N comes from the array type.
template <std::size_t N>
QStringList listOf(const char* const (&names)[N])
{
    QStringList list;
    for (const char* n : names) {
        list << QString::fromLatin1(n);
    }
    return list;
}

// ---- the cases ----------------------------------------------------------------

// What one process measured: the time of the whole case, and for interactive
// cases the longest single action.
struct Result {
    double ms = 0;
    double cpuMs = 0;
    // Longest single action in ms. Only the interactive cases set it; walks leave it at 0.
    double maxMs = 0;
    long peakKb = 0;
    // Interactive cases count actions so main can report time per action. The start cases set 1,
    // and walks count records.
    long records = 0;
};

// Runs `work` between a reset of the peak and the reading of it.
double cpuMsNow()
{
    // User plus system CPU of this process in ms. For example, 1 s and 250,000 µs of user time
    // with no system time gives 1,000 + 250 = 1,250.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3)
        + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

template <typename F>
Result measure(F work)
{
    // The peak is reset before RSS is read, so the difference counts only what work adds. Setup
    // done before measure is called lies outside all three figures.
    resetPeak();
    const long before = statusKb("VmRSS:");
    const double cpu = cpuMsNow();
    QElapsedTimer timer;
    timer.start();
    Result r;
    // work fills records and maxMs. ms, cpuMs and peakKb are written afterwards and overwrite
    // anything it set there.
    work(r);
    r.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    r.cpuMs = cpuMsNow() - cpu;
    r.peakKb = statusKb("VmHWM:") - before;
    return r;
}

Result startComponent()
{
    // Opening the connection and every table lies inside the measurement here, whereas the F11 and
    // F12 cases open before measure.
    return measure([](Result& r) {
        Component c;
        clsTbAccess kanri, syoku, syozk, sykei;
        c.open(kanri, "SKKANRI");
        const DbValue key = DbValue::text(QStringLiteral("KANRI"));
        // Opens and finds the management record by KEY = 'KANRI'. The arg padding in the loop
        // turns 1..6 into TOKTAN_01..TOKTAN_06, matching the plain SELECT.
        kanri.DAO_TableOpen(QStringLiteral("KEY = ?"), {}, {key});
        kanri.DAO_RecFind(1, QStringLiteral("KEY = ?"), {key});
        double sum = kanri.TBRec(QStringLiteral("SYORID")).toAmount().toDouble();
        for (int i = 1; i <= 6; ++i) {
            sum += kanri.TBRec(QStringLiteral("TOKTAN_%1").arg(i, 2, 10, QLatin1Char('0'))).toAmount().toDouble();
        }
        std::vector<std::pair<std::int64_t, QString>> staff;
        c.open(syoku, "SKSYOKU");
        // DAO_TableOpen returns the record count. RecRead(1) gives the first record and RecRead(2)
        // each next one. The loop stops at the count or at the first non-zero status.
        const std::int64_t count = syoku.DAO_TableOpen({}, QStringLiteral("SYOKCD"));
        int status = syoku.DAO_RecRead(1);
        for (std::int64_t i = 1; i <= count && status == 0; ++i) {
            staff.emplace_back(syoku.TBRec(QStringLiteral("SYOKCD")).toInt(),
                               syoku.TBRec(QStringLiteral("SIMKNJ")).toText());
            status = syoku.DAO_RecRead(2);
        }
        std::vector<std::pair<QString, QString>> departments;
        c.open(syozk, "SKSYOZK");
        const std::int64_t dcount = syozk.DAO_TableOpen({}, QStringLiteral("SYOZOK"));
        status = syozk.DAO_RecRead(1);
        for (std::int64_t i = 1; i <= dcount && status == 0; ++i) {
            departments.emplace_back(syozk.TBRec(QStringLiteral("SYOZOK")).toText(),
                                     syozk.TBRec(QStringLiteral("SZKKNJ")).toText());
            status = syozk.DAO_RecRead(2);
        }
        c.open(sykei, "SKSYKEI");
        // The payment table is only opened, uncounted and without criteria; a negative result ends
        // the process.
        if (sykei.DAO_TableOpenUncounted({}, {}) < 0) {
            fail(QStringLiteral("open failed"));
        }
        // One action, so main reports the whole start unchanged. The check below fails if the
        // staff list is short.
        r.records = 1;
        if (staff.size() != kStaff || sum < 0) {
            fail(QStringLiteral("staff list incomplete"));
        }
    });
}

Result startSqlite()
{
    return measure([](Result& r) {
        Plain p;
        // The same seven fields by the same key, read as one row.
        sqlite3_stmt* kanri =
            p.prepare(QStringLiteral("SELECT SYORID, TOKTAN_01, TOKTAN_02, TOKTAN_03, TOKTAN_04, TOKTAN_05, TOKTAN_06 "
                                     "FROM SKKANRI WHERE KEY = ? LIMIT 1"));
        sqlite3_bind_text(kanri, 1, "KANRI", -1, SQLITE_STATIC);
        double sum = 0;
        if (sqlite3_step(kanri) == SQLITE_ROW) {
            sum = readRow(kanri);
        }
        std::vector<std::pair<std::int64_t, QString>> staff;
        // rowid after the sort key keeps equal keys in insertion order.
        sqlite3_stmt* syoku = p.prepare(QStringLiteral("SELECT SYOKCD, SIMKNJ FROM SKSYOKU ORDER BY SYOKCD, rowid"));
        while (sqlite3_step(syoku) == SQLITE_ROW) {
            staff.emplace_back(sqlite3_column_int64(syoku, 0),
                               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(syoku, 1))));
        }
        std::vector<std::pair<QString, QString>> departments;
        sqlite3_stmt* syozk = p.prepare(QStringLiteral("SELECT SYOZOK, SZKKNJ FROM SKSYOZK ORDER BY SYOZOK, rowid"));
        while (sqlite3_step(syozk) == SQLITE_ROW) {
            departments.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(syozk, 0))),
                                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(syozk, 1))));
        }
        if (staff.size() != kStaff || sum < 0) {
            fail(QStringLiteral("staff list incomplete"));
        }
        r.records = 1;
    });
}

Result f11Component()
{
    // Keys, field lists and table opens are done before measure, so only the 200 lookups are
    // timed.
    const std::vector<Key> keys = randomKeys(kInteractiveOps);
    // Only staff columns whose names begin with HATSYO_, HAFYMD_, HAEYMD_ or HATJIU_ are read; the
    // payment record is read in full.
    const QStringList staffFields =
        fieldNames("SKSYOKU").filter(QRegularExpression(QStringLiteral("^(HATSYO|HAFYMD|HAEYMD|HATJIU)_")));
    const QStringList payFields = fieldNames("SKSYKEI");
    Component c;
    clsTbAccess syoku, sykei;
    c.open(syoku, "SKSYOKU");
    c.open(sykei, "SKSYKEI");
    syoku.DAO_TableOpen({}, QStringLiteral("SYOKCD"));
    sykei.DAO_TableOpen({}, {});
    return measure([&](Result& r) {
        double sum = 0;
        for (const Key& k : keys) {
            QElapsedTimer one;
            one.start();
            // Any non-zero status from either find ends the process with "record not found".
            if (syoku.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"), {DbValue::integer(k.staff)}) != 0
                || sykei.DAO_RecFind(1, QString::fromLatin1(kKeyCriteria), paramsOf(k)) != 0) {
                fail(QStringLiteral("record not found"));
            }
            sum += readFields(syoku, staffFields) + readFields(sykei, payFields);
            // Each staff-and-payment lookup is timed on its own, and maxMs keeps the slowest.
            r.maxMs = std::max(r.maxMs, static_cast<double>(one.nsecsElapsed()) / 1e6);
            ++r.records;
        }
        // The only use of sum: printing on one exact value ties the reads to observable output.
        if (sum == 0.5) {
            std::puts("");
        }
    });
}

Result f11Sqlite()
{
    const std::vector<Key> keys = randomKeys(kInteractiveOps);
    const QStringList staffFields =
        fieldNames("SKSYOKU").filter(QRegularExpression(QStringLiteral("^(HATSYO|HAFYMD|HAEYMD|HATJIU)_")));
    Plain p;
    // Selects only the filtered staff columns, the same ones f11Component reads.
    sqlite3_stmt* staff = p.prepare(QStringLiteral("SELECT ") + staffFields.join(QLatin1String(", "))
                                    + QStringLiteral(" FROM SKSYOKU WHERE SYOKCD = ? LIMIT 1"));
    // SELECT * reads every payment column, matching the component's full field list.
    sqlite3_stmt* pay = p.prepare(QStringLiteral("SELECT * FROM SKSYKEI WHERE ") + QString::fromLatin1(kKeyCriteria)
                                  + QStringLiteral(" LIMIT 1"));
    return measure([&](Result& r) {
        double sum = 0;
        for (const Key& k : keys) {
            QElapsedTimer one;
            one.start();
            sqlite3_bind_int64(staff, 1, k.staff);
            bindKey(pay, k);
            if (sqlite3_step(staff) != SQLITE_ROW || sqlite3_step(pay) != SQLITE_ROW) {
                fail(QStringLiteral("record not found"));
            }
            sum += readRow(staff) + readRow(pay);
            // Resetting both statements lets the next key be bound to the same prepared
            // statements.
            sqlite3_reset(staff);
            sqlite3_reset(pay);
            r.maxMs = std::max(r.maxMs, static_cast<double>(one.nsecsElapsed()) / 1e6);
            ++r.records;
        }
        if (sum == 0.5) {
            std::puts("");
        }
    });
}

// Every store writes the values the record already holds, so the data set stays as it is.
Result f12Component()
{
    // With the same seed, these are the first 50 keys of the F11 draw.
    const std::vector<Key> keys = randomKeys(kStores);
    const QStringList payFields = fieldNames("SKSYKEI");
    Component c;
    clsTbAccess sykei;
    c.open(sykei, "SKSYKEI");
    sykei.DAO_TableOpen({}, {});
    // screens[i][f] holds record i's current value of field f, read before measuring, so each
    // store writes back what is already there.
    std::vector<std::vector<DbValue>> screens;
    for (const Key& k : keys) {
        sykei.DAO_RecFind(1, QString::fromLatin1(kKeyCriteria), paramsOf(k));
        std::vector<DbValue> values;
        for (const QString& f : payFields) {
            values.push_back(sykei.TBRec(f));
        }
        screens.push_back(values);
    }
    return measure([&](Result& r) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            QElapsedTimer one;
            one.start();
            // Each step runs only while status is non-negative, and the first negative status is
            // carried to the check. For example, a failed Edit skips the field sets, Update and
            // Commit, and its code is what gets reported.
            int status = sykei.DAO_BeginTrans();
            status = status < 0 ? status : sykei.DAO_RecFind(1, QString::fromLatin1(kKeyCriteria), paramsOf(keys[i]));
            status = status < 0 ? status : sykei.DAO_Edit(true);
            for (int f = 0; f < payFields.size() && status >= 0; ++f) {
                // Sets every field in fieldNames order from the saved values.
                status = sykei.setTBRec(payFields[f], screens[i][static_cast<std::size_t>(f)]);
            }
            status = status < 0 ? status : sykei.DAO_Update();
            status = status < 0 ? status : sykei.DAO_CommitTrans();
            if (status < 0) {
                fail(QStringLiteral("store failed: %1").arg(status));
            }
            r.maxMs = std::max(r.maxMs, static_cast<double>(one.nsecsElapsed()) / 1e6);
            ++r.records;
        }
    });
}

Result f12Sqlite()
{
    const std::vector<Key> keys = randomKeys(kStores);
    const QStringList payFields = fieldNames("SKSYKEI");
    Plain p;
    // rowid comes first, so payment column f sits at result column f+1 (1..N), and the update
    // finds its row by that rowid.
    sqlite3_stmt* find = p.prepare(QStringLiteral("SELECT rowid, * FROM SKSYKEI WHERE ")
                                   + QString::fromLatin1(kKeyCriteria) + QStringLiteral(" LIMIT 1"));
    // With fields A and B, the join gives "UPDATE SKSYKEI SET A = ?, B = ? WHERE rowid = ?": N
    // value placeholders, with the rowid at N+1.
    sqlite3_stmt* update = p.prepare(QStringLiteral("UPDATE SKSYKEI SET ") + payFields.join(QLatin1String(" = ?, "))
                                     + QStringLiteral(" = ? WHERE rowid = ?"));
    // The values each store writes, read beforehand as the screen holds them.
    std::vector<std::vector<std::pair<int, QByteArray>>> screens;
    for (const Key& k : keys) {
        bindKey(find, k);
        sqlite3_step(find);
        std::vector<std::pair<int, QByteArray>> values;
        // Each value is kept as its SQLite type plus its text, so it can be rebound with that
        // type.
        for (int c = 1; c <= payFields.size(); ++c) {
            values.emplace_back(sqlite3_column_type(find, c),
                                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(find, c))));
        }
        screens.push_back(values);
        sqlite3_reset(find);
    }
    return measure([&](Result& r) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            QElapsedTimer one;
            one.start();
            // BEGIN IMMEDIATE takes the write lock at once, so the find and the update run inside
            // one write transaction.
            p.exec("BEGIN IMMEDIATE");
            bindKey(find, keys[i]);
            if (sqlite3_step(find) != SQLITE_ROW) {
                fail(QStringLiteral("record not found"));
            }
            const std::int64_t rowid = sqlite3_column_int64(find, 0);
            sqlite3_reset(find);
            int n = 1;
            for (const auto& [type, text] : screens[i]) {
                // Rebinds by saved type: NULL stays null, text stays text, integers go through
                // toLongLong, and any other type is bound as a double.
                if (type == SQLITE_NULL) {
                    sqlite3_bind_null(update, n);
                } else if (type == SQLITE_TEXT) {
                    sqlite3_bind_text(update, n, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                } else if (type == SQLITE_INTEGER) {
                    sqlite3_bind_int64(update, n, text.toLongLong());
                } else {
                    sqlite3_bind_double(update, n, text.toDouble());
                }
                ++n;
            }
            // After the loop n is N+1, the rowid placeholder.
            sqlite3_bind_int64(update, n, rowid);
            if (sqlite3_step(update) != SQLITE_DONE) {
                fail(QStringLiteral("store failed"));
            }
            sqlite3_reset(update);
            p.exec("COMMIT");
            r.maxMs = std::max(r.maxMs, static_cast<double>(one.nsecsElapsed()) / 1e6);
            ++r.records;
        }
    });
}

// A walk through a selection reading the given fields of each record.
// One connection per process for the walks, so that a second walk is one a
// program makes again on its open database.
Component& sharedComponent()
{
    // Made on the first call and kept for the process. walkComponent calls this before measure, so
    // the first open is untimed and pass 2 reuses the open connection.
    static Component c;
    return c;
}

Plain& sharedPlain()
{
    // The same for plain SQLite: the connection opens on the first call, which walkSqlite makes
    // outside measure.
    static Plain p;
    return p;
}

Result walkComponent(const QString& criteria, const QString& order, const DbParams& params, const QStringList& fields)
{
    Component& c = sharedComponent();
    return measure([&](Result& r) {
        // The table access object is made inside measure, so each pass opens the selection anew on
        // the shared connection.
        clsTbAccess t;
        c.open(t, "SKSYKEI");
        if (t.DAO_TableOpen(criteria, order, params) < 0) {
            fail(QStringLiteral("open failed"));
        }
        double sum = 0;
        // RecRead(1) reads the first record and RecRead(2) each next one; any non-zero status ends
        // the walk.
        for (int status = t.DAO_RecRead(1); status == 0; status = t.DAO_RecRead(2)) {
            sum += readFields(t, fields);
            ++r.records;
        }
        if (sum == 0.5) {
            std::puts("");
        }
    });
}

Result walkSqlite(const QString& where, const QString& order, const std::vector<int>& values, const QStringList& fields)
{
    Plain& p = sharedPlain();
    return measure([&](Result& r) {
        // Built and prepared inside measure, so preparing counts in the time. Each pass adds
        // another statement to sharedPlain, finalized at exit. An empty where and order give
        // "SELECT … FROM SKSYKEI ORDER BY rowid", the insertion order.
        sqlite3_stmt* walk =
            p.prepare(QStringLiteral("SELECT ") + fields.join(QLatin1String(", ")) + QStringLiteral(" FROM SKSYKEI")
                      + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + QStringLiteral(" ORDER BY ")
                      + (order.isEmpty() ? QString() : order + QStringLiteral(", ")) + QStringLiteral("rowid"));
        // values bind as integers to placeholders 1, 2, and so on in order.
        for (std::size_t i = 0; i < values.size(); ++i) {
            sqlite3_bind_int(walk, static_cast<int>(i) + 1, values[i]);
        }
        double sum = 0;
        while (sqlite3_step(walk) == SQLITE_ROW) {
            sum += readRow(walk);
            ++r.records;
        }
        if (sum == 0.5) {
            std::puts("");
        }
    });
}

// The registered data list: a find and finds of the next match in the table's order.
Result findNextComponent(const QString& criteria, const DbParams& params, bool counted = true, bool declared = false)
{
    const QStringList fields = listOf(kListFields);
    Component& c = sharedComponent();
    return measure([&](Result& r) {
        clsTbAccess t;
        c.open(t, "SKSYKEI");
        if (declared) {
            // The declared read fields are set before the open, and the same six list fields are
            // read afterwards.
            t.setTBReadFields(fields);
        }
        // counted picks DAO_TableOpen, otherwise DAO_TableOpenUncounted. Both open in the list's
        // order without criteria, so the finds alone do the filtering.
        if ((counted ? t.DAO_TableOpen({}, QString::fromLatin1(kListOrder))
                     : t.DAO_TableOpenUncounted({}, QString::fromLatin1(kListOrder)))
            < 0) {
            fail(QStringLiteral("open failed"));
        }
        double sum = 0;
        // RecFind(1) finds the first match and RecFind(2) the next in the table's order. Unlike
        // the walks, any non-negative status continues the loop.
        for (int status = t.DAO_RecFind(1, criteria, params); status >= 0;
             status = t.DAO_RecFind(2, criteria, params)) {
            sum += readFields(t, fields);
            ++r.records;
        }
        if (sum == 0.5) {
            std::puts("");
        }
    });
}

using Case = std::function<Result()>;

struct CaseDef {
    const char* name;
    const char* what;
    Case component;
    Case sqlite;
    // Interactive cases run one pass and are reported per action. The others also run a pass 2,
    // reported as "again".
    bool interactive;
};

std::vector<CaseDef> cases()
{
    const QStringList walkFields = listOf(kWalkFields);
    // fy leaves its placeholders unnumbered for the component. fyPlain numbers them ?1 and ?2, the
    // positions walkSqlite binds kFiscalFrom and kFiscalTo to.
    const QString fy = QStringLiteral("SKYUYM >= ? AND SKYUYM <= ?");
    const QString fyPlain = QStringLiteral("SKYUYM >= ?1 AND SKYUYM <= ?2");
    const DbParams fyValues{DbValue::integer(kFiscalFrom), DbValue::integer(kFiscalTo)};
    const QString month = QStringLiteral("SKYUYM = ?");
    const DbParams monthValue{DbValue::integer(kMonth)};
    const QString listOrder = QString::fromLatin1(kListOrder);
    const QStringList listFields = listOf(kListFields);
    // Each find-* case pairs the component's find-next walk with a plain walk over the same
    // criteria, list order and fields.
    return {
        {"start", "payment entry start", startComponent, startSqlite, true},
        {"f11", "F11 read (each)", f11Component, f11Sqlite, true},
        {"f12", "F12 store (each)", f12Component, f12Sqlite, true},
        {"fy-walk", "fiscal-year walk, key order",
         [=] { return walkComponent(fy, QString::fromLatin1(kKeyOrder), fyValues, walkFields); },
         [=] {
             return walkSqlite(fyPlain, QString::fromLatin1(kKeyOrder), {kFiscalFrom, kFiscalTo}, walkFields);
         },
         false},
        {"table-walk", "whole-table walk, insertion order", [=] { return walkComponent({}, {}, {}, walkFields); },
         [=] { return walkSqlite({}, {}, {}, walkFields); }, false},
        {"find-month", "find-next walk over a month", [=] { return findNextComponent(month, monthValue); },
         [=] { return walkSqlite(month, listOrder, {kMonth}, listFields); }, false},
        {"find-month-uncounted", "find-next walk over a month, open uncounted",
         [=] { return findNextComponent(month, monthValue, false); },
         [=] { return walkSqlite(month, listOrder, {kMonth}, listFields); }, false},
        {"find-month-declared", "find-next walk over a month, fields declared",
         [=] { return findNextComponent(month, monthValue, true, true); },
         [=] { return walkSqlite(month, listOrder, {kMonth}, listFields); }, false},
        {"find-year", "find-next walk over a fiscal year", [=] { return findNextComponent(fy, fyValues); },
         [=] {
             return walkSqlite(fyPlain, listOrder, {kFiscalFrom, kFiscalTo}, listFields);
         },
         false},
    };
}

// ---- the parent -------------------------------------------------------------------

Result runChild(const QString& name, const QString& impl, int pass)
{
    QProcess child;
    // Starts this same program as a child with the data folder, case, implementation and pass
    // count; the child prints one line of five numbers.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--data"), dataDir, QStringLiteral("--case"), name, QStringLiteral("--impl"), impl,
                 QStringLiteral("--pass"), QString::number(pass)});
    // Waits without a timeout. A non-zero exit, including fail()'s status 2, ends the parent with
    // the child's stderr.
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        fail(QStringLiteral("case %1 (%2) failed: %3")
                 .arg(name, impl, QString::fromLocal8Bit(child.readAllStandardError())));
    }
    // The fields are ms, cpuMs, maxMs, peakKb and records, in the order the child prints them; a
    // missing field reads as 0.
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    Result r;
    r.ms = parts.value(0).toDouble();
    r.cpuMs = parts.value(1).toDouble();
    r.maxMs = parts.value(2).toDouble();
    r.peakKb = parts.value(3).toLong();
    r.records = parts.value(4).toLong();
    return r;
}

void warmFileCache()
{
    // Reads the whole database file once in 1 MiB (1 << 20) pieces and discards the data, so the
    // runs start after the file has already been read.
    QFile f(dbFile());
    if (f.open(QIODevice::ReadOnly)) {
        while (!f.read(1 << 20).isEmpty()) {
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString caseName;
    QString impl;
    int repeat = 5;
    int pass = 1;
    // By default the data set lives in a data folder beside the executable.
    dataDir = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
    const QStringList args = app.arguments();
    // Arguments are read as flag–value pairs. A trailing flag without a value is ignored, and an
    // unknown flag ends the process with the usage.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--data")) {
            dataDir = QDir(args[i + 1]).absolutePath();
        } else if (args[i] == QLatin1String("--case")) {
            caseName = args[i + 1];
        } else if (args[i] == QLatin1String("--impl")) {
            impl = args[i + 1];
        } else if (args[i] == QLatin1String("--pass")) {
            // Values below 1, or not numbers, become 1.
            pass = std::max(1, args[i + 1].toInt());
        } else if (args[i] == QLatin1String("--repeat")) {
            repeat = std::max(1, args[i + 1].toInt());
        } else {
            fail(QStringLiteral("usage: db_bench [--data DIR] [--repeat N]"));
        }
    }
    // Parent and child both point the settings at the data set before anything else.
    pointSettingsAtData();

    // Child mode runs the case pass times in one process but prints only the last pass, so pass 2
    // times the same work again on the shared connection. Any --impl other than sqlite runs the
    // component.
    if (!caseName.isEmpty()) {
        for (const CaseDef& c : cases()) {
            if (caseName == QLatin1String(c.name)) {
                Result r;
                for (int p = 0; p < pass; ++p) {
                    r = impl == QLatin1String("sqlite") ? c.sqlite() : c.component();
                }
                std::printf("%.3f %.3f %.3f %ld %ld\n", r.ms, r.cpuMs, r.maxMs, r.peakKb, r.records);
                return 0;
            }
        }
        // An unknown case name fails, and runChild reports this text.
        fail(QStringLiteral("no case ") + caseName);
    }

    // Only the parent makes the data set and reads it through once; children are started after
    // this.
    ensureData();
    warmFileCache();
    {
        Plain p;
        sqlite3_stmt* count = p.prepare(QStringLiteral("SELECT count(*) FROM SKSYKEI"));
        sqlite3_step(count);
        std::printf(
            "data set: %s, %lld payment records, %d staff; medians of %d runs, each in a process of its own\n\n",
            qPrintable(dbFile()), static_cast<long long>(sqlite3_column_int64(count, 0)), kStaff, repeat);
    }
    std::printf("Times are the median wall-clock time of the runs; the ratio is of the median CPU time (user +\n"
                "system), which other work on the machine disturbs less. For interactive cases the time is per action "
                "and \"max\" the longest\n"
                "action; for walks the time is the whole walk (records in brackets). Peak: growth of the resident\n"
                "set over the case. \"again\": the same walk a second time in the same process.\n\n");
    std::printf("%-44s %10s %10s %6s  %9s %9s  %9s %9s\n", "case", "component", "sqlite", "ratio", "comp max",
                "sql max", "comp peak", "sql peak");
    for (const CaseDef& c : cases()) {
        // Interactive cases get pass 1 only; walks also get pass 2.
        for (int pass = 1; pass <= (c.interactive ? 1 : 2); ++pass) {
            std::vector<Result> comp, plain;
            // Runs alternate, component then plain, repeat times each, every run in a fresh
            // process.
            for (int i = 0; i < repeat; ++i) {
                comp.push_back(runChild(QString::fromLatin1(c.name), QStringLiteral("component"), pass));
                plain.push_back(runChild(QString::fromLatin1(c.name), QStringLiteral("sqlite"), pass));
            }
            const auto middle = [](const std::vector<Result>& rs) {
                const auto median = [&rs](double Result::*field) {
                    std::vector<double> v;
                    for (const Result& r : rs) {
                        v.push_back(r.*field);
                    }
                    std::sort(v.begin(), v.end());
                    // The median is the upper middle value: with four runs sorted as 1, 2, 3, 4 it
                    // picks 3, and with five runs, the third.
                    return v[v.size() / 2];
                };
                Result m;
                m.ms = median(&Result::ms);
                m.cpuMs = median(&Result::cpuMs);
                m.maxMs = median(&Result::maxMs);
                // The peak is the largest over all runs rather than a median, and records comes
                // from the last run.
                for (const Result& r : rs) {
                    m.peakKb = std::max(m.peakKb, r.peakKb);
                    m.records = r.records;
                }
                return m;
            };
            const Result a = middle(comp);
            const Result b = middle(plain);
            // Interactive figures are per action: for example, F11 with 200 records turns a 100 ms
            // total into 0.50 ms. Walks keep the whole time.
            const double per = c.interactive && a.records > 0 ? static_cast<double>(a.records) : 1.0;
            const double perPlain = c.interactive && b.records > 0 ? static_cast<double>(b.records) : 1.0;
            QString name = QString::fromLatin1(c.what);
            if (!c.interactive) {
                name += QStringLiteral(" (%1)%2").arg(a.records).arg(pass == 2 ? QStringLiteral(" again") : QString());
            }
            // The ratio compares per-action CPU times. For walks, the max columns repeat the whole
            // wall times.
            std::printf("%-44s %8.2fms %8.2fms %6.2f  %7.2fms %7.2fms  %7ldkB %7ldkB\n", qPrintable(name), a.ms / per,
                        b.ms / perPlain, (a.cpuMs / per) / (b.cpuMs / perPlain), c.interactive ? a.maxMs : a.ms,
                        c.interactive ? b.maxMs : b.ms, a.peakKb, b.peakKb);
            std::fflush(stdout);
            // A walk whose two sides returned different record counts ends the run, after its line
            // has been printed.
            if (!c.interactive && a.records != b.records) {
                fail(QStringLiteral("%1: the component gave %2 records, plain SQLite %3")
                         .arg(name)
                         .arg(a.records)
                         .arg(b.records));
            }
        }
    }
    return 0;
}
