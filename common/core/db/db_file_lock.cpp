#include "db_file_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek {
namespace {

DbFileLock::Result openFailure(int error)
{
    switch (error) {
    case ELOOP: // a symbolic link (O_NOFOLLOW)
    case EISDIR:
    case ENXIO: // a pipe nobody reads, a device without its driver
    case ENODEV:
    case ETXTBSY:
        return DbFileLock::Result::NotRegular;
    case EACCES:
    case EPERM:
    case EROFS:
        return DbFileLock::Result::ReadOnly;
    default:
        return DbFileLock::Result::CannotOpen;
    }
}

// Opens (or makes) the lock file for writing; the descriptor, or -1 with errno set.
int openLockFile(const QByteArray& lockPath, const QByteArray& databasePath)
{
    // Non-blocking: opening a pipe for writing would otherwise wait for a reader.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(lockPath.constData(), flags);
        if (fd >= 0 || errno != ENOENT) {
            return fd;
        }
        // Missing: made with the database file's permissions, so that exactly
        // those who may write the database may hold its lock.
        struct stat db {};
        if (::stat(databasePath.constData(), &db) != 0) {
            return -1;
        }
        const mode_t mode = db.st_mode & 0666;
        const int made = ::open(lockPath.constData(), flags | O_CREAT | O_EXCL, mode);
        if (made >= 0) {
            ::fchmod(made, mode); // the umask does not narrow it
            return made;
        }
        if (errno != EEXIST) {
            return -1;
        }
        // Made by another process in between: open that one.
    }
    return -1;
}

} // namespace

DbFileLock::~DbFileLock()
{
    unlock();
}

QString DbFileLock::lockPathFor(const QString& databaseFile)
{
    return databaseFile + QStringLiteral(".lock");
}

DbFileLock::Result DbFileLock::lock(const QString& databaseFile, Mode mode)
{
    unlock();
    const int fd = openLockFile(QFile::encodeName(lockPathFor(databaseFile)), QFile::encodeName(databaseFile));
    if (fd < 0) {
        return openFailure(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::NotRegular;
    }
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const Result result = errno == EWOULDBLOCK ? Result::Busy : Result::CannotOpen;
        ::close(fd);
        return result;
    }
    fd_ = fd;
    return Result::Locked;
}

void DbFileLock::unlock()
{
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace vek
