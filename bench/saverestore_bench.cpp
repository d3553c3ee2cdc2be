// Speed of the payment data save and restore, each beside plain SQLite doing
// the same work in the same run (medians of the repeats, and their ratio):
//   save           vek975's save of SKSYKEI.CSV and SKBLOCK.CSV (saveBackupFiles)
//                  beside a plain function that reads the same rows with the
//                  sqlite3 C API and writes the same bytes (code page 932, the
//                  same number texts, the same order); both files are compared
//                  byte for byte
//   restore-empty  vek985's restore of that file as the window runs it, into a
//                  data set whose payment table is empty, beside plain SQLite
//                  merging the same file in one transaction with a prepared find
//                  by the five keys and a prepared update or insert
//   restore-full   the same into the full table (every line edits its record)
// After each restore both tables are compared value for value.
//
// The data set is the sample data at N staff and 13 fiscal years (N = 500 by
// default: about 106,000 payment records), made once into the cache folder
// (default build/bench/data-saverestore-N, or --data DIR). The million of the
// sizing target (1,063,912 payment records, 222 MB of backup file) is
//
//   build-rel/bench/saverestore_bench --staff 5000 [--repeat 3]
//
// (VEK_BENCH_STAFF=5000 works too). Each restore runs on a fresh copy of the
// data set; time it in a Release build. The plain side opens its files with
// the engine's default threading mode (a lock around every call), the
// component without it; --plain-nomutex opens the plain side that way too.

#include "payment_restore.h"
#include "payment_save.h"

#include "backup_format.h"
#include "db_access.h"
#include "db_create.h"
#include "ini_file.h"
#include "sample_data.h"
#include "table_schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iconv.h>
#include <string>
#include <vector>

using namespace vek;

namespace {

// Every data set is built with this many fiscal years, at any staff count.
constexpr int kYears = 13;

// Set once in main, before any path helper below is called.
QString cacheDir; // the data set, made once
QString workDir;  // the copies the runs change, the backup files

// Every failure ends the process with exit code 2, with no cleanup of the work folder.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "saverestore_bench: %s\n", qPrintable(what));
    std::exit(2);
}

// The two pristine files are only ever copied from. Each run starts from a fresh copy of one of
// them.
QString pristineFull()
{
    return cacheDir + QStringLiteral("/data/VEK.DAT");
}
QString pristineEmpty()
{
    return cacheDir + QStringLiteral("/empty/VEK.DAT");
}
// This path is the one the component opens: pointSettingsAtWork sets VEK.INI's DB PATH to
// workDir/data and NAME to VEK.DAT.
QString componentData()
{
    return workDir + QStringLiteral("/data/VEK.DAT");
}
QString plainData()
{
    return workDir + QStringLiteral("/plain.dat");
}
// Both medium paths end in a slash, because the layouts' file names are appended to them directly.
QString componentMedium()
{
    return workDir + QStringLiteral("/medium/");
}
QString plainMedium()
{
    return workDir + QStringLiteral("/plain-medium/");
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        fail(QString::fromUtf8(error ? error : "sqlite3_exec"));
    }
}

// With --plain-nomutex the plain side opens its files as the component does,
// without the engine's own locking (a single-threaded program may); by
// default as a plain program does, with the engine's default.
int plainOpenFlags = SQLITE_OPEN_READWRITE;

// Uses plainOpenFlags, so --plain-nomutex also changes every check and copy made through here. A
// locked file is retried for up to 10,000 ms before a call reports busy.
sqlite3* openFile(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, plainOpenFlags, nullptr) != SQLITE_OK) {
        fail(QStringLiteral("cannot open ") + path);
    }
    sqlite3_busy_timeout(db, 10000);
    return db;
}

std::int64_t countRecords(const QString& path)
{
    sqlite3* db = openFile(path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM SKSYKEI", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const std::int64_t n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return n;
}

// The target is removed first, because QFile::copy does not overwrite an existing file.
void copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        fail(QStringLiteral("cannot copy ") + from + QStringLiteral(" to ") + to);
    }
}

