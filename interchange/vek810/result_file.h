#pragma once

// The calculation result file GKSYKEI.csv read whole and checked before the
// import stores anything: a file that cannot be read, a damaged line (not code
// page 932, a NUL byte, far longer than 74 columns can be), a last line without
// its line end (a file cut short), or an amount column holding a value that is
// no number or that its payment record field cannot hold is refused with its
// line (and column), and nothing of it is stored. An empty amount column reads
// as 0, as the import stores it.

#include <QString>
#include <QStringList>

namespace vek810 {

struct ResultFile {
    QStringList lines;
    QString fault; // why the file is refused; empty when it passes
    bool ok() const { return fault.isEmpty(); }
};

ResultFile readResultFile(const QString& path);

} // namespace vek810
