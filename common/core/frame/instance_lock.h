#pragma once

// "Another instance of this program runs": an exclusive flock on
// <program>.lock in the private lock folder (vek::paths::lockDir()), held for
// the life of the process. Closing the descriptor (also by the process ending,
// however it ends) releases it.

#include <QString>

namespace vek {

enum class InstanceLockResult {
    Acquired,      // this process is the only instance
    HeldElsewhere, // another process holds the lock
    Unavailable,   // the lock file could not be opened: the check cannot be made
};

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the program name (a plain file name such as "vek900";
    // any other text is refused as Unavailable). dir defaults to the lock folder.
    InstanceLockResult acquire(const QString& programName, const QString& dir = QString());
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// The lock of this process, kept until the process ends.
InstanceLockResult acquireProcessLock(const QString& programName);

} // namespace vek