// The cache counts as complete only when both files exist. Otherwise the whole folder is wiped and
// rebuilt. The empty copy is the full file with every SKSYKEI row deleted and then vacuumed, so
// the other tables stay identical.
void ensureData(int staff)
{
    if (QFileInfo::exists(pristineFull()) && QFileInfo::exists(pristineEmpty())) {
        return;
    }
    const QString folder = cacheDir + QStringLiteral("/data");
    QDir(cacheDir).removeRecursively();
    QDir().mkpath(folder);
    std::printf("making the data set (%d staff, %d fiscal years) in %s ...\n", staff, kYears, qPrintable(folder));
    std::fflush(stdout);
    QString error = db::createDeliveredFiles(folder, TableSchema::kFinalStep);
    if (error.isEmpty()) {
        error = sample::fillSampleData(folder, sample::SampleOptions{staff, kYears, 1});
    }
    if (!error.isEmpty()) {
        QDir(cacheDir).removeRecursively();
        fail(error);
    }
    QDir().mkpath(cacheDir + QStringLiteral("/empty"));
    copyFile(pristineFull(), pristineEmpty());
    sqlite3* db = openFile(pristineEmpty());
    exec(db, "DELETE FROM SKSYKEI");
    exec(db, "VACUUM");
    sqlite3_close_v2(db);
}

// Points VEK_INI_DIR at workDir/ini and writes a VEK.INI there, so the component's
// clsDbAccess("VEK.INI") opens componentData(). It must run before any component run.
void pointSettingsAtWork()
{
    const QString ini = workDir + QStringLiteral("/ini");
    QDir().mkpath(ini);
    QDir().mkpath(workDir + QStringLiteral("/data"));
    QDir().mkpath(componentMedium());
    QDir().mkpath(plainMedium());
    qputenv("VEK_INI_DIR", QFile::encodeName(ini));
    IniFile::write(ini + QStringLiteral("/VEK.INI"), QStringLiteral("DB"), QStringLiteral("PATH"),
                   workDir + QStringLiteral("/data"));
    IniFile::write(ini + QStringLiteral("/VEK.INI"), QStringLiteral("DB"), QStringLiteral("NAME"),
                   QStringLiteral("VEK.DAT"));
}

// ---- plain C++ and SQLite -----------------------------------------------------

// One iconv descriptor per direction for the texts that are not ASCII.
struct Iconv {
    // The descriptor is opened in the constructor and closed in the destructor; one object is
    // reused for every conversion in one direction.
    Iconv(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(cd); }
    void append(const char* text, std::size_t bytes, std::string& out)
    {
        // Resets the descriptor's shift state, so each text converts independently of the one
        // before.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const std::size_t at = out.size();
        // Every CP932 character needs at most three UTF-8 bytes, and UTF-8 to CP932 never grows,
        // so three times the input plus eight bytes is enough room. The string is cut back to the
        // written end afterwards.
        out.resize(at + bytes * 3 + 8);
        char* in = const_cast<char*>(text);
        char* dst = out.data() + at;
        std::size_t inLeft = bytes;
        std::size_t outLeft = out.size() - at;
        // Any byte sequence that fails to convert ends the process.
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1)) {
            fail(QStringLiteral("plain: a text that does not convert"));
        }
        out.resize(static_cast<std::size_t>(dst - out.data()));
    }
    iconv_t cd;
};

// Pure ASCII text is copied as is on both sides and skips iconv.
bool isAscii(const char* text, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

void appendInteger(std::string& out, std::int64_t value)
{
    char digits[24];
    // 24 characters hold any int64 in decimal, sign included.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// A real as an amount of four decimals: "0.1021", "12.5".
void appendReal(std::string& out, double value)
{
    // Rounds to a whole number of ten-thousandths, then prints the sign, the integer part and up
    // to four decimals with trailing zeros removed. For 12.5: raw 125000, integer part 12,
    // fraction 5000, digits "5000" trimmed to "5", giving "12.5". -0.1021 gives "-0.1021". A zero
    // fraction prints no point: 3.0 gives "3".
    const auto raw = static_cast<std::int64_t>(std::nearbyint(value * 10000.0));
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    if (raw < 0) {
        out += '-';
    }
    appendInteger(out, static_cast<std::int64_t>(magnitude / 10000));
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        char f[5] = {char('0' + fraction / 1000), char('0' + fraction / 100 % 10), char('0' + fraction / 10 % 10),
                     char('0' + fraction % 10), 0};
        int len = 4;
        // Safe to trim: the fraction is non-zero, so some digit is not '0'.
        while (f[len - 1] == '0') {
            --len;
        }
        out += '.';
        out.append(f, static_cast<std::size_t>(len));
    }
}

// Writes the rows of a query, every column a value, to a code page 932 file.
void plainWriteTable(sqlite3* db, const QString& sql, const QString& path, Iconv& toCp932)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) {
        fail(QStringLiteral("plain: cannot write ") + path);
    }
    // Each row becomes the columns in SELECT order, separated by commas and ended by CRLF.
    const int columns = sqlite3_column_count(stmt);
    std::string out;
    out.reserve(1 << 20);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0) {
                out += ',';
            }
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                appendInteger(out, sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                appendReal(out, sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
                if (isAscii(text, bytes)) {
                    out.append(text, bytes);
                } else {
                    toCp932.append(text, bytes, out);
                }
                break;
            }
            // NULLs and blobs write nothing, which leaves an empty field between commas.
            default:
                break;
            }
        }
        out += "\r\n";
        // Writes out and clears the buffer before it grows past its 1 MiB reservation.
        if (out.size() >= (1 << 20) - 4096) {
            std::fwrite(out.data(), 1, out.size(), file);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), file);
    // The close result is checked, so a failed flush of the last buffered bytes also ends the
    // process.
    if (std::fclose(file) != 0) {
        fail(QStringLiteral("plain: cannot write ") + path);
    }
    sqlite3_finalize(stmt);
}

