// Speed and memory of the staff master export (vek720) on the sample data set
// (5,000 staff unless VEK_BENCH_STAFF says otherwise; VEK_BENCH_YEARS payment
// years, 1 unless set), beside plain SQLite writing the same file in the same run:
//   - the export as the window runs it: F12 with every range empty, every
//     column and the first date style, into a file chosen in the save dialog,
//     the result grid filled and shown (offscreen);
//   - plain SQLite: the same rows read with the sqlite3 C API, the department
//     names read once into a hash, the same text rules, the same bytes written
//     and put on the disk (fdatasync), as the window's file is before it shows;
//   - the builder and its file alone, without the window and its grid.
// Both files are compared byte for byte. Each side runs VEK_BENCH_ROUNDS times
// (5 unless set), alternating; the medians of wall time, CPU time of the thread,
// peak added memory (VmHWM over VmRSS before the run, the peak reset before each
// run) and memory kept after the run are printed with their ratios.

#include "frm_vek720.h"
#include "staff_texts.h"

#include "bench_data_set.h"
#include "cp932_text.h"
#include "message_seam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

using namespace vek;

namespace {

constexpr int kDefaultStaff = 5000;

int envInt(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

// A field of /proc/self/status in kB.
long statusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ':';
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return 0;
}

// Returns freed heap to the system and resets the peak resident size, so that
// the next run's peak is its own.
void settleMemory()
{
    malloc_trim(0);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// CPU time of this thread, less disturbed than the wall clock when the machine is busy.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Sample {
    double ms = 0;
    double cpuMs = 0;
    double peakMb = 0; // peak resident size over the size before the run
    double keptMb = 0; // resident size after the run over the size before it
};

template <class Fn>
Sample measure(Fn&& run)
{
    settleMemory();
    const long before = statusKb("VmRSS");
    QElapsedTimer timer;
    const double cpu = threadCpuMs();
    timer.start();
    run();
    Sample s;
    s.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    s.cpuMs = threadCpuMs() - cpu;
    s.peakMb = static_cast<double>(statusKb("VmHWM") - before) / 1024.0;
    s.keptMb = static_cast<double>(statusKb("VmRSS") - before) / 1024.0;
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The export as the clerk runs it: the window kept after the run, as the grid stays shown.
// paintCpuMs: the part of it spent on the repaint after F12.
void runWindow(std::unique_ptr<vek720::frmVek720>& window, const QString& path, Sample& sample, double& paintCpuMs)
{
    window.reset();
    window = std::make_unique<vek720::frmVek720>([] { return QDate(2027, 1, 15); });
    window->setSaveFileChooser([path](QWidget*, const vek720::SaveDialogRequest&) { return path; });
    window->show();
    vek::ui::processEvents();
    sample = measure([&] {
        window->prsPf11();
        const double painted = threadCpuMs();
        vek::ui::processEvents();
        paintCpuMs = threadCpuMs() - painted;
    });
    if (!window->gridShown() || window->griMain->recordRows() <= 0) {
        qFatal("the export wrote no rows");
    }
}

// The builder and the file alone, without the window and its grid: what the
// database component and the text rules cost beside the grid.
void runBuilder(const QString& path)
{
    vek720::StaffCsvBuilder builder;
    builder.prsMstInit(nullptr);
    for (int entry = 0; entry < vek720::kOutputEntryCount; ++entry) {
        builder.prsOutFlgSet(entry, true);
    }
    Cp932LineWriter out(path);
    if (builder.prsDbOpen(vek720::prfWhereMake({}), QString()) != 0 || !out.open()
        || !out.writeLine(builder.prfTitleLine())) {
        qFatal("the builder failed");
    }
    bool written = true;
    const int status = builder.prsDataLines([&] { written = written && out.writeLine(builder.line()); });
    if (status != 0 || !written || builder.prsDbClose() != 0 || !out.commit()) {
        qFatal("the builder failed");
    }
}

const char* text(sqlite3_stmt* stmt, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return t ? t : "";
}

// A column as the database component reads it.
DbValue value(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return DbValue::integer(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return DbValue::number(Amount::fromDouble(sqlite3_column_double(stmt, column)));
    case SQLITE_TEXT:
        return DbValue::text(QString::fromUtf8(text(stmt, column), sqlite3_column_bytes(stmt, column)));
    default:
        return {};
    }
}

// The same file on plain SQLite: the department names once, then every staff
// record in insertion order through the same text rules.
bool runPlain(const QString& dbFile, const QString& path, const vek720::StaffNames& names)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(dbFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        return false;
    }
    QHash<QString, QString> departments;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT SYOZOK, SZKKNJ FROM SKSYOZK ORDER BY rowid", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString code = QString::fromUtf8(text(stmt, 0));
        if (!departments.contains(code)) {
            departments.insert(code, vek720::shortDepartmentName(QString::fromUtf8(text(stmt, 1))));
        }
    }
    sqlite3_finalize(stmt);

