#pragma once

#include "db_failure.h"
#include "message.h"

#include <QString>

#include <optional>

namespace vek {

// What the status check lets pass besides success (0 or more).
enum class DaoTolerance {
    Strict,  // nothing: every negative status is fatal
    PastEnd, // past-the-end (-9) and record-not-initialised (-99) of a record walk
};

// The three texts a fatal status message names: database name, table name and box
// title. Empty unless the program set them once at start.
struct DaoNames {
    QString database;
    QString table;
    QString title;
};

// Keeps the three texts for every later status message of the process.
void prsDaoNameSet(const QString& database, const QString& table, const QString& title);
// The texts kept by prsDaoNameSet (all empty before).
const DaoNames& daoNames();

// The message of a database status: nothing when the status is accepted (0 or
// more, or -9 / -99 when the tolerance is PastEnd); otherwise the critical box, with
// the reason, a blank line and "Err Status = " and the code. Every status with a
// message is fatal: the caller ends the process after showing it.
// When the engine said the disk is full, a second line says so
// ("ディスクの空き容量が足りません。") and the table names the table written
// (unless the program set its own name).
std::optional<Message> daoStatusMessage(int status, DaoTolerance tolerance, const DaoNames& names);
// As above, with the cause given (the one above takes the last write's).
std::optional<Message> daoStatusMessage(int status, DaoTolerance tolerance, const DaoNames& names,
                                        const db::DbFailure& failure);

} // namespace vek
