// Makes a sample data set for trying the programs: the database pair in the
// folder (made like vek_makedb when missing), filled with the fictitious
// sample data; with --medium also a folder standing for a removable medium
// with the files other systems deliver, with --deploy the deployment settings
// file of the sample (home prefecture, master password).
//
//   vek_sampledata <folder> [--staff N] [--years Y] [--seed S] [--medium <folder>] [--deploy <file>]

#include "db_create.h"
#include "sample_data.h"

#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace {

constexpr const char* kUsage =
    "usage: vek_sampledata <folder> [--staff N] [--years Y] [--seed S] [--medium <folder>] [--deploy <file>]\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return usage();
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // An option in place of the folder would be taken as a folder's name.
    if (folder == QLatin1String("--help") || folder == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (folder.startsWith(u'-')) {
        return usage();
    }
    vek::sample::SampleOptions options;
    QString medium;
    QString deploy;
    for (int i = 2; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (i + 1 >= argc) {
            return usage();
        }
        const QString value = QString::fromLocal8Bit(argv[++i]);
        bool ok = true;
        if (option == QLatin1String("--staff")) {
            options.staffCount = value.toInt(&ok);
            ok = ok && options.staffCount > 0 && options.staffCount <= 9999;
        } else if (option == QLatin1String("--years")) {
            options.years = value.toInt(&ok);
            ok = ok && options.years > 0 && options.years <= 50;
        } else if (option == QLatin1String("--seed")) {
            options.seed = value.toUInt(&ok);
        } else if (option == QLatin1String("--medium")) {
            medium = value;
        } else if (option == QLatin1String("--deploy")) {
            deploy = value;
        } else {
            ok = false;
        }
        if (!ok) {
            return usage();
        }
    }

    QElapsedTimer timer;
    timer.start();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vek_sampledata: cannot make %s\n", argv[1]);
        return 1;
    }
    QString error = vek::db::createDeliveredFiles(folder, vek::TableSchema::kFinalStep);
    if (error.isEmpty()) {
        error = vek::sample::fillSampleData(folder, options);
    }
    if (error.isEmpty() && !medium.isEmpty()) {
        error = vek::sample::writeSampleMedium(medium, options);
    }
    if (error.isEmpty() && !deploy.isEmpty()) {
        error = vek::sample::writeSampleDeploySettings(deploy);
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "vek_sampledata: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("vek_sampledata: %d staff, %d fiscal year(s) in %s (%.1f s)\n", options.staffCount, options.years,
                folder.toLocal8Bit().constData(), timer.elapsed() / 1000.0);
    return 0;
}
