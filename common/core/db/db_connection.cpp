/*
 * Wraps one SQLite database file. It opens the file read-write under a shared file lock, caches
 * prepared statements by their SQL text and table layouts by upper-case name, and tracks the
 * transaction. Table objects register as readers with a release callback. The connection calls
 * these callbacks before a rollback, when idle outside a transaction, and with closing set to true
 * on close. The layout caches are rebuilt whenever schema_version changes, and changes_ grows
 * whenever data_version shows a commit by another connection.
 */
#include "db_connection.h"

#include "dao_status.h"
#include "db_failure.h"
#include "db_sql_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

namespace vek {
namespace {

// Waits up to 10 s for another connection's lock before an engine call reports busy.
constexpr int kBusyTimeoutMs = 10000;

// Text is bound with SQLITE_TRANSIENT, so SQLite copies it; the utf8 buffer dies at the end of its
// case block.
bool bindValue(sqlite3_stmt* stmt, int index, const db::StoredValue& value)
{
    int rc = SQLITE_OK;
    switch (value.type) {
    case db::StoredValue::Type::Null:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case db::StoredValue::Type::Integer:
        rc = sqlite3_bind_int64(stmt, index, value.integer);
        break;
    case db::StoredValue::Type::Real:
        rc = sqlite3_bind_double(stmt, index, value.real);
        break;
    case db::StoredValue::Type::Text: {
        const QByteArray utf8 = value.text.toUtf8();
        rc = sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    return rc == SQLITE_OK;
}

} // namespace

// Tries the exact name first, then the upper-case map. For example, "Kanri" finds the field KANRI
// through "KANRI"; an unknown name gives -1.
int DbTableInfo::indexOf(const QString& field) const
{
    const auto exact = byName.constFind(field);
    if (exact != byName.constEnd()) {
        return exact.value();
    }
    return byUpperName.value(field.toUpper(), -1);
}

QStringList DbTableInfo::fieldNames() const
{
    QStringList names;
    for (const DbFieldInfo& f : fields) {
        names << f.name;
    }
    return names;
}

// The statement stays in the connection's cache, so it is only reset and unbound, not finalized.
// The next prepare of the same text gets it clean.
DbStatement::~DbStatement()
{
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

int DbStatement::parameterCount() const
{
    return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

bool DbStatement::bind(int index, const db::StoredValue& value)
{
    return bindValue(stmt_, index, value);
}

bool DbStatement::bindParams(int first, const DbParams& params)
{
    return bindParams(stmt_, first, params);
}

// Binds the values to positions first, first+1 and so on. A number goes through toStored as a
// Number field, and a null keeps the default StoredValue. The loop stops at the first failing
// bind, and the earlier bindings stay in place.
bool DbStatement::bindParams(sqlite3_stmt* stmt, int first, const DbParams& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const DbValue& value = params[i];
        db::StoredValue stored;
        if (value.isText()) {
            stored.type = db::StoredValue::Type::Text;
            stored.text = value.toText();
        } else if (value.isNumber() && db::toStored(db::FieldKind::Number, value, &stored) != dao::Ok) {
            // A value no real holds exactly can still be compared as the nearest one.
            stored.type = db::StoredValue::Type::Real;
            stored.real = value.toAmount().toDouble();
        }
        if (!bindValue(stmt, first + i, stored)) {
            return false;
        }
    }
    return true;
}

// Any result other than a row or done is recorded through db::noteEngineFailure with the extended
// code.
int DbStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        db::noteEngineFailure(sqlite3_extended_errcode(sqlite3_db_handle(stmt_)));
    }
    return rc;
}

// A SQL NULL gives the default StoredValue, and a blob is decoded as UTF-8 text.
db::StoredValue DbStatement::column(int index) const
{
    db::StoredValue v;
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        v.type = db::StoredValue::Type::Integer;
        v.integer = sqlite3_column_int64(stmt_, index);
        break;
    case SQLITE_FLOAT:
        v.type = db::StoredValue::Type::Real;
        v.real = sqlite3_column_double(stmt_, index);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        v.type = db::StoredValue::Type::Text;
        v.text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)),
                                   sqlite3_column_bytes(stmt_, index));
        break;
    default:
        break;
    }
    return v;
}

std::int64_t DbStatement::columnInt(int index) const
{
    return sqlite3_column_int64(stmt_, index);
}

