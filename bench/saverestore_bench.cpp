// Speed of the payment data save and restore on a payment table of 100,000
// records with every saved field filled:
//   - the save of both backup files to a folder,
//   - the check of the whole backup file,
//   - the merge of the file back into the table (every line edits its record).
// The data set is made once in a temporary folder (VEK_INI_DIR points there).

#include "payment_restore.h"
#include "payment_save.h"

#include "backup_format.h"
#include "db_access.h"
#include "db_create.h"
#include "ini_file.h"
#include "table_schema.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace vek;

namespace {

constexpr int kRecords = 100000;

class DataSet {
public:
    static DataSet& get()
    {
        static DataSet data;
        return data;
    }
    QString file() const { return dir_.path() + QStringLiteral("/VEK.DAT"); }
    QString medium() const { return dir_.path() + QStringLiteral("/medium/"); }

private:
    DataSet()
    {
        qputenv("VEK_INI_DIR", QFile::encodeName(dir_.path()));
        QDir(dir_.path()).mkdir(QStringLiteral("medium"));
        const QString ini = dir_.path() + QStringLiteral("/VEK.INI");
        IniFile::write(ini, QStringLiteral("DB"), QStringLiteral("PATH"), dir_.path());
        IniFile::write(ini, QStringLiteral("DB"), QStringLiteral("NAME"), QStringLiteral("VEK.DAT"));
        const QString made = db::createDatabaseFile(file(), TableSchema::builtIn(TableSchema::kMainFile), {});
        if (!made.isEmpty()) {
            qFatal("%s", qPrintable(made));
        }
        const QStringList& columns = saverestore::paymentColumns();
        QStringList marks(columns.size(), QStringLiteral("?"));
        const QByteArray sql = QStringLiteral("INSERT INTO SKSYKEI (%1) VALUES (%2)")
                                   .arg(columns.join(u','), marks.join(u','))
                                   .toUtf8();
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
        for (int i = 0; i < kRecords; ++i) {
            for (int c = 1; c <= columns.size(); ++c) {
                sqlite3_bind_int64(insert, c, 100 + (i + c) % 5000);
            }
            sqlite3_bind_int64(insert, 1, 1000000 + i / 10);
            sqlite3_bind_int(insert, 2, 1 + i % 5);
            sqlite3_bind_int(insert, 3, 202604 + (i % 10) / 5);
            sqlite3_bind_int(insert, 4, i % 5 == 0 ? 1 : 0);
            sqlite3_bind_text(insert, 5, "E4001", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 7, "２級", -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 62, 0.1021);
            sqlite3_bind_int(insert, 72, 1);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    QTemporaryDir dir_;
};

struct Opened {
    Opened()
    {
        DataSet::get();
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        if (db.DAO_DBOpen() != 0) {
            qFatal("cannot open the benchmark database");
        }
    }
    clsDbAccess db;
};

void BM_Save(benchmark::State& state)
{
    Opened o;
    for (auto _ : state) {
        if (!vek975::saveBackupFiles(o.db, DataSet::get().medium()).ok()) {
            state.SkipWithError("save failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_CheckFile(benchmark::State& state)
{
    Opened o;
    vek975::saveBackupFiles(o.db, DataSet::get().medium());
    for (auto _ : state) {
        if (!vek985::checkBackupFile(DataSet::get().medium() + saverestore::kPaymentFile, {}).ok()) {
            state.SkipWithError("check failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Merge(benchmark::State& state)
{
    Opened o;
    vek975::saveBackupFiles(o.db, DataSet::get().medium());
    for (auto _ : state) {
        if (!vek985::mergeBackupFile(o.db, DataSet::get().medium() + saverestore::kPaymentFile, {}).ok()) {
            state.SkipWithError("merge failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

} // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CheckFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
