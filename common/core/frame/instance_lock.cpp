/*
 * Checks that one process alone runs a program by holding an exclusive non-blocking flock on
 * <name>.lock, which lasts while the descriptor stays open. acquire drops any earlier lock before
 * it tries. acquireProcessLock keeps one static lock per process and returns Acquired again for
 * the name it already holds.
 */
#include "instance_lock.h"

#include "app_paths.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vek {
namespace {

bool isPlainFileName(const QString& name)
{
    // Refusing slashes, NUL and the dot names keeps the lock file directly inside the folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace

InstanceLock::~InstanceLock()
{
    release();
}

void InstanceLock::release()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

InstanceLockResult InstanceLock::acquire(const QString& programName, const QString& dir)
{
    release();
    if (!isPlainFileName(programName)) {
        return InstanceLockResult::Unavailable;
    }
    const QString folder = dir.isEmpty() ? paths::lockDir() : dir;
    if (folder.isEmpty()) {
        return InstanceLockResult::Unavailable;
    }
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(programName + QStringLiteral(".lock")));
    // O_NOFOLLOW refuses a symbolic link as the lock file; O_CLOEXEC keeps the descriptor, and so
    // the lock, out of programs started by exec.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return InstanceLockResult::Unavailable;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is read before close, which may change it.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? InstanceLockResult::HeldElsewhere : InstanceLockResult::Unavailable;
    }
    fd_ = fd;
    return InstanceLockResult::Acquired;
}

InstanceLockResult acquireProcessLock(const QString& programName)
{
    static InstanceLock processLock;
    static QString heldName;
    if (processLock.held() && heldName == programName) {
        return InstanceLockResult::Acquired;
    }
    const InstanceLockResult result = processLock.acquire(programName);
    heldName = result == InstanceLockResult::Acquired ? programName : QString();
    return result;
}

} // namespace vek