int DbConnection::open(const QString& file, std::shared_ptr<DbConnection>* out)
{
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile()) {
        return dao::FileMissing;
    }
    std::shared_ptr<DbConnection> c(new DbConnection);
    c->file_ = info.absoluteFilePath();
    // The lock is taken before SQLite opens the file; a refused lock gives -1 with nothing opened.
    if (!c->lock_.tryLock(c->file_, DbFileLock::Mode::Shared)) {
        return dao::DbOpenClose;
    }
    const QByteArray path = QFile::encodeName(c->file_);
    // Read-write only: a missing file is never created.
    const int rc = sqlite3_open_v2(path.constData(), &c->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        c->close();
        return dao::DbOpenClose;
    }
    sqlite3_extended_result_codes(c->db_, 1);
    // These well-known SQLite options turn off features that can damage the file, and stop
    // schema-defined SQL from running as trusted.
    sqlite3_db_config(c->db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(c->db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(c->db_, kBusyTimeoutMs);
    // A file that is no database fails here rather than at the first read.
    if (!c->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        c->close();
        return dao::DbOpenClose;
    }
    // With no version recorded yet (-1), this first look only records the starting data_version.
    c->noteOtherWriters();
    *out = std::move(c);
    return dao::Ok;
}

DbConnection::~DbConnection()
{
    close();
}

DbConnection::TableUse* DbConnection::tableUse(const QString& upperName)
{
    return &uses_[upperName];
}

// Any earlier callback of the same owner is removed first, so each owner has at most one.
void DbConnection::addReader(const void* owner, std::function<void(bool closing)> release)
{
    removeReader(owner);
    readers_.emplace_back(owner, std::move(release));
}

void DbConnection::removeReader(const void* owner)
{
    for (auto it = readers_.begin(); it != readers_.end(); ++it) {
        if (it->first == owner) {
            readers_.erase(it);
            return;
        }
    }
}

// Does nothing inside a transaction, because a release there would cut walks off from uncommitted
// data.
void DbConnection::releaseReaders()
{
    if (inTransaction()) {
        return;
    }
    for (auto& reader : readers_) {
        reader.second(false);
    }
}

// At most one single-shot timer is pending at a time, and only on the application's main thread.
// The timer's context object belongs to the connection, so Qt drops the queued call if the
// connection is destroyed first.
void DbConnection::releaseReadersWhenIdle()
{
    if (releaseScheduled_) {
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        return;
    }
    if (!idleRelease_) {
        idleRelease_ = std::make_unique<QObject>();
    }
    releaseScheduled_ = true;
    QTimer::singleShot(0, idleRelease_.get(), [this] {
        releaseScheduled_ = false;
        releaseReaders();
    });
}

void DbConnection::close()
{
    // The list is moved out before the callbacks run, so a callback that calls removeReader or
    // addReader does not change the list being walked.
    const auto readers = std::move(readers_);
    readers_.clear();
    for (const auto& reader : readers) {
        reader.second(true);
    }
    for (sqlite3_stmt* stmt : std::as_const(statements_)) {
        sqlite3_finalize(stmt);
    }
    statements_.clear();
    // The generation grows on every statement-cache flush, here and in loadTables.
    ++statementGeneration_;
    tables_.clear();
    // Checking db_ lets close run twice, as the destructor does after an explicit close.
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    lock_.unlock();
}

void DbConnection::loadTables()
{
    const auto singleInt = [this](const char* sql) -> std::int64_t {
        sqlite3_stmt* stmt = nullptr;
        std::int64_t value = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return value;
    };
    const int current = static_cast<int>(singleInt("PRAGMA schema_version"));
    if (current == schemaVersion_) {
        return;
    }
    // The layout changed (or is read for the first time): statements and
    // field lists are made again.
    for (sqlite3_stmt* stmt : std::as_const(statements_)) {
        sqlite3_finalize(stmt);
    }
    statements_.clear();
    ++statementGeneration_;
    tables_.clear();

    QStringList names;
    {
        DbStatement list = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (list.isValid() && list.step() == SQLITE_ROW) {
            names << list.column(0).text;
        }
    }
    for (const QString& name : names) {
        DbTableInfo info;
        info.name = name;
        sqlite3_stmt* raw = nullptr;
        const QByteArray sql = (QStringLiteral("PRAGMA table_info(") + db::quoteIdentifier(name) + u')').toUtf8();
        // A table whose table_info cannot be prepared is left out of the cache.
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &raw, nullptr) != SQLITE_OK) {
            continue;
        }
        while (sqlite3_step(raw) == SQLITE_ROW) {
            DbFieldInfo field;
            field.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)));
            field.kind =
                db::kindOfDeclaredType(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 2))));
            info.byUpperName.insert(field.name.toUpper(), static_cast<int>(info.fields.size()));
            info.byName.insert(field.name, static_cast<int>(info.fields.size()));
            info.fields << field;
        }
        sqlite3_finalize(raw);
        // Two tables whose names differ only in case share one key, and the later one listed wins.
        tables_.insert(name.toUpper(), info);
    }
    schemaVersion_ = current;
}

