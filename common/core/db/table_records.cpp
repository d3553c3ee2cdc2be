#include "table_records.h"

#include "table_schema.h"

#include <QStringList>

namespace vek {

QList<TableRecord> parseTableRecords(const QString& text)
{
    QList<TableRecord> records;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            records.append(TableRecord{line.mid(1, line.size() - 2), {}});
            continue;
        }
        if (records.isEmpty()) {
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        const QString field = tab < 0 ? line : line.left(tab);
        records.last().fields.append({field.trimmed(), tab < 0 ? QString() : line.mid(tab + 1)});
    }
    return records;
}

QList<TableRecord> builtInTableRecords(const QString& databaseFile)
{
    const char* text =
        detail::builtInSchemaFile((databaseFile.toUpper() + QStringLiteral(".records")).toLatin1().constData());
    return text ? parseTableRecords(QString::fromUtf8(text)) : QList<TableRecord>();
}

} // namespace vek
