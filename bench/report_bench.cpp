// Speed of the two staff master reports on the sample data of 5,000 staff:
//   - vek950: the resident tax totals of a fiscal year (twelve walks over the
//     staff with a municipality) and the summary's print file;
//   - vek515: the roster walk over every staff member and its print file.
// The data set is made once in a temporary folder (VEK_INI_DIR points there).

#include "resident_tax_report.h"
#include "resident_tax_totals.h"
#include "roster_report.h"

#include "db_access.h"
#include "module_state.h"
#include "name_table.h"
#include "print_command_file.h"
#include "bench_data_set.h"
#include "sample_data.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vek;

namespace {

constexpr int kStaff = 5000;

// The data set of this process (5,000 staff, one fiscal year), its name table
// loaded and its print files written into its folder.
bench::BenchDataSet& dataSet()
{
    static bench::BenchDataSet data(kStaff, 1);
    static const bool loaded = [] {
        moduleState().prtPath = data.dir();
        prsNameLoad(4);
        return true;
    }();
    (void)loaded;
    return data;
}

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

void BM_ResidentTaxFiscalYear(benchmark::State& state)
{
    dataSet();
    Opened syoku("VEK.INI", "SKSYOKU", QStringLiteral("KENSHICD > 0"), QStringLiteral("DSPKBN, KENSHICD, SYOKCD"));
    Opened cities("VEKENV.INI", "市町村", QString(), QStringLiteral("KENCD, SHICD"));
    vek950::TotalSelection s;
    for (int o = 1; o <= 7; ++o) {
        s.office[static_cast<std::size_t>(o)] = true;
    }
    s.group.fill(true);
    s.startMonth = 202604;
    s.endMonth = 202703;
    s.monthCount = 12;
    s.periodOnly = state.range(0) == 1;
    vek950::ResidentTaxTables tables;
    std::array<QString, vek950::kOfficeIndexes> captions;
    captions.fill(QStringLiteral("事務所"));
    for (auto _ : state) {
        if (vek950::prsTotalize(syoku.table, s, tables) != 0) {
            state.SkipWithError("read failed");
        }
        vek950::writeSummary({tables, s, captions, QDate(2027, 2, 10), cities.table});
    }
    state.counters["records"] = tables.count(0, 0, 0, 0);
}
BENCHMARK(BM_ResidentTaxFiscalYear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_InsuranceRoster(benchmark::State& state)
{
    dataSet();
    Opened syoku("VEK.INI", "SKSYOKU", QString(), QStringLiteral("SYOKCD"));
    Opened syozk("VEK.INI", "SKSYOZK", QString(), QStringLiteral("SYOZOK"));
    vek515::RosterNames names;
    vek515::RosterRequest request;
    request.insurance = vek515::Insurance::Employment;
    request.kind = vek515::RosterKind::Exit;
    request.month = 202703;
    request.startCode = sample::staffCode(0);
    request.endCode = sample::staffCode(kStaff - 1);
    request.today = QDate(2027, 3, 5);
    vek515::RosterTables tables{syoku.table, syozk.table};
    int total = 0;
    for (auto _ : state) {
        total = vek515::writeRoster(tables, names, request).entries;
    }
    state.counters["listed"] = total;
}
BENCHMARK(BM_InsuranceRoster)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
