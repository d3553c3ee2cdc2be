#pragma once

// The sample data pair a benchmark runs on, made once in a temporary folder with
// its settings files (VEK_INI_DIR points there). VEK_BENCH_STAFF and
// VEK_BENCH_YEARS in the environment set the number of staff and of fiscal
// years in place of the benchmark's own (5,000 and 13: about a million payment
// records).

#include "db_access.h"

#include <QString>
#include <QTemporaryDir>

namespace vek::bench {

class BenchDataSet {
public:
    BenchDataSet(int defaultStaff, int years);
    BenchDataSet(const BenchDataSet&) = delete;
    BenchDataSet& operator=(const BenchDataSet&) = delete;

    QString dir() const { return dir_.path(); }
    QString dbFile() const { return dir_.path() + QStringLiteral("/data/VEK.DAT"); }
    // VEK.DAT through the settings, opened on first use.
    clsDbAccess& db();

private:
    QTemporaryDir dir_;
    clsDbAccess db_;
    bool opened_ = false;
};

} // namespace vek::bench
