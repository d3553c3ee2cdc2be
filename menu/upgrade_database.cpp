#include "upgrade_database.h"

#include "db_failure.h"
#include "db_field.h"
#include "db_file_lock.h"
#include "db_sql_check.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace vek::menu {

namespace {

constexpr int kBusyTimeoutMs = 5000;

UpgradeError engineError(int code, sqlite3* db = nullptr)
{
    return UpgradeError{code & 0xff, db::engineErrorText(code, db ? sqlite3_errmsg(db) : nullptr)};
}

// Binds one value as the database component stores it (whole numbers as
// integers, others as exact reals); a number that cannot be held exactly fails.
int bindValue(sqlite3_stmt* stmt, int index, const UpgradeValue& value)
{
    if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    const auto* number = std::get_if<Amount>(&value);
    if (!number) {
        return sqlite3_bind_null(stmt, index);
    }
    db::StoredValue stored;
    if (db::toStored(db::FieldKind::Number, DbValue::number(*number), &stored) != 0) {
        return SQLITE_RANGE;
    }
    return stored.type == db::StoredValue::Type::Integer ? sqlite3_bind_int64(stmt, index, stored.integer)
                                                         : sqlite3_bind_double(stmt, index, stored.real);
}

// vek_times(x, n): x times the whole number n, exact in the fixed-point type.
// Null and texts stay as they are; a product the field cannot hold fails the
// statement.
void timesFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    db::StoredValue in;
    switch (sqlite3_value_numeric_type(args[0])) {
    case SQLITE_INTEGER:
        in.type = db::StoredValue::Type::Integer;
        in.integer = sqlite3_value_int64(args[0]);
        break;
    case SQLITE_FLOAT:
        in.type = db::StoredValue::Type::Real;
        in.real = sqlite3_value_double(args[0]);
        break;
    default:
        sqlite3_result_value(context, args[0]);
        return;
    }
    const Amount product = db::fromStored(in).toAmount() * std::int64_t(sqlite3_value_int64(args[1]));
    db::StoredValue out;
    if (db::toStored(db::FieldKind::Number, DbValue::number(product), &out) != 0) {
        sqlite3_result_error(context, "value out of range", -1);
    } else if (out.type == db::StoredValue::Type::Integer) {
        sqlite3_result_int64(context, out.integer);
    } else {
        sqlite3_result_double(context, out.real);
    }
}

} // namespace

QString UpgradeError::text() const
{
    return QStringLiteral("%1 - %2").arg(number, 4, 10, QLatin1Char('0')).arg(description);
}

bool UpgradeError::inUse() const
{
    return number == SQLITE_BUSY || number == SQLITE_LOCKED;
}

bool UpgradeError::notADatabase() const
{
    return number == SQLITE_NOTADB;
}

UpgradeError UpgradeError::missingTable(const QString& table)
{
    return UpgradeError{SQLITE_ERROR, QStringLiteral("テーブル「") + table + QStringLiteral("」がありません。")};
}

UpgradeDatabase::UpgradeDatabase() = default;

UpgradeDatabase::~UpgradeDatabase()
{
    close();
}

UpgradeResult UpgradeDatabase::open(const QString& path)
{
    close();
    if (!QFileInfo(path).isFile()) {
        return engineError(SQLITE_CANTOPEN);
    }

    // Every program of the system holds this lock shared while its database is
    // open; exclusive, it keeps them out for as long as the upgrade has the file.
    auto lock = std::make_unique<DbFileLock>();
    switch (lock->lock(path, DbFileLock::Mode::Exclusive)) {
    case DbFileLock::Result::Locked:
        break;
    case DbFileLock::Result::Busy:
        return engineError(SQLITE_BUSY);
    case DbFileLock::Result::ReadOnly:
        return engineError(SQLITE_READONLY);
    case DbFileLock::Result::NotRegular:
        return UpgradeError{SQLITE_CANTOPEN,
                            QStringLiteral("データベースのロックファイル ( ") + DbFileLock::lockPathFor(path)
                                + QStringLiteral(" ) が通常のファイルではありません。")};
    case DbFileLock::Result::CannotOpen:
        return engineError(SQLITE_CANTOPEN);
    }

    const QByteArray file = QFile::encodeName(path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        UpgradeError error = engineError(rc, db);
        sqlite3_close(db);
        return error;
    }
    db_ = db;
    lock_ = std::move(lock);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_create_function(db_, "vek_times", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                            timesFunction, nullptr, nullptr);

    // The engine reads the file lazily; a file that is no database fails here.
    if (auto error = exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        close();
        return error;
    }
    return std::nullopt;
}

void UpgradeDatabase::close()
{
    if (db_) {
        rollback();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    lock_.reset();
}

UpgradeError UpgradeDatabase::lastError(int code) const
{
    return engineError(code, db_);
}

UpgradeResult UpgradeDatabase::exec(const QString& sql, const QList<UpgradeValue>& values)
{
    if (!db_) {
        return engineError(SQLITE_MISUSE);
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return lastError(rc);
    }
    for (int i = 0; i < values.size() && rc == SQLITE_OK; ++i) {
        rc = bindValue(stmt, i + 1, values[i]);
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    UpgradeResult result;
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        result = lastError(rc);
    }
    sqlite3_finalize(stmt);
    return result;
}

namespace {

// The first column of every row of a query with one bound text.
QStringList firstColumn(sqlite3* db, const char* sql, const QString& param, UpgradeResult& error)
{
    QStringList out;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK && !param.isNull()) {
        const QByteArray utf8 = param.toUtf8();
        rc = sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
    }
    if (rc != SQLITE_DONE) {
        error = engineError(rc, db);
    }
    sqlite3_finalize(stmt);
    return out;
}

} // namespace

QStringList UpgradeDatabase::tableNames(UpgradeResult& error)
{
    if (!db_) {
        error = engineError(SQLITE_MISUSE);
        return {};
    }
    return firstColumn(db_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", QString(), error);
}

QStringList UpgradeDatabase::fieldNames(const QString& table, UpgradeResult& error)
{
    if (!db_) {
        error = engineError(SQLITE_MISUSE);
        return {};
    }
    return firstColumn(db_, "SELECT name FROM pragma_table_info(?) ORDER BY cid", table, error);
}

UpgradeResult UpgradeDatabase::begin()
{
    auto error = exec(QStringLiteral("BEGIN IMMEDIATE"));
    inTransaction_ = !error;
    return error;
}

UpgradeResult UpgradeDatabase::commit()
{
    auto error = exec(QStringLiteral("COMMIT"));
    if (!error) {
        inTransaction_ = false;
    }
    return error;
}

void UpgradeDatabase::rollback()
{
    if (inTransaction_ && db_) {
        exec(QStringLiteral("ROLLBACK"));
    }
    inTransaction_ = false;
}

} // namespace vek::menu