void plainSave(const QString& dbPath, const QString& dir)
{
    sqlite3* db = openFile(dbPath);
    Iconv toCp932("CP932", "UTF-8");
    // Both SELECTs run inside one transaction, so both files come from the same state of the
    // database.
    exec(db, "BEGIN");
    const saverestore::BackupLayout& payments = saverestore::paymentLayout();
    const saverestore::BackupLayout& blocks = saverestore::blockLayout();
    // Fields, table and file name all come from the component's own layouts, which keeps the
    // columns, their order and the file names the same as the component's save; sameFiles relies
    // on that.
    plainWriteTable(db, QStringLiteral("SELECT %1 FROM %2").arg(payments.fields.join(u','), payments.table),
                    dir + payments.file, toCp932);
    plainWriteTable(db,
                    QStringLiteral("SELECT %1 FROM %2 WHERE KEY = '%3'")
                        .arg(blocks.fields.join(u','), blocks.table, blocks.params.front().toText()),
                    dir + blocks.file, toCp932);
    exec(db, "COMMIT");
    sqlite3_close_v2(db);
}

// Merges the payment backup file: every line edits the record of its five keys
// or adds one, in one transaction; the file's values win.
void plainRestore(const QString& dbPath, const QString& file)
{
    constexpr int kColumns = saverestore::kPaymentColumns;
    sqlite3* db = openFile(dbPath);
    const saverestore::BackupLayout& layout = saverestore::paymentLayout();
    const QStringList& columns = layout.fields;
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* insert = nullptr;
    // IS makes NULL match NULL in the first four keys; SYOZOK uses =, so a NULL there never
    // matches. Among duplicates, the lowest rowid is the one edited.
    const QByteArray findSql = "SELECT rowid FROM SKSYKEI WHERE SYOKCD IS ?1 AND KYUSYU IS ?2 AND SKYUYM IS ?3 "
                               "AND KYUSEQ IS ?4 AND SYOZOK = ?5 ORDER BY rowid LIMIT 1";
    // Every column is bound in layout order, and the rowid goes last, at index kColumns + 1.
    const QByteArray updateSql = (QStringLiteral("UPDATE SKSYKEI SET ") + columns.join(QStringLiteral(" = ?, "))
                                  + QStringLiteral(" = ? WHERE rowid = ?"))
                                     .toUtf8();
    const QByteArray insertSql =
        (QStringLiteral("INSERT INTO SKSYKEI (") + columns.join(u',') + QStringLiteral(") VALUES (")
         + QStringList(kColumns, QStringLiteral("?")).join(u',') + u')')
            .toUtf8();
    if (sqlite3_prepare_v2(db, findSql.constData(), -1, &find, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, updateSql.constData(), -1, &update, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, insertSql.constData(), -1, &insert, nullptr) != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    std::FILE* in = std::fopen(QFile::encodeName(file).constData(), "rb");
    if (!in) {
        fail(QStringLiteral("plain: cannot read ") + file);
    }
    Iconv fromCp932("UTF-8", "CP932");
    std::string text;
    // IMMEDIATE takes the write lock at the start, so no reader can block the first write midway
    // through the merge.
    exec(db, "BEGIN IMMEDIATE");
    char* line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    // Binds one field by its layout column, numbered from 1. Text: an empty field becomes a single
    // space; ASCII is bound as is; anything else is converted from CP932 into the shared buffer.
    // Numbers: an empty field becomes 0 or NULL by the column's rule; a field with a point becomes
    // a double; any other becomes an int64, and is left at 0 if it does not parse.
    const auto bindValue = [&](sqlite3_stmt* stmt, int index, int column, const char* value, std::size_t bytes) {
        const saverestore::BackupColumn& rule = layout.columns[static_cast<std::size_t>(column - 1)];
        if (rule.kind == db::FieldKind::Text) {
            if (bytes == 0) {
                sqlite3_bind_text(stmt, index, " ", 1, SQLITE_STATIC);
            } else if (isAscii(value, bytes)) {
                sqlite3_bind_text(stmt, index, value, static_cast<int>(bytes), SQLITE_TRANSIENT);
            } else {
                text.clear();
                fromCp932.append(value, bytes, text);
                // SQLITE_TRANSIENT copies the converted text, so the shared buffer can be reused
                // for the next field.
                sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        } else if (bytes == 0) {
            if (rule.empty == saverestore::EmptyValue::Zero) {
                sqlite3_bind_int64(stmt, index, 0);
            } else {
                sqlite3_bind_null(stmt, index);
            }
        } else if (std::memchr(value, '.', bytes)) {
            sqlite3_bind_double(stmt, index, std::strtod(std::string(value, bytes).c_str(), nullptr));
        } else {
            std::int64_t n = 0;
            std::from_chars(value, value + bytes, n);
            sqlite3_bind_int64(stmt, index, n);
        }
    };
    // Each entry is a pointer into the line buffer and a length. They are valid only until the
    // next getline.
    std::vector<std::pair<const char*, std::size_t>> values(kColumns);
    while ((length = getline(&line, &capacity, in)) > 0) {
        std::size_t end = static_cast<std::size_t>(length);
        // Strips the CR and LF, so the last field does not carry the line ending.
        while (end > 0 && (line[end - 1] == '\n' || line[end - 1] == '\r')) {
            --end;
        }
        std::size_t start = 0;
        // Fields past the end of a short line come out empty: start is clamped to end, which gives
        // a zero length.
        for (int c = 0; c < kColumns; ++c) {
            std::size_t stop = start;
            while (stop < end && line[stop] != ',') {
                ++stop;
            }
            values[static_cast<std::size_t>(c)] = {line + std::min(start, end),
                                                   std::min(stop, end) - std::min(start, end)};
            start = stop + 1;
        }
        // The first five fields are the find's five keys, bound to ?1 to ?5.
        for (int c = 1; c <= 5; ++c) {
            bindValue(find, c, c, values[static_cast<std::size_t>(c - 1)].first,
                      values[static_cast<std::size_t>(c - 1)].second);
        }
        sqlite3_stmt* write = insert;
        // The rowid is copied into the update before the reset, because column values are no
        // longer valid after sqlite3_reset.
        if (sqlite3_step(find) == SQLITE_ROW) {
            write = update;
            sqlite3_bind_int64(update, kColumns + 1, sqlite3_column_int64(find, 0));
        }
        sqlite3_reset(find);
        // Every column is rebound for each line, so no binding is left over from the previous line
        // on the reused statement.
        for (int c = 1; c <= kColumns; ++c) {
            bindValue(write, c, c, values[static_cast<std::size_t>(c - 1)].first,
                      values[static_cast<std::size_t>(c - 1)].second);
        }
        if (sqlite3_step(write) != SQLITE_DONE) {
            fail(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        // The reset lets the same prepared statement run again for the next line.
        sqlite3_reset(write);
    }
    std::free(line);
    std::fclose(in);
    // The whole file is committed at once, so the timing includes a single commit.
    exec(db, "COMMIT");
    sqlite3_finalize(find);
    sqlite3_finalize(update);
    sqlite3_finalize(insert);
    sqlite3_close_v2(db);
}

// ---- checks -----------------------------------------------------------------

bool sameFiles(const QString& a, const QString& b)
{
    // Files of different sizes are rejected before any byte is read. The rest is compared in 1 MiB
    // chunks.
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) {
        return false;
    }
    while (!fa.atEnd()) {
        if (fa.read(1 << 20) != fb.read(1 << 20)) {
            return false;
        }
    }
    return true;
}

// Every value of the payment table in rowid order, as one hash.
std::size_t tableHash(const QString& path)
{
    // Reading in rowid order and mixing the rowid and each value's type code means NULL, '', 0 and
    // 0.0 hash differently. The same rows under other rowids also differ.
    sqlite3* db = openFile(path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM SKSYKEI ORDER BY rowid", -1, &stmt, nullptr);
    std::size_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) {
            // Each byte is xored into the hash, and the hash is then multiplied by the constant.
            hash = (hash ^ p[i]) * 1099511628211ULL;
        }
    };
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(stmt, c);
            mix(&type, sizeof type);
            if (type == SQLITE_INTEGER) {
                const std::int64_t v = sqlite3_column_int64(stmt, c);
                mix(&v, sizeof v);
            } else if (type == SQLITE_FLOAT) {
                const double v = sqlite3_column_double(stmt, c);
                mix(&v, sizeof v);
            } else if (type == SQLITE_TEXT) {
                mix(sqlite3_column_text(stmt, c), static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return hash;
}

// ---- the runs -----------------------------------------------------------------

// Wall-clock and processor milliseconds of a run (the machine may be shared:
// the processor time of this process is the steadier figure).
struct Timing {
    // Both values are in milliseconds.
    double wall = 0;
    double cpu = 0;
};
// Each timed call appends here. runRestore and the save block clear it before their runs.
std::vector<Timing> lastRuns;

// User plus system time of this process, in milliseconds.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double timed(const std::function<void()>& run)
{
    QElapsedTimer t;
    // Processor time is read before the timer starts and after the run ends, so each figure covers
    // exactly the run.
    const double cpu = cpuMs();
    t.start();
    run();
    lastRuns.push_back({static_cast<double>(t.nsecsElapsed()) / 1e6, cpuMs() - cpu});
    return lastRuns.back().wall;
}

// Takes the vector by value and sorts that copy. An odd count gives the middle value ({3, 1, 2}
// gives 2); an even count averages the two middle ones ({4, 1, 3, 2} gives 2.5).
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The medians of the component's and the plain runs; `runs` holds both
// kinds in the order they ran, told apart by `isComponent`.
void report(const char* name, const std::vector<Timing>& runs, const std::vector<bool>& isComponent, bool same)
{
    // The ratios are component over plain: medians of 300 ms and 200 ms print 1.50. "DIFFERENT" is
    // printed when the output check failed.
    std::vector<double> cw, cc, pw, pc;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        (isComponent[i] ? cw : pw).push_back(runs[i].wall);
        (isComponent[i] ? cc : pc).push_back(runs[i].cpu);
    }
    std::printf("%-14s %10.0f ms %10.0f ms %7.2f   (processor %.0f / %.0f ms: %.2f)   %s\n", name, median(cw),
                median(pw), median(cw) / median(pw), median(cc), median(pc), median(cc) / median(pc),
                same ? "identical" : "DIFFERENT");
    std::fflush(stdout);
}

// The restore as the window runs it.
vek985::RestoreResult windowRestore(clsDbAccess& db, const QString& path, const vek985::RestoreChoice& choice)
{
    // The default RestoreChoice is used by both restore runs.
    return vek985::mergeBackupFile(db, path, choice);
}

// Runs both sides of repeat r; each goes first in every other repeat.
template <typename Component, typename Plain>
void runInTurn(int r, const Component& component, const Plain& plain)
{
    // Repeat 0 runs the component first, repeat 1 the plain side first, and so on. This way any
    // gain from running second falls on each side in turn.
    if (r % 2 == 0) {
        component();
        plain();
    } else {
        plain();
        component();
    }
}

// The file restored is the one the component's save wrote to its medium, so the save must run
// first.
void runRestore(const char* name, const QString& pristine, int repeat)
{
    const QString file = componentMedium() + saverestore::paymentLayout().file;
    lastRuns.clear();
    std::vector<bool> kinds;
    bool same = true;
    const auto runComponent = [&] {
        // The copy is made outside timed(), so only the restore itself is measured.
        copyFile(pristine, componentData());
        kinds.push_back(true);
        timed([&] {
            clsDbAccess db;
            db.setDBIniNameString(QStringLiteral("VEK.INI"));
            if (db.DAO_DBOpen() != 0) {
                fail(QStringLiteral("cannot open the work copy"));
            }
            const vek985::RestoreResult result = windowRestore(db, file, {});
            if (!result.ok()) {
                fail(QStringLiteral("restore failed: ") + result.reason() + QString::number(result.status));
            }
            db.DAO_DBClose();
        });
    };
    const auto runPlain = [&] {
        copyFile(pristine, plainData());
        kinds.push_back(false);
        timed([&] { plainRestore(plainData(), file); });
    };
    for (int r = 0; r < repeat; ++r) {
        runInTurn(r, runComponent, runPlain);
        // Only the first repeat is checked. At that point both work copies hold one restore each
        // from the same pristine file.
        if (r == 0) {
            same = tableHash(componentData()) == tableHash(plainData())
                && countRecords(componentData()) == countRecords(plainData());
        }
    }
    report(name, lastRuns, kinds, same);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The staff count comes from the environment when VEK_BENCH_STAFF is set, or 500 otherwise.
    // --staff overrides both.
    int staff = qEnvironmentVariableIsSet("VEK_BENCH_STAFF") ? qEnvironmentVariableIntValue("VEK_BENCH_STAFF") : 500;
    int repeat = 3;
    QString data;
    bool saveOnly = false;
    bool restoreOnly = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--staff") && i + 1 < args.size()) {
            staff = args[++i].toInt();
        } else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size()) {
            // Repeat counts below 1 are raised to 1.
            repeat = std::max(1, args[++i].toInt());
        } else if (args[i] == QLatin1String("--data") && i + 1 < args.size()) {
            data = args[++i];
        } else if (args[i] == QLatin1String("--plain-nomutex")) {
            plainOpenFlags |= SQLITE_OPEN_NOMUTEX;
        } else if (args[i] == QLatin1String("--save-only")) {
            saveOnly = true;
        } else if (args[i] == QLatin1String("--restore-only")) {
            restoreOnly = true;
        } else {
            // Any unknown argument, or a value flag given with no value after it, stops the
            // program with the usage text.
            fail(QStringLiteral("usage: saverestore_bench [--staff N] [--repeat N] [--data DIR] [--plain-nomutex] "
                                "[--save-only|--restore-only]"));
        }
    }
    const QString bench = QCoreApplication::applicationDirPath();
    // By default the cache folder sits beside the executable, one folder per staff count.
    cacheDir = data.isEmpty() ? bench + QStringLiteral("/data-saverestore-") + QString::number(staff) : data;
    workDir = cacheDir + QStringLiteral("/work");
    ensureData(staff);
    // Clears any work folder left by an earlier run before the settings and copies are made.
    QDir(workDir).removeRecursively();
    pointSettingsAtWork();
    // Both saves read this copy: the component through VEK.INI, and the plain side by its path.
    copyFile(pristineFull(), componentData());

    std::printf("payment records: %lld, repeats: %d (medians)\n", static_cast<long long>(countRecords(pristineFull())),
                repeat);
    std::printf("%-14s %13s %13s %7s   (processor time: component / plain: ratio)\n", "work", "component", "plain",
                "ratio");

    // The save, which also makes the file the restores read.
    {
        lastRuns.clear();
        std::vector<bool> kinds;
        const auto runComponent = [&] {
            kinds.push_back(true);
            timed([&] {
                clsDbAccess db;
                db.setDBIniNameString(QStringLiteral("VEK.INI"));
                if (db.DAO_DBOpen() != 0 || !vek975::saveBackupFiles(db, componentMedium()).ok()) {
                    fail(QStringLiteral("save failed"));
                }
                db.DAO_DBClose();
            });
        };
        const auto runPlain = [&] {
            kinds.push_back(false);
            timed([&] { plainSave(componentData(), plainMedium()); });
        };
        // With --restore-only the save still runs once, because the restores need its file; it is
        // just not reported.
        for (int r = 0; r < (restoreOnly ? 1 : repeat); ++r) {
            runInTurn(r, runComponent, runPlain);
        }
        // Only the files of the last repeat are compared, since each repeat overwrites both media.
        const bool same = sameFiles(componentMedium() + saverestore::paymentLayout().file,
                                    plainMedium() + saverestore::paymentLayout().file)
            && sameFiles(componentMedium() + saverestore::blockLayout().file,
                         plainMedium() + saverestore::blockLayout().file);
        if (!restoreOnly) {
            report("save", lastRuns, kinds, same);
        }
        std::printf("%-14s %s: %lld bytes\n", "", qPrintable(saverestore::paymentLayout().file),
                    static_cast<long long>(QFileInfo(componentMedium() + saverestore::paymentLayout().file).size()));
    }
    // The empty-table restore runs first, then the full one. Each copies its pristine file again
    // before every run.
    if (!saveOnly) {
        runRestore("restore-empty", pristineEmpty(), repeat);
        runRestore("restore-full", pristineFull(), repeat);
    }
    // Only the work folder is removed. The cached data set stays for the next run.
    QDir(workDir).removeRecursively();
    return 0;
}
