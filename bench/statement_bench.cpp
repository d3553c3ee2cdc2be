// Speed of the payment breakdown statements (F6) on the sample data, made once
// in a temporary folder (VEK_INI_DIR points there; VEK_BENCH_STAFF sets the
// number of staff, 1,000 when not set): monthly pay of monthly staff over every
// block, from the key to the print command file OVL.TMP.

#include "statement_report.h"

#include "app_paths.h"
#include "db_access.h"
#include "db_create.h"
#include "ini_file.h"
#include "module_state.h"
#include "sample_data.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vek;
using namespace vek100;

namespace {

class DataSet {
public:
    static DataSet& get()
    {
        static DataSet data;
        return data;
    }
    clsDbAccess& db() { return db_; }

private:
    DataSet()
    {
        const QString data = dir_.path() + QStringLiteral("/data");
        QDir(dir_.path()).mkdir(QStringLiteral("data"));
        qputenv("VEK_INI_DIR", QFile::encodeName(dir_.path()));
        paths::setProgramDir(dir_.path());
        for (const char* ini : {"VEK.INI", "VEKENV.INI"}) {
            const QString file = dir_.path() + u'/' + QString::fromLatin1(ini);
            IniFile::write(file, QStringLiteral("DB"), QStringLiteral("PATH"), data);
            IniFile::write(file, QStringLiteral("DB"), QStringLiteral("NAME"),
                           QString::fromLatin1(ini) == u"VEK.INI" ? QStringLiteral("VEK.DAT") : QStringLiteral("VEKENV.DAT"));
        }
        if (const QString made = db::createDeliveredFiles(data, TableSchema::kFinalStep); !made.isEmpty()) {
            qFatal("%s", qPrintable(made));
        }
        sample::SampleOptions options;
        options.staffCount = qEnvironmentVariableIsSet("VEK_BENCH_STAFF") ? qEnvironmentVariableIntValue("VEK_BENCH_STAFF") : 1000;
        options.years = 1;
        if (const QString error = sample::fillSampleData(data, options); !error.isEmpty()) {
            qFatal("%s", qPrintable(error));
        }
        db_.setDBIniNameString(QStringLiteral("VEK.INI"));
        if (db_.DAO_DBOpen() != 0) {
            qFatal("database not opened");
        }
    }

    QTemporaryDir dir_;
    clsDbAccess db_;
};

// F6 as the window runs it: its tables open, every block of monthly pay chosen.
void BM_StatementFromKey(benchmark::State& state)
{
    clsDbAccess& db = DataSet::get().db();
    clsTbAccess kanri;
    clsTbAccess syozk;
    clsTbAccess syoku;
    for (auto [table, name] : {std::pair{&kanri, "SKKANRI"}, {&syozk, "SKSYOZK"}, {&syoku, "SKSYOKU"}}) {
        table->setTBDatabase(db.DBDatabase());
        table->setTBNameString(QString::fromLatin1(name));
    }
    kanri.DAO_TableOpen(QStringLiteral("KEY = ?"), QString(), {DbValue::text(QStringLiteral("KANRI"))});
    syozk.DAO_TableOpenUncounted({}, {});
    syoku.DAO_TableOpenUncounted({}, {});
    StatementRequest request;
    request.payKind = 1;
    request.group = StaffGroup::Monthly;
    for (int block = 1; block <= 22; ++block) {
        request.blocks << block;
    }
    int pages = 0;
    for (auto _ : state) {
        ScopedModuleState fresh;
        StatementTables tables{db, kanri, syozk, syoku};
        const ReportRun run = writeStatement(tables, request, [&kanri] {
            return loadStatementTexts(kanri.TBRec(QStringLiteral("SYORID")).toAmount(), nullptr);
        });
        if (run.outcome != ReportRun::Outcome::Written) {
            state.SkipWithError("no statement written");
            break;
        }
        pages = run.pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_StatementFromKey)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
