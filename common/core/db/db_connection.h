#pragma once

// One open database file, shared by its clsDbAccess and every clsTbAccess
// that works on it (DbHandle). It holds the SQLite connection, the shared lock
// beside the file, the table layouts read from the file, the prepared
// statements, and a change counter that the table objects compare to know when
// their selection must be read again.

#include "db_access.h"
#include "db_field.h"
#include "db_file_lock.h"

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QObject;
struct sqlite3;
struct sqlite3_stmt;

namespace vek {

struct DbFieldInfo {
    QString name; // as the file spells it
    db::FieldKind kind = db::FieldKind::Number;
};

struct DbTableInfo {
    QString name; // as the file spells it
    QList<DbFieldInfo> fields;
    QHash<QString, int> byUpperName;
    QHash<QString, int> byName; // as the file spells it: found without making an upper-case copy
    // Field index by name without regard to case; -1 when none.
    int indexOf(const QString& field) const;
    QStringList fieldNames() const;
};

// A prepared statement taken from the connection's cache; reset and cleared
// when it goes out of scope.
class DbStatement {
public:
    DbStatement() = default;
    explicit DbStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~DbStatement();
    DbStatement(DbStatement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    DbStatement& operator=(DbStatement&&) = delete;

    bool isValid() const { return stmt_ != nullptr; }
    sqlite3_stmt* raw() const { return stmt_; }
    int parameterCount() const;
    bool bind(int index, const db::StoredValue& value);
    // Binds values of criteria texts from position `first` (1-based); false on failure.
    bool bindParams(int first, const DbParams& params);
    static bool bindParams(sqlite3_stmt* stmt, int first, const DbParams& params);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    db::StoredValue column(int index) const;
    std::int64_t columnInt(int index) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class DbConnection {
public:
    // Opens an existing database file for reading and writing (never creates
    // it), takes the shared lock, sets defensive mode and the busy timeout.
    // 0, or dao::FileMissing / dao::DbOpenClose.
    static int open(const QString& file, std::shared_ptr<DbConnection>* out);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // Closes the file: an open transaction is rolled back by the engine.
    void close();
    QString fileName() const { return file_; }
    sqlite3* raw() const { return db_; }

    // A table of the file, matched without regard to case; null when none.
    const DbTableInfo* table(const QString& name);
    QStringList tableNames();

    // A cached prepared statement; invalid when the text cannot be prepared or
    // holds more than one statement.
    DbStatement prepare(const QString& sql);
    // Changes whenever the cached statements are finalized (the file closed,
    // its layout changed): a statement of prepare() kept by a caller stays
    // valid while this is the same.
    std::uint64_t statementGeneration() const { return statementGeneration_; }
    // Runs a statement without parameters; true on success.
    bool exec(const QString& sql);

    // What the table objects of this connection share about one table: the
    // writes made to it through the connection (a table's records are read
    // again only when it or, by another program, the file changed) and the
    // fields read from it so far, which the statements of walks and finds
    // fetch (in the order first read).
    struct TableUse {
        std::uint64_t changes = 0;
        std::vector<int> readFields;
        std::vector<char> isRead;
        // The number of all records, counted at `countedAt` (changesOf); -1 none yet.
        std::int64_t allRecords = -1;
        std::uint64_t countedAt = 0;
    };
    // The entry of a table (upper-case name); it lives as long as the connection.
    TableUse* tableUse(const QString& upperName);
    // Writes through the connection plus other programs' commits seen, for one table.
    std::uint64_t changesOf(const TableUse* use) const { return changes_ + use->changes; }

    // Statements that table objects keep running between calls (walks) hold
    // the file's read lock. Before a write outside a transaction they are let
    // go, since the engine commits such a write only when no statement of the
    // connection is running; at close they are finalized (closing = true).
    void addReader(const void* owner, std::function<void(bool closing)> release);
    void removeReader(const void* owner);
    void releaseReaders();
    // A statement was left running: once the program waits for the user
    // again (its event loop runs), the statements are let go, so that a walk
    // left half-way does not keep other programs from committing. Without an
    // event loop (tools, tests) nothing is scheduled.
    void releaseReadersWhenIdle();
    // Counts a change when another connection (another program) has committed
    // since the last look, so that cached records and selections are read
    // again. Looking costs a file lock; with a maximum age it is skipped when
    // the last look is more recent than that (for walks through many records).
    void noteOtherWriters(std::chrono::milliseconds maxAge = std::chrono::milliseconds(0));

    bool inTransaction() const;
    int beginTransaction();
    int commitTransaction();
    // Undoes the open transaction; the records read so far are read again.
    int rollbackTransaction();

private:
    DbConnection() = default;
    void loadTables();

    QString file_;
    sqlite3* db_ = nullptr;
    DbFileLock lock_;
    std::uint64_t changes_ = 0;
    int schemaVersion_ = -1;
    std::int64_t dataVersion_ = -1;
    bool ownWriteLock_ = false; // inside a transaction of beginTransaction: no other program commits
    std::chrono::steady_clock::time_point lastLook_;
    QHash<QString, DbTableInfo> tables_;         // key: upper-case name
    std::unordered_map<QString, TableUse> uses_; // key: upper-case name; entries never move
    std::vector<std::pair<const void*, std::function<void(bool)>>> readers_;
    std::unique_ptr<QObject> idleRelease_; // receives the scheduled release; gone with the connection
    bool releaseScheduled_ = false;
    QHash<QString, sqlite3_stmt*> statements_;
    std::uint64_t statementGeneration_ = 0;
};

} // namespace vek