    QHash<QString, int> fieldColumn;
    QStringList fields;
    for (int c = 0; c < vek720::kColumnCount; ++c) {
        const QString& field = vek720::column(c).field;
        if (!fieldColumn.contains(field)) {
            fieldColumn.insert(field, static_cast<int>(fields.size()));
            fields << field;
        }
    }
    const QByteArray sql =
        ("SELECT " + fields.join(u',') + " FROM SKSYOKU WHERE SYOKCD >= ? AND SYOKCD <= ? ORDER BY rowid").toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, 0);
    sqlite3_bind_int64(stmt, 2, 9999999);

    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out) {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return false;
    }
    const vek720::ColumnChoice all = vek720::ColumnChoice::all();
    const auto writeLine = [out](const QString& line) {
        const QByteArray bytes = cp932::encode(line).bytes;
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out);
        std::fwrite("\r\n", 1, 2, out);
    };
    writeLine(vek720::titleLine(all));
    const vek720::FieldReader reader = [&](const QString& field) { return value(stmt, fieldColumn.value(field)); };
    const vek720::DepartmentLookup department = [&](const QString& code) {
        const auto found = departments.constFind(code);
        return found == departments.constEnd() ? DepartmentName{} : DepartmentName{*found, 0, true};
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const vek720::ColumnValues values = vek720::columnValues(reader, names, department, 1);
        writeLine(vek720::dataLine(values.texts, all));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // On the disk before it counts as written, as the window's file is.
    const bool synced = std::fflush(out) == 0 && fdatasync(fileno(out)) == 0;
    return std::fclose(out) == 0 && synced;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    bench::BenchDataSet data(kDefaultStaff, envInt("VEK_BENCH_YEARS", 1));
    const int rounds = std::max(1, envInt("VEK_BENCH_ROUNDS", 5));
    QTemporaryDir out;
    const QString windowFile = out.filePath(QStringLiteral("window.csv"));
    const QString plainFile = out.filePath(QStringLiteral("plain.csv"));

    const QString builderFile = out.filePath(QStringLiteral("builder.csv"));
    std::unique_ptr<vek720::frmVek720> window;
    std::vector<double> builderCpu, builderPeak, paintCpu;
    std::vector<double> windowMs, windowCpu, windowPeak, windowKept, plainMs, plainCpu, plainPeak, plainKept;
    int rows = 0;
    qsizetype gridBytes = 0;
    for (int r = 0; r < rounds; ++r) {
        Sample w;
        double paint = 0;
        runWindow(window, windowFile, w, paint);
        paintCpu.push_back(paint);
        rows = window->griMain->recordRows();
        gridBytes = window->griMain->rows().textBytes();
        const vek720::StaffNames names = window->builder().names();
        window.reset(); // the plain side runs without the window's grid in memory
        const Sample p = measure([&] {
            if (!runPlain(data.dbFile(), plainFile, names)) {
                qFatal("the plain export failed");
            }
        });
        const Sample b = measure([&] { runBuilder(builderFile); });
        builderCpu.push_back(b.cpuMs);
        builderPeak.push_back(b.peakMb);
        windowMs.push_back(w.ms);
        windowCpu.push_back(w.cpuMs);
        plainCpu.push_back(p.cpuMs);
        windowPeak.push_back(w.peakMb);
        windowKept.push_back(w.keptMb);
        plainMs.push_back(p.ms);
        plainPeak.push_back(p.peakMb);
        plainKept.push_back(p.keptMb);
        std::printf("round %d: window %.1f ms (cpu %.1f) peak +%.1f MB | plain %.1f ms (cpu %.1f) peak +%.1f MB\n",
                    r + 1, w.ms, w.cpuMs, w.peakMb, p.ms, p.cpuMs, p.peakMb);
        std::fflush(stdout);
    }
    const QByteArray windowBytes = fileBytes(windowFile);
    const bool same =
        !windowBytes.isEmpty() && windowBytes == fileBytes(plainFile) && windowBytes == fileBytes(builderFile);

    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\nvek720 export, %d staff x %d columns, %lld bytes, files %s\n", rows, vek720::kColumnCount,
                static_cast<long long>(windowBytes.size()), same ? "identical" : "DIFFER");
    std::printf("the grid keeps %.1f MB of texts\n", static_cast<double>(gridBytes) / 1048576.0);
    std::printf("%-22s %10s %10s %12s %12s\n", "median of rounds", "time ms", "cpu ms", "peak +MB", "kept +MB");
    std::printf("%-22s %10.1f %10.1f %12.1f %12.1f\n", "window (F12, grid)", median(windowMs), median(windowCpu),
                median(windowPeak), median(windowKept));
    std::printf("%-22s %10.1f %10.1f %12.1f %12.1f\n", "plain SQLite", median(plainMs), median(plainCpu),
                median(plainPeak), median(plainKept));
    std::printf("%-22s %10s %10.1f\n", "  of which repaint", "", median(paintCpu));
    std::printf("%-22s %10s %10.1f %12.1f\n", "builder, no grid", "", median(builderCpu), median(builderPeak));
    std::printf("%-22s %10.2f %10.2f %12.2f %12.2f\n", "ratio", ratio(median(windowMs), median(plainMs)),
                ratio(median(windowCpu), median(plainCpu)), ratio(median(windowPeak), median(plainPeak)),
                ratio(median(windowKept), median(plainKept)));
    return same ? 0 : 1;
}
