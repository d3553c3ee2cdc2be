#pragma once

// One database file opened by the menu's upgrade alone, straight through the
// engine: the lock beside the file is held exclusive (so no other program of the
// system has the file open) and the connection reads and writes. A missing file is
// never created.

#include "amount.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

struct sqlite3;

namespace vek {
class DbFileLock;
}

namespace vek::menu {

// An engine or file error as the upgrade reports it: the number formatted "0000",
// " - " and the description (in Japanese for the codes a clerk can act on: in
// use, locked, read-only, disk full, not a database, damaged, cannot open).
struct UpgradeError {
    int number = 0;
    QString description;

    QString text() const;
    // Another program holds the database (its lock or the engine's).
    bool inUse() const;
    // The file is no database of the engine.
    bool notADatabase() const;
    // The error of a gate whose table the file does not hold.
    static UpgradeError missingTable(const QString& table);
};

using UpgradeResult = std::optional<UpgradeError>; // nothing = success

// A value bound to a statement: null, a number or a text.
using UpgradeValue = std::variant<std::monostate, Amount, QString>;

class UpgradeDatabase {
public:
    UpgradeDatabase();
    ~UpgradeDatabase(); // rolls back an open transaction, closes, releases the lock
    UpgradeDatabase(const UpgradeDatabase&) = delete;
    UpgradeDatabase& operator=(const UpgradeDatabase&) = delete;

    // Takes the lock and opens the file; fails while another program holds the
    // database, when the file is missing or when it is no database.
    UpgradeResult open(const QString& path);
    void close();

    // Names of every table, system tables included, as stored.
    QStringList tableNames(UpgradeResult& error);
    // The fields of a table in their order (none for a missing table).
    QStringList fieldNames(const QString& table, UpgradeResult& error);

    // Runs a statement made in the code; the values are bound in order.
    UpgradeResult exec(const QString& sql, const QList<UpgradeValue>& values = {});

    UpgradeResult begin(); // takes the write lock at once
    UpgradeResult commit();
    void rollback();

private:
    UpgradeError lastError(int code) const;

    std::unique_ptr<DbFileLock> lock_;
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
};

} // namespace vek::menu
