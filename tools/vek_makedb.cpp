// Makes the database files the system is delivered with: VEK.DAT and
// VEKENV.DAT at the current layout with their first-start records, in the
// folder given on the command line. A file that already exists is left as it
// is (it may hold a user's data).
//
//   vek_makedb <folder> [--oldest]
//
// --oldest makes them at the layout before every upgrade step instead (to try
// the menu's upgrade by hand).

#include "db_create.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vek_makedb <folder> [--oldest]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool oldest = argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("--oldest");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vek_makedb: cannot make %s\n", argv[1]);
        return 1;
    }
    QStringList made;
    const QString error = vek::db::createDeliveredFiles(folder, oldest ? 0 : vek::TableSchema::kFinalStep, &made);
    for (const QString& path : made) {
        std::printf("vek_makedb: made %s\n", path.toLocal8Bit().constData());
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "vek_makedb: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
