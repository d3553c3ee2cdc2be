// Speed of the registered data list on the sample data of 5,000 staff and 13
// fiscal years (about a million payment records), made once in a temporary
// folder (VEK_INI_DIR points there; VEK_BENCH_STAFF=1000 makes a smaller set):
//   - the start: SKSYKEI opened for the detail's finds,
//   - F11 on every box: the staff names, the walk of the fiscal year and the lines,
//   - the first F11 of a session (a connection of its own each time), beside
//     plain SQLite walking the same records into the same lines,
//   - F11 on day-rate staff of junior high schools only,
//   - the detail's find of one record by its five key values.
// At the end the first and the later F11 are printed beside plain SQLite with
// their ratios.

#include "payment_detail.h"
#include "registered_list.h"

#include "bench_data_set.h"
#include "bench_ratio.h"
#include "db_access.h"
#include "sample_data.h"
#include "staff_names.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace vek;
using namespace vek610;

namespace {

// The data set of this process (5,000 staff, 13 fiscal years: about a million payment records).
bench::BenchDataSet& dataSet()
{
    static bench::BenchDataSet data(5000, 13);
    return data;
}

RegisteredList buildListOn(clsDbAccess& db, const ListBoxes& boxes)
{
    QHash<std::int64_t, QString> names;
    vek::readStaffNames(db, names);
    ListBuilder builder(
        {}, [&names](std::int64_t code) { return names.value(code); }, [](int month) { return eraMonthText(month); });
    walkPaymentRecords(db, listCriteria(fiscalYearStart(sample::sampleFacts().processingMonth), boxes), builder);
    return builder.take();
}

RegisteredList buildList(const ListBoxes& boxes)
{
    return buildListOn(dataSet().db(), boxes);
}

void BM_OpenAtStart(benchmark::State& state)
{
    clsDbAccess& db = dataSet().db();
    for (auto _ : state) {
        clsTbAccess sykei;
        sykei.setTBDatabase(db.DBDatabase());
        sykei.setTBNameString(QStringLiteral("SKSYKEI"));
        benchmark::DoNotOptimize(sykei.DAO_TableOpen({}, {}));
    }
}
BENCHMARK(BM_OpenAtStart)->Unit(benchmark::kMillisecond);

void BM_ListEveryBox(benchmark::State& state)
{
    dataSet();
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = static_cast<std::size_t>(buildList({true, true, true, true}).lines.size());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ListEveryBox)->Unit(benchmark::kMillisecond);

// The first F11 after the program started: a connection that has read no
// record yet.
void BM_FirstListOfSession(benchmark::State& state)
{
    dataSet();
    std::size_t lines = 0;
    for (auto _ : state) {
        clsDbAccess db;
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        if (db.DAO_DBOpen() != 0) {
            state.SkipWithError("database not opened");
            break;
        }
        lines = static_cast<std::size_t>(buildListOn(db, {true, true, true, true}).lines.size());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_FirstListOfSession)->Unit(benchmark::kMillisecond);

// The same list on plain SQLite: the staff names and the payment records of
// the fiscal year in list order, fed to the same builder.
void BM_FirstListPlainSqlite(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(dataSet().dbFile());
    std::size_t lines = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            state.SkipWithError("database not opened");
            break;
        }
        QHash<std::int64_t, QString> names;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT SYOKCD, SIMKNJ FROM SKSYOKU ORDER BY SYOKCD, rowid", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::int64_t code = sqlite3_column_int64(stmt, 0);
            if (!names.contains(code)) {
                names.insert(code, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
            }
        }
        sqlite3_finalize(stmt);
        ListBuilder builder(
            {}, [&names](std::int64_t code) { return names.value(code); },
            [](int month) { return eraMonthText(month); });
        sqlite3_prepare_v2(db,
                           "SELECT SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, SYOSYU FROM SKSYKEI WHERE SKYUYM >= ?"
                           " ORDER BY SYOKCD, SKYUYM, KYUSYU, KYUSEQ, rowid",
                           -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, fiscalYearStart(sample::sampleFacts().processingMonth));
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            vek::PaymentKey key;
            key.staffCode = vek::Amount::fromInt(sqlite3_column_int64(stmt, 0));
            key.payType = sqlite3_column_int(stmt, 1);
            key.yearMonth = vek::Amount::fromInt(sqlite3_column_int64(stmt, 2));
            key.appointClass = sqlite3_column_int(stmt, 3);
            key.department = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4)));
            builder.add(key, sqlite3_column_int(stmt, 5));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        lines = static_cast<std::size_t>(builder.list().lines.size());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_FirstListPlainSqlite)->Unit(benchmark::kMillisecond);

