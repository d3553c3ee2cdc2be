// Speed of the payment breakdown statements (F6) on the sample data, made once
// in a temporary folder (VEK_INI_DIR points there; VEK_BENCH_STAFF sets the
// number of staff, 1,000 when not set): monthly pay of monthly staff over every
// block, from the key to the print command file OVL.TMP.

#include "statement_report.h"

#include "app_paths.h"
#include "db_access.h"
#include "module_state.h"
#include "bench_data_set.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vek;
using namespace vek100;

namespace {

// The data set of this process (1,000 staff, one fiscal year).
bench::BenchDataSet& dataSet()
{
    static bench::BenchDataSet data(1000, 1);
    paths::setProgramDir(data.dir());
    return data;
}

// F6 as the window runs it: its tables open, every block of monthly pay chosen.
void BM_StatementFromKey(benchmark::State& state)
{
    clsDbAccess& db = dataSet().db();
    clsTbAccess kanri;
    clsTbAccess syozk;
    for (auto [table, name] : {std::pair{&kanri, "SKKANRI"}, {&syozk, "SKSYOZK"}}) {
        table->setTBDatabase(db.DBDatabase());
        table->setTBNameString(QString::fromLatin1(name));
    }
    kanri.DAO_TableOpen(QStringLiteral("KEY = ?"), QString(), {DbValue::text(QStringLiteral("KANRI"))});
    syozk.DAO_TableOpenUncounted({}, {});
    StatementRequest request;
    request.payKind = 1;
    request.group = StaffGroup::Monthly;
    for (int block = 1; block <= 22; ++block) {
        request.blocks << block;
    }
    int pages = 0;
    for (auto _ : state) {
        ScopedModuleState fresh;
        StatementTables tables{db, kanri, syozk};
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
