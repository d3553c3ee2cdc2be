#pragma once

// The records a newly delivered database file holds (data/schema/<file>.records):
// a line "[TABLE]" starts a record, each following line "FIELD <TAB> value"
// sets one field (numbers as decimal texts); lines starting with "#" are notes.

#include <QList>
#include <QPair>
#include <QString>

namespace vek {

struct TableRecord {
    QString table;
    QList<QPair<QString, QString>> fields; // field name, value text
};

QList<TableRecord> parseTableRecords(const QString& text);
// The built-in first-start records of "VEK.DAT" or "VEKENV.DAT".
QList<TableRecord> builtInTableRecords(const QString& databaseFile);

} // namespace vek