// The parts of F11: the staff names alone, and the walk without the lines.
void BM_StaffNames(benchmark::State& state)
{
    clsDbAccess& db = dataSet().db();
    for (auto _ : state) {
        QHash<std::int64_t, QString> names;
        benchmark::DoNotOptimize(vek::readStaffNames(db, names));
    }
}
BENCHMARK(BM_StaffNames)->Unit(benchmark::kMillisecond);

void BM_WalkOnly(benchmark::State& state)
{
    clsDbAccess& db = dataSet().db();
    for (auto _ : state) {
        ListBuilder builder(
            {}, [](std::int64_t) { return QString(); }, [](int) { return QString(); });
        walkPaymentRecords(
            db, listCriteria(fiscalYearStart(sample::sampleFacts().processingMonth), {true, true, true, true}),
            builder);
        benchmark::DoNotOptimize(builder.list().lines.size());
    }
}
BENCHMARK(BM_WalkOnly)->Unit(benchmark::kMillisecond);

// The lines alone: 72,000 records of 5,000 staff fed to the builder.
void BM_LinesOnly(benchmark::State& state)
{
    std::array<QString, 10> jobs;
    jobs.fill(QStringLiteral("教諭"));
    for (auto _ : state) {
        ListBuilder builder(
            jobs, [](std::int64_t) { return QStringLiteral("見本 太郎"); },
            [](int month) { return QString::number(month); });
        builder.reserve(70000);
        for (int staff = 0; staff < 5000; ++staff) {
            for (int i = 0; i < 14; ++i) {
                builder.add({vek::Amount::fromInt(1000001 + staff * 7), 1 + i % 5,
                             vek::Amount::fromInt(202604 + i % 10), 1, QStringLiteral("E4001")},
                            1 + staff % 10);
            }
        }
        benchmark::DoNotOptimize(builder.list().lines.size());
    }
}
BENCHMARK(BM_LinesOnly)->Unit(benchmark::kMillisecond);

void BM_ListDailyJuniorHigh(benchmark::State& state)
{
    dataSet();
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = static_cast<std::size_t>(buildList({false, true, false, true}).lines.size());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ListDailyJuniorHigh)->Unit(benchmark::kMillisecond);

void BM_DetailFind(benchmark::State& state)
{
    clsDbAccess& db = dataSet().db();
    const RegisteredList list = buildList({true, true, true, true});
    clsTbAccess sykei;
    sykei.setTBDatabase(db.DBDatabase());
    sykei.setTBNameString(QStringLiteral("SKSYKEI"));
    sykei.DAO_TableOpen({}, {});
    std::size_t i = 0;
    for (auto _ : state) {
        const vek::RecordKey c = vek::paymentRecordKey(list.keys[i++ * 7919 % list.keys.size()]);
        if (sykei.DAO_RecFind(1, c.criteria, c.params) != 0) {
            state.SkipWithError("record not found");
            break;
        }
        benchmark::DoNotOptimize(detailValues([&sykei](const QString& f) { return sykei.TBRec(f); }));
    }
}
BENCHMARK(BM_DetailFind)->Unit(benchmark::kMicrosecond);

} // namespace

VEK_BENCH_RATIO_MAIN({{"BM_FirstListOfSession", "BM_FirstListPlainSqlite"},
                      {"BM_ListEveryBox", "BM_FirstListPlainSqlite"}})
