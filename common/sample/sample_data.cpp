/*
 * Writes the data set that SampleModel produces into the two database files, the medium's CSV
 * files and the deployment settings. fillSampleData fills the main file first, and fills the
 * environment file only when that succeeded. Each fill runs in one transaction of a DbWriter,
 * which prepares one INSERT per table from the table schema and stores values as the database
 * component does. The medium files take each record's fields in the column order of the reading
 * program's layout. Every function returns an empty string on success, else the first error text.
 */
#include "sample_data.h"

#include "sample_model.h"

#include "master_files.h"
#include "prefecture_columns.h"
#include "result_columns.h"

#include "app_paths.h"
#include "cp932_text.h"
#include "db_field.h"
#include "db_sql_check.h"
#include "ini_file.h"
#include "table_schema.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <sqlite3.h>

#include <memory>

namespace vek::sample {

// Only the fields without member initialisers are set here; every call builds a fresh copy.
SampleFacts sampleFacts()
{
    SampleFacts f;
    f.otherPrefectures = {8, 13, 26, 28};
    f.calculationFile = QString::fromUtf16(vek810::kResultFileName);
    return f;
}

// Example: 40 staff give 10, raised to the floor of 12; 10000 staff give 2500, cut to 1578, which
// is twice the per-kind limit of 789.
int departmentCount(const SampleOptions& options)
{
    // Each school kind has at most 789 department codes whose office the
    // code rule gives (see the generator).
    return std::clamp(std::max(1, options.staffCount) / 4, 12, 1578);
}

// Example: n = 3 gives 1000001 + 3 × 7 = 1000022.
int staffCode(int n)
{
    const SampleFacts f = sampleFacts();
    return f.firstStaffCode + n * f.staffCodeStep;
}

namespace {

// Writes records straight into one database file with prepared statements,
// storing each value as the database component stores it.
class DbWriter {
public:
    // The first failure is kept in error_ and makes every later exec, count and insert return at
    // once, so callers can chain calls and read error() once at the end.
    DbWriter(const QString& path, const TableSchema& layout) : layout_(layout)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            error_ = QStringLiteral("cannot open ") + path;
            return;
        }
        // Waits up to 5000 ms for another connection's lock before a statement fails; synchronous
        // OFF skips waiting for the disk on each write while a whole data set is inserted.
        sqlite3_busy_timeout(db_, 5000);
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }
    // Finalizing the cached statements first lets sqlite3_close_v2 release the connection at once
    // rather than deferring it.
    ~DbWriter()
    {
        for (auto it = statements_.begin(); it != statements_.end(); ++it) {
            sqlite3_finalize(it.value().stmt);
        }
        sqlite3_close_v2(db_);
    }

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    bool exec(const QString& sql)
    {
        if (!ok()) {
            return false;
        }
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The failing SQL is appended, so the error names the statement.
            error_ = QString::fromUtf8(message ? message : "?") + QStringLiteral(": ") + sql;
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // The number of rows of a table (-1 on failure).
    qint64 count(const QString& table, const QString& where = {})
    {
        if (!ok()) {
            return -1;
        }
        sqlite3_stmt* stmt = nullptr;
        // where goes in as raw SQL, so callers pass a ready condition such as SYOKCD <> 0; only
        // the table name is quoted.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + db::quoteIdentifier(table)
            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        // COUNT(*) gives one row even for an empty table, so anything but SQLITE_ROW from the
        // first step is a failure.
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK
            || sqlite3_step(stmt) != SQLITE_ROW) {
            error_ = QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(": ") + sql;
            sqlite3_finalize(stmt);
            return -1;
        }
        const qint64 n = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    }

