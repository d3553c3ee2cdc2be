#pragma once

// The name the save dialog proposes for the staff master text file, and the
// extension a chosen name gets.

#include <QDate>
#include <QString>

namespace vek720 {

// "MstTxt" + today as yymmdd + ".csv" while nothing was saved in this run of the
// program; after n confirmed saves "MstTxt" + yymmdd + "(n).csv".
QString proposedFileName(const QDate& today, int saveCount);

// The chosen name, with ".csv" appended unless it already ends in ".csv" in any case.
QString withCsvExtension(const QString& name);

} // namespace vek720
