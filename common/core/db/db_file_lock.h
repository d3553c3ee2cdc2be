#pragma once

// The lock that stands in for the original engine's exclusive open: every
// program that has a database open holds a shared flock on "<database file>.lock"
// beside it; the menu's upgrade takes it exclusive, which fails while any
// program holds it shared (and keeps programs out while the upgrade runs).
// The database file itself is never locked.
//
// The lock file is opened for writing, so only those who may change the
// database can hold it, and it must be a regular file: a link, a pipe or a
// folder in its place is refused at once, never followed or waited on.

#include <QString>

namespace vek {

class DbFileLock {
public:
    enum class Mode { Shared, Exclusive };
    enum class Result {
        Locked,     // the lock is held
        Busy,       // another process holds it in a conflicting mode
        NotRegular, // a link, pipe, folder or device stands in the lock file's place
        ReadOnly,   // the lock file or its folder may not be written by this user
        CannotOpen, // any other failure (no such folder, ...)
    };

    DbFileLock() = default;
    ~DbFileLock(); // releases the lock
    DbFileLock(const DbFileLock&) = delete;
    DbFileLock& operator=(const DbFileLock&) = delete;

    // The lock file of a database file: its path plus ".lock".
    static QString lockPathFor(const QString& databaseFile);

    // Takes the lock without waiting. A missing lock file is made with the
    // permissions of the database file. A lock held before is released first.
    Result lock(const QString& databaseFile, Mode mode);
    // lock() == Result::Locked.
    bool tryLock(const QString& databaseFile, Mode mode) { return lock(databaseFile, mode) == Result::Locked; }
    void unlock();
    bool isLocked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace vek
