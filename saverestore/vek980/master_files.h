#pragma once

// The three master files the master restore reads from a medium: SKKANRI.CSV,
// SKSYOKU.CSV and SKSYOZK.CSV (code page 932, CR LF, one record per line, no
// header, no quoting). Each column is the table field of the same name, by
// position; a text column holds its text as it stands, every other column an
// amount in plain digits. The restore reads the files by these layouts and the
// sample data generator writes its sample files by them.

#include <QList>
#include <QString>

namespace vek980 {

// The masters in the order of the master list.
enum class Master { Management = 0, Staff = 1, Department = 2 };

struct MasterColumn {
    QString field;
    bool text = false; // a text column; otherwise an amount
};

struct MasterFileLayout {
    QString file;  // the file's name in the medium's root
    QString table; // the table it replaces
    QList<MasterColumn> columns;
};
const MasterFileLayout& masterFileLayout(Master master);

} // namespace vek980
