#pragma once

// Whether this user can store into a database file: the check every program
// that stores makes at its start, before the clerk types anything, so that a
// database it cannot write is said in words at once rather than at the first
// store (which ends the program and loses what was typed).
//
// A database can be stored into when the file and its folder may be written
// (the engine makes its journal beside the file) and its lock file is a
// regular file that may be written, or is missing and can be made. A file or
// folder without any write permission bit counts as read-only for every user,
// whatever rights the process has.

#include "message.h"

#include <QString>

#include <optional>

namespace vek {

enum class DbStoreProblem {
    None,
    FileReadOnly,       // the database file may not be written
    FolderReadOnly,     // its folder may not be written
    LockFileNotRegular, // a link, pipe or folder stands where the lock file belongs
    LockFileReadOnly,   // the lock file may not be written
};

struct DbStoreCheck {
    DbStoreProblem problem = DbStoreProblem::None;
    QString path; // the file or folder concerned

    bool ok() const { return problem == DbStoreProblem::None; }
    // The reason in words, the path, a blank line, "処理を中止します。".
    QString text() const;
};

// The check on a database file.
DbStoreCheck checkDatabaseStorable(const QString& databaseFile);

// The check on the database file that a bare INI name ("VEK.INI",
// "VEKENV.INI") locates, as the database component finds it. A file that cannot
// be located passes: opening it reports that.
DbStoreCheck checkDatabaseStorableByIni(const QString& iniName);

// The check as a critical message titled with the caller's caption; nothing when
// the database can be stored into.
std::optional<Message> databaseStoreMessage(const DbStoreCheck& check, const QString& title);

} // namespace vek
