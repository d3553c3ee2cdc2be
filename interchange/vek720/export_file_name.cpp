/*
 * Builds the save dialog's proposed name from today and the count of confirmed saves, so
 * 2027-01-25 after two saves gives MstTxt270125(2).csv, and appends a missing ".csv" to a chosen
 * name.
 */
#include "export_file_name.h"

namespace vek720 {

QString proposedFileName(const QDate& today, int saveCount)
{
    const QString stem = QStringLiteral("MstTxt") + today.toString(QStringLiteral("yyMMdd"));
    if (saveCount <= 0) {
        return stem + QStringLiteral(".csv");
    }
    return stem + u'(' + QString::number(saveCount) + QStringLiteral(").csv");
}

QString withCsvExtension(const QString& name)
{
    if (name.right(4).compare(QLatin1String(".csv"), Qt::CaseInsensitive) == 0) {
        return name;
    }
    return name + QStringLiteral(".csv");
}

} // namespace vek720
