/*
 * Builds a new SQLite file from a schema layout and a list of records. Writer wraps one connection
 * whose first error sticks: once it is set, every later exec does nothing and returns false, so
 * fillTables issues its statements without checking each one and reads the error once at the end.
 * createDatabaseFile writes everything inside one transaction into a temporary file beside the
 * target and renames it only when no error was recorded. createDeliveredFiles runs it for each
 * delivered file not yet present.
 */
#include "db_create.h"

#include "app_paths.h"
#include "db_field.h"
#include "db_sql_check.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace vek::db {
namespace {

class Writer {
public:
    // Opens with the create flag, so a missing file is made; on failure the message is set and
    // every exec after it is skipped.
    explicit Writer(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            error_ = QStringLiteral("cannot create ") + path;
        }
    }
    ~Writer() { sqlite3_close_v2(db_); }

    // Prepares, binds, steps once and finalizes; success means SQLITE_DONE, so a statement that
    // yields a row counts as a failure. `values` bind to parameters 1, 2, ... in order.
    bool exec(const QString& sql, const QList<StoredValue>& values = {})
    {
        if (!error_.isEmpty()) {
            return false;
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            error_ = QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(": ") + sql;
            return false;
        }
        for (int i = 0; i < values.size(); ++i) {
            const StoredValue& v = values[i];
            switch (v.type) {
            case StoredValue::Type::Null:
                sqlite3_bind_null(stmt, i + 1);
                break;
            case StoredValue::Type::Integer:
                sqlite3_bind_int64(stmt, i + 1, v.integer);
                break;
            case StoredValue::Type::Real:
                sqlite3_bind_double(stmt, i + 1, v.real);
                break;
            case StoredValue::Type::Text:
                // SQLITE_TRANSIENT makes SQLite copy the text, since the UTF-8 buffer is a
                // temporary that is gone once this statement ends.
                sqlite3_bind_text(stmt, i + 1, v.text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
                break;
            }
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            error_ = QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(": ") + sql;
            return false;
        }
        return true;
    }

    QString error() const { return error_; }
    // Replaces any earlier message; from then on every exec is skipped, as after a failed
    // statement.
    void fail(const QString& why) { error_ = why; }

private:
    sqlite3* db_ = nullptr;
    QString error_;
};

// The kind a record's text is converted to: only Text and Integer have kinds of their own, and
// every other schema type is stored as a Number.
FieldKind kindOf(SchemaField::Type type)
{
    switch (type) {
    case SchemaField::Type::Text:
        return FieldKind::Text;
    case SchemaField::Type::Integer:
        return FieldKind::Int16;
    default:
        return FieldKind::Number;
    }
}

StoredValue textValue(const QString& text)
{
    StoredValue v;
    v.type = StoredValue::Type::Text;
    v.text = text;
    return v;
}

// The field-properties table comes first, then each table with its indexes (numbered from 1) and
// one properties row per field that has any. A value that does not convert stops at once; a failed
// statement only leaves its error in the writer.
bool fillTables(Writer& w, const TableSchema& layout, const QList<TableRecord>& records)
{
    w.exec(fieldPropsCreateSql());
    for (const SchemaTable& table : layout.tables()) {
        w.exec(TableSchema::createSql(table));
        for (int i = 0; i < table.indexes.size(); ++i) {
            w.exec(TableSchema::indexSql(table.indexes[i], i + 1));
        }
        for (const SchemaField& f : table.fields) {
            if (!f.hasProperties()) {
                continue;
            }
            // Without decimal places the default-constructed value is bound for DECIMALPLACES.
            StoredValue decimals;
            if (f.decimals) {
                decimals.type = StoredValue::Type::Integer;
                decimals.integer = *f.decimals;
            }
            w.exec(QStringLiteral("INSERT INTO ") + quoteIdentifier(kFieldPropsTable)
                       + QStringLiteral(" VALUES (?, ?, ?, ?, ?)"),
                   {textValue(table.name), textValue(f.name), textValue(QStringLiteral("Standard")), decimals,
                    textValue(f.description)});
        }
    }
    for (const TableRecord& record : records) {
        const SchemaTable* table = layout.table(record.table);
        if (!table) {
            continue; // a table this layout does not have yet
        }
        QStringList names;
        QStringList marks;
        QList<StoredValue> values;
        for (const auto& [name, text] : record.fields) {
            const SchemaField* field = table->field(name);
            if (!field) {
                continue;
            }
            StoredValue v;
            if (toStored(kindOf(field->type), DbValue::text(text), &v) != 0) {
                w.fail(QStringLiteral("value does not fit %1.%2: %3").arg(record.table, name, text));
                return false;
            }
            names << quoteIdentifier(field->name);
            marks << QStringLiteral("?");
            values << v;
        }
        // Only the fields the layout knows are named, so the table's other columns get their SQL
        // defaults.
        w.exec(QStringLiteral("INSERT INTO ") + quoteIdentifier(table->name) + QStringLiteral(" (") + names.join(u',')
                   + QStringLiteral(") VALUES (") + marks.join(u',') + u')',
               values);
    }
    return w.error().isEmpty();
}

} // namespace

QString fieldPropsCreateSql()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(kFieldPropsTable)
        + QStringLiteral(
               " (TABLENAME TEXT COLLATE NOCASE, FIELDNAME TEXT COLLATE NOCASE, FORMAT TEXT, DECIMALPLACES INTEGER, "
               "DESCRIPTION TEXT)");
}

QString createDatabaseFile(const QString& path, const TableSchema& layout, const QList<TableRecord>& records)
{
    // Names are found without regard to case, so "vek.dat" is the same file as
    // "VEK.DAT": a new file beside it would hide the data it holds.
    const QFileInfo info(path);
    if (info.exists() || !paths::findCaseBlind(info.absolutePath(), info.fileName()).isEmpty()) {
        return QStringLiteral("already exists: ") + path;
    }
    // A temporary left by an earlier failed run is removed, so the writer creates a fresh file
    // instead of opening an old one.
    const QString temporary = path + QStringLiteral(".new");
    QFile::remove(temporary);
    QString error;
    {
        Writer w(temporary);
        w.exec(QStringLiteral("BEGIN"));
        fillTables(w, layout, records);
        w.exec(QStringLiteral("COMMIT"));
        error = w.error();
    }
    if (error.isEmpty() && !QFile::rename(temporary, path)) {
        error = QStringLiteral("cannot write ") + path;
    }
    // Any failure, the rename included, leaves no temporary behind, and the target is written only
    // when complete.
    if (!error.isEmpty()) {
        QFile::remove(temporary);
    }
    return error;
}

// A failure is collected as one line and does not stop the other file; `made` receives only the
// files written.
QString createDeliveredFiles(const QString& folder, int step, QStringList* made)
{
    QStringList errors;
    for (const QString& file : {TableSchema::kMainFile, TableSchema::kEnvironmentFile}) {
        if (!paths::findCaseBlind(folder, file).isEmpty()) {
            continue;
        }
        const QString path = folder + u'/' + file;
        const QString error =
            createDatabaseFile(path, TableSchema::builtIn(file).layout(step), builtInTableRecords(file));
        if (!error.isEmpty()) {
            errors << error;
        } else if (made) {
            made->append(path);
        }
    }
    return errors.join(u'\n');
}

} // namespace vek::db
