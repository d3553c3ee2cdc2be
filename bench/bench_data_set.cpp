/*
 * Builds a throwaway sample database for a benchmark and opens it on demand. The constructor
 * writes VEK.INI and VEKENV.INI into the temporary folder, points VEK_INI_DIR there, then creates
 * the delivered files under data and fills them with sample data. Any error ends the process. db()
 * opens VEK.DAT through those settings once and returns the same connection on every later call.
 */
#include "bench_data_set.h"

#include "db_create.h"
#include "ini_file.h"
#include "sample_data.h"
#include "table_schema.h"

#include <QDir>
#include <QFile>

namespace vek::bench {

BenchDataSet::BenchDataSet(int defaultStaff, int years)
{
    const QString data = dir_.path() + QStringLiteral("/data");
    QDir().mkpath(data);
    qputenv("VEK_INI_DIR", QFile::encodeName(dir_.path()));
    for (const char* name : {"VEK.INI", "VEKENV.INI"}) {
        const QString ini = dir_.path() + u'/' + QString::fromLatin1(name);
        IniFile::write(ini, QStringLiteral("DB"), QStringLiteral("PATH"), data);
        IniFile::write(ini, QStringLiteral("DB"), QStringLiteral("NAME"),
                       QString::fromLatin1(name) == u"VEK.INI" ? QStringLiteral("VEK.DAT")
                                                               : QStringLiteral("VEKENV.DAT"));
    }
    QString error = db::createDeliveredFiles(data, TableSchema::kFinalStep);
    if (error.isEmpty()) {
        sample::SampleOptions options;
        // An environment value wins whenever it is present, even if it is 0 or not a number. Only
        // its presence is tested, and qEnvironmentVariableIntValue then yields 0.
        options.staffCount = qEnvironmentVariableIsSet("VEK_BENCH_STAFF")
            ? qEnvironmentVariableIntValue("VEK_BENCH_STAFF")
            : defaultStaff;
        options.years =
            qEnvironmentVariableIsSet("VEK_BENCH_YEARS") ? qEnvironmentVariableIntValue("VEK_BENCH_YEARS") : years;
        error = sample::fillSampleData(data, options);
    }
    if (!error.isEmpty()) {
        qFatal("%s", qPrintable(error));
    }
}

clsDbAccess& BenchDataSet::db()
{
    if (!opened_) {
        db_.setDBIniNameString(QStringLiteral("VEK.INI"));
        if (db_.DAO_DBOpen() != 0) {
            qFatal("database not opened");
        }
        opened_ = true;
    }
    return db_;
}

} // namespace vek::bench