// Lookup is case-blind. The pointer points into tables_ and lasts only until the next reload
// clears it.
const DbTableInfo* DbConnection::table(const QString& name)
{
    if (!db_ || name.isEmpty()) {
        return nullptr;
    }
    loadTables();
    const auto it = tables_.constFind(name.toUpper());
    return it == tables_.constEnd() ? nullptr : &it.value();
}

QStringList DbConnection::tableNames()
{
    loadTables();
    QStringList names;
    for (const DbTableInfo& t : std::as_const(tables_)) {
        names << t.name;
    }
    return names;
}

// Statements are cached by exact SQL text and kept until a cache flush or close. On failure the
// result is an invalid DbStatement.
DbStatement DbConnection::prepare(const QString& sql)
{
    if (!db_) {
        return {};
    }
    const auto it = statements_.constFind(sql);
    if (it != statements_.constEnd()) {
        return DbStatement(it.value());
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           &tail)
            != SQLITE_OK
        || !stmt) {
        sqlite3_finalize(stmt);
        return {};
    }
    // A non-blank tail means a second statement, so "SELECT 1; DELETE ..." is refused whole.
    if (tail && QByteArray(tail).trimmed().size() != 0) {
        sqlite3_finalize(stmt);
        return {};
    }
    statements_.insert(sql, stmt);
    return DbStatement(stmt);
}

// Rows are stepped through and discarded; the result is true only when the statement ends in
// SQLITE_DONE.
bool DbConnection::exec(const QString& sql)
{
    DbStatement stmt = prepare(sql);
    if (!stmt.isValid()) {
        return false;
    }
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

// A positive maxAge skips looks younger than it, while zero or less always looks. SQLite changes
// data_version only for commits made by other connections, and several commits between two looks
// count as one change.
void DbConnection::noteOtherWriters(std::chrono::milliseconds maxAge)
{
    // While this connection holds the write lock no other program can commit:
    // the look made when the transaction began holds.
    if (ownWriteLock_) {
        if (inTransaction()) {
            return;
        }
        // Outside a transaction the flag is dropped and looking resumes.
        ownWriteLock_ = false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (maxAge.count() > 0 && dataVersion_ != -1 && now - lastLook_ < maxAge) {
        return;
    }
    lastLook_ = now;
    DbStatement stmt = prepare(QStringLiteral("PRAGMA data_version"));
    if (!stmt.isValid() || stmt.step() != SQLITE_ROW) {
        return;
    }
    const std::int64_t version = stmt.columnInt(0);
    if (dataVersion_ != -1 && version != dataVersion_) {
        ++changes_;
    }
    dataVersion_ = version;
}

bool DbConnection::inTransaction() const
{
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

// A transaction already open is refused, so transactions never nest.
int DbConnection::beginTransaction()
{
    if (!db_) {
        return dao::DbClosed;
    }
    // IMMEDIATE takes the write lock at once (waiting up to the busy timeout),
    // so two programs writing at the same time wait for each other instead of
    // one failing half-way through its transaction.
    if (inTransaction() || !exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return dao::BeginTransFailed;
    }
    // Must run before ownWriteLock_ is set; otherwise the early return inside noteOtherWriters
    // would skip this look.
    noteOtherWriters();
    ownWriteLock_ = true;
    return dao::Ok;
}

int DbConnection::commitTransaction()
{
    if (!db_) {
        return dao::DbClosed;
    }
    // Cleared before the commit, so the flag never outlives this call, whatever COMMIT returns.
    ownWriteLock_ = false;
    if (!inTransaction() || !exec(QStringLiteral("COMMIT"))) {
        return dao::CommitTransFailed;
    }
    return dao::Ok;
}

int DbConnection::rollbackTransaction()
{
    if (!db_) {
        return dao::DbClosed;
    }
    // As in commit, the flag is cleared before any check can return.
    ownWriteLock_ = false;
    if (!inTransaction()) {
        return dao::RollbackFailed;
    }
    // Running walks would be cut off by the rollback: they are let go first
    // and go on after the last record they gave.
    for (auto& reader : readers_) {
        reader.second(false);
    }
    const bool undone = exec(QStringLiteral("ROLLBACK"));
    // Records copied inside the transaction may hold values that are gone.
    ++changes_;
    return undone ? int(dao::Ok) : int(dao::RollbackFailed);
}

} // namespace vek