    // Adds a record; every record of a table must name the same fields in the same order.
    bool insert(const QString& table, const Record& record)
    {
        if (!ok()) {
            return false;
        }
        // The statement is built from the first record given for this table and is cached under
        // the table name as passed.
        Prepared* p = prepared(table, record);
        if (!p) {
            return false;
        }
        const QList<Field>& fields = record.fields();
        // Only the number of fields is compared with the cached statement; values are bound by
        // position, so keeping the field order is up to the caller.
        if (fields.size() != p->kinds.size()) {
            error_ = QStringLiteral("record of %1 with another field list").arg(table);
            return false;
        }
        // Resetting ends the previous run so the cached statement can step again; every parameter
        // is bound anew below.
        sqlite3_reset(p->stmt);
        for (int i = 0; i < fields.size(); ++i) {
            const Field& f = fields[i];
            db::StoredValue v;
            const DbValue value = f.isText ? DbValue::text(f.text) : DbValue::number(f.number);
            // toStored converts by the column's kind; a nonzero result means the value does not
            // fit that kind, and the insert stops with the field named.
            if (db::toStored(p->kinds[i], value, &v) != 0) {
                error_ = QStringLiteral("value does not fit %1.%2").arg(table, f.name);
                return false;
            }
            switch (v.type) {
            case db::StoredValue::Type::Null:
                sqlite3_bind_null(p->stmt, i + 1);
                break;
            case db::StoredValue::Type::Integer:
                sqlite3_bind_int64(p->stmt, i + 1, v.integer);
                break;
            case db::StoredValue::Type::Real:
                sqlite3_bind_double(p->stmt, i + 1, v.real);
                break;
            case db::StoredValue::Type::Text: {
                const QByteArray utf8 = v.text.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because utf8 is
                // destroyed at the end of this case.
                sqlite3_bind_text(p->stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (sqlite3_step(p->stmt) != SQLITE_DONE) {
            error_ = QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(" (") + table + u')';
            return false;
        }
        return true;
    }

private:
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        QList<db::FieldKind> kinds;
    };

    // Checks every field of the record against the schema before preparing, so an unknown table or
    // field fails here and nothing is cached.
    Prepared* prepared(const QString& table, const Record& record)
    {
        auto it = statements_.find(table);
        if (it != statements_.end()) {
            return &it.value();
        }
        const SchemaTable* t = layout_.table(table);
        if (!t) {
            error_ = QStringLiteral("no table ") + table;
            return nullptr;
        }
        Prepared p;
        QStringList names;
        QStringList marks;
        for (const Field& f : record.fields()) {
            const SchemaField* field = t->field(f.name);
            if (!field) {
                error_ = QStringLiteral("no field %1.%2").arg(table, f.name);
                return nullptr;
            }
            names << db::quoteIdentifier(field->name);
            marks << QStringLiteral("?");
            // Schema Integer columns are stored as Int16, Text as Text, and any other type as
            // Number.
            p.kinds << (field->type == SchemaField::Type::Text          ? db::FieldKind::Text
                            : field->type == SchemaField::Type::Integer ? db::FieldKind::Int16
                                                                        : db::FieldKind::Number);
        }
        const QString sql = QStringLiteral("INSERT INTO ") + db::quoteIdentifier(t->name) + QStringLiteral(" (")
            + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &p.stmt, nullptr) != SQLITE_OK) {
            error_ = QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(": ") + sql;
            return nullptr;
        }
        return &statements_.insert(table, p).value();
    }

    sqlite3* db_ = nullptr;
    // A reference: the schema must outlive the writer, as the local layout in each fill function
    // does.
    const TableSchema& layout_;
    QString error_;
    // Keyed by the table name as passed to insert; holds the statement and the column kinds in
    // bind order.
    QHash<QString, Prepared> statements_;
};

// Replaces the name settings and the municipality list in one transaction; after an error the
// remaining calls do nothing, COMMIT included.
QString fillEnvironment(const QString& path, const SampleModel& model)
{
    const TableSchema layout = TableSchema::builtIn(TableSchema::kEnvironmentFile).layout(TableSchema::kFinalStep);
    DbWriter w(path, layout);
    const SampleFacts facts = sampleFacts();
    w.exec(QStringLiteral("BEGIN IMMEDIATE"));
    w.exec(QStringLiteral("DELETE FROM \"名設定\""));
    w.insert(QStringLiteral("名設定"), model.nameRecord());
    w.exec(QStringLiteral("DELETE FROM \"市町村\""));
    // Municipalities come grouped by prefecture, so a change of code marks the first of a group,
    // and a prefecture row with SHICD 0 and a blank name goes before it. Example: the first
    // municipality of prefecture 8 is preceded by the row 8, 0.
    int previous = -1;
    for (const Municipality& m : model.municipalities()) {
        // DSPKBN is 0 for the home prefecture and 1 for every other one, on both kinds of row.
        const int display = m.prefecture == facts.homePrefecture ? 0 : 1;
        if (m.prefecture != previous) {
            Record p;
            p.num("KENCD", m.prefecture);
            p.num("SHICD", 0);
            p.txt("KENNAM", m.prefectureName);
            p.txt("SHINAM", QStringLiteral(" "));
            p.num("DSPKBN", display);
            w.insert(QStringLiteral("市町村"), p);
            previous = m.prefecture;
        }
        Record r;
        r.num("KENCD", m.prefecture);
        r.num("SHICD", m.code);
        r.txt("KENNAM", m.prefectureName);
        r.txt("SHINAM", m.name);
        r.num("DSPKBN", display);
        w.insert(QStringLiteral("市町村"), r);
    }
    w.exec(QStringLiteral("COMMIT"));
    return w.error();
}

QString fillMain(const QString& path, const SampleModel& model)
{
    const TableSchema layout = TableSchema::builtIn(TableSchema::kMainFile).layout(TableSchema::kFinalStep);
    DbWriter w(path, layout);
    // The refusal ignores an SKSYOKU row with SYOKCD 0; a count that fails returns -1 and sets the
    // error, which stops every later step.
    if (w.count(QStringLiteral("SKSYOKU"), QStringLiteral("SYOKCD <> 0")) > 0
        || w.count(QStringLiteral("SKSYKEI")) > 0) {
        return QStringLiteral("%1 already holds staff or payment records; sample data goes into a fresh pair only")
            .arg(path);
    }
    w.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // SKSYOKU and SKSYKEI are not cleared: the check above found no staff or payment rows in them.
    // SKSUMI is cleared and not filled.
    for (const char* table : {"SKKANRI", "SKBLOCK", "SKSYOZK", "SKKAISU", "SKSUMI"}) {
        w.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    w.insert(QStringLiteral("SKKANRI"), model.managementRecord());
    w.insert(QStringLiteral("SKBLOCK"), model.blockRecord());
    for (const Department& d : model.departments()) {
        w.insert(QStringLiteral("SKSYOZK"), model.departmentRecord(d));
    }
    for (const Staff& s : model.staff()) {
        w.insert(QStringLiteral("SKSYOKU"), model.staffRecord(s));
    }
    for (const Record& r : model.countRecords()) {
        w.insert(QStringLiteral("SKKAISU"), r);
    }
    // Payment records are streamed from the model and inserted one by one rather than collected
    // first.
    model.forEachPayment([&w](const Record& r) { w.insert(QStringLiteral("SKSYKEI"), r); });
    // The first error is copied before the ROLLBACK call and is what gets returned.
    if (!w.ok()) {
        const QString error = w.error();
        w.exec(QStringLiteral("ROLLBACK"));
        return error;
    }
    w.exec(QStringLiteral("COMMIT"));
    return w.error();
}

// A number as the CSV files hold it: whole numbers without decimals.
QString numberText(Amount a)
{
    return a.toString();
}

// The record's fields in the given column order, comma separated; a column the
// record lacks stays empty.
QString csvLine(const Record& r, const QStringList& columns)
{
    QStringList out;
    out.reserve(columns.size());
    for (const QString& c : columns) {
        const Field* f = r.field(c);
        // A missing column gives an empty field; text is written as it stands, numbers through
        // numberText.
        out << (!f ? QString() : f->isText ? f->text : numberText(f->number));
    }
    return out.join(u',');
}

// Empty on success, else the error text of the code-page-932 writer.
QString writeLines(const QString& path, const QStringList& lines)
{
    const TextFileError e = writeCp932Lines(path, lines);
    return e.ok() ? QString() : e.text();
}

// A master file of the master restore: each record's fields in the file's column order.
QString writeMasterFile(const QDir& dir, vek980::Master master, const QList<Record>& records)
{
    // The column list comes from the master restore's own layout, so each line matches what that
    // program reads.
    const vek980::MasterFileLayout& layout = vek980::masterFileLayout(master);
    QStringList columns;
    for (const vek980::MasterColumn& c : layout.columns) {
        columns << c.field;
    }
    QStringList lines;
    for (const Record& r : records) {
        lines << csvLine(r, columns);
    }
    return writeLines(dir.filePath(layout.file), lines);
}

// A municipality line of the prefecture and municipality file, with the local
// government code and its check digit.
QString municipalityLine(const Municipality& m)
{
    // Worked example: prefecture 27, code 201 gives "27201". With weights 6 down to 2 the sum is
    // 2×6+7×5+2×4+0×3+1×2 = 57; 57 % 11 = 2 and (11 − 2) % 10 = 9, so the code column holds
    // "272019". A remainder of 0 gives 1, and a remainder of 1 gives 0.
    const int five = m.prefecture * 1000 + m.code;
    const QString digits = QStringLiteral("%1").arg(five, 5, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        sum += digits[i].digitValue() * (6 - i);
    }
    const int check = (11 - sum % 11) % 10;
    // The column constants are 1-based; the list starts with empty strings, so columns not set
    // here stay blank.
    QStringList fields(vek998::kPrefectureColumnCount);
    fields[vek998::kCodeColumn - 1] = digits + QString::number(check);
    fields[vek998::kPrefectureColumn - 1] = QString::number(m.prefecture);
    fields[vek998::kMunicipalityColumn - 1] = QString::number(m.code);
    fields[vek998::kNameColumn - 1] = m.prefectureName + m.name;
    fields[vek998::kPrefectureNameColumn - 1] = m.prefectureName;
    fields[vek998::kMunicipalityNameColumn - 1] = m.name;
    return fields.join(u',');
}

} // namespace

QString fillSampleData(const QString& dataDir, const SampleOptions& options)
{
    // The files are found whatever the case of their names, and both must exist before anything is
    // written.
    const QString main = paths::findCaseBlind(dataDir, TableSchema::kMainFile);
    const QString env = paths::findCaseBlind(dataDir, TableSchema::kEnvironmentFile);
    if (main.isEmpty() || env.isEmpty()) {
        return QStringLiteral("%1 does not hold both VEK.DAT and VEKENV.DAT").arg(dataDir);
    }
    const SampleModel model(options);
    // One model feeds both fills; the environment file is only touched when the main file was
    // filled without error.
    QString error = fillMain(main, model);
    if (error.isEmpty()) {
        error = fillEnvironment(env, model);
    }
    return error;
}

QString writeSampleDeploySettings(const QString& deployIniPath)
{
    const SampleFacts facts = sampleFacts();
    const QString section = QStringLiteral("SYSTEM");
    // The keys are written in order; a failure of the first skips the second.
    if (IniFile::write(deployIniPath, section, QStringLiteral("KENCD"), QString::number(facts.homePrefecture))
            != IniFile::WriteError::None
        || IniFile::write(deployIniPath, section, QStringLiteral("MASTER"), facts.masterPasswordHash)
            != IniFile::WriteError::None) {
        return QStringLiteral("cannot write ") + deployIniPath;
    }
    return {};
}

QString writeSampleMedium(const QString& mediaDir, const SampleOptions& options)
{
    if (!QDir().mkpath(mediaDir)) {
        return QStringLiteral("cannot make ") + mediaDir;
    }
    const SampleModel model(options);
    const SampleFacts facts = sampleFacts();
    const QDir dir(mediaDir);

    // The master restore's three files, the prefecture and municipality file and
    // the calculation result file, each by the layout its program reads.
    QList<Record> staff;
    // These are the same staff and department records that fillSampleData puts into the database,
    // so a restore from this medium gives the same masters.
    for (const Staff& s : model.staff()) {
        staff << model.staffRecord(s);
    }
    QList<Record> departments;
    for (const Department& d : model.departments()) {
        departments << model.departmentRecord(d);
    }
    QString error = writeMasterFile(dir, vek980::Master::Management, {model.managementRecord()});
    if (error.isEmpty()) {
        error = writeMasterFile(dir, vek980::Master::Staff, staff);
    }
    if (error.isEmpty()) {
        error = writeMasterFile(dir, vek980::Master::Department, departments);
    }
    if (error.isEmpty()) {
        // The prefecture file starts with a header line of its layout's titles, then one line per
        // municipality in the model's order.
        QStringList lines{vek998::headerTitles().join(u',')};
        for (const Municipality& m : model.municipalities()) {
            lines << municipalityLine(m);
        }
        error = writeLines(dir.filePath(facts.prefectureFile), lines);
    }
    if (error.isEmpty()) { // pay type 4 records of the processing month and one of class 8
        QStringList lines;
        // Lines follow the calculation result layout's columns; none of these records is among
        // those that fillMain inserts.
        for (const Record& r : model.calculationRecords()) {
            lines << csvLine(r, vek810::resultColumns());
        }
        error = writeLines(dir.filePath(facts.calculationFile), lines);
    }
    // Each step runs only while no error has occurred; files written before a failure stay in
    // place.
    return error;
}

} // namespace vek::sample
