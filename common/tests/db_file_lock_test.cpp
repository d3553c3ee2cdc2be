// The lock file beside a database: who may hold it, and what stands in its place.

#include "db_file_lock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using vek::DbFileLock;

namespace {

class DbFileLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = dir.filePath("VEK.DAT");
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        lockPath = DbFileLock::lockPathFor(db);
    }
    mode_t modeOf(const QString& path) const
    {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        return st.st_mode;
    }

    QTemporaryDir dir;
    QString db;
    QString lockPath;
};

} // namespace

TEST_F(DbFileLockTest, SharedHoldersKeepTheExclusiveOneOut)
{
    DbFileLock a;
    DbFileLock b;
    DbFileLock upgrade;
    EXPECT_EQ(a.lock(db, DbFileLock::Mode::Shared), DbFileLock::Result::Locked);
    EXPECT_EQ(b.lock(db, DbFileLock::Mode::Shared), DbFileLock::Result::Locked);
    EXPECT_EQ(upgrade.lock(db, DbFileLock::Mode::Exclusive), DbFileLock::Result::Busy);
    a.unlock();
    b.unlock();
    EXPECT_EQ(upgrade.lock(db, DbFileLock::Mode::Exclusive), DbFileLock::Result::Locked);
    EXPECT_EQ(a.lock(db, DbFileLock::Mode::Shared), DbFileLock::Result::Busy);
}

// The lock file takes the database file's permissions, whatever the umask.
TEST_F(DbFileLockTest, ANewLockFileHasTheDatabaseFilesPermissions)
{
    for (const mode_t mode : {mode_t(0640), mode_t(0664), mode_t(0600)}) {
        QFile::remove(lockPath);
        ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), mode), 0);
        const mode_t oldMask = ::umask(077);
        DbFileLock lock;
        const auto result = lock.lock(db, DbFileLock::Mode::Shared);
        ::umask(oldMask);
        ASSERT_EQ(result, DbFileLock::Result::Locked);
        EXPECT_EQ(modeOf(lockPath) & 07777, mode);
    }
}

// A link, a pipe or a folder in the lock file's place is refused at once: never
// followed, never waited on, and nothing is made where a link leads.
TEST_F(DbFileLockTest, OnlyARegularFileIsALockFile)
{
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const QString target = dir.filePath("elsewhere");
    const Case cases[] = {
        {"link to nothing", [&] { ASSERT_TRUE(QFile::link(target, lockPath)); }},
        {"link to a file",
         [&] {
             QFile f(target);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(QFile::link(target, lockPath));
         }},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(lockPath).constData(), 0644), 0); }},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(lockPath)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(target);
        QFile::remove(lockPath);
        QDir().rmdir(lockPath);
        c.make();
        QElapsedTimer timer;
        timer.start();
        DbFileLock lock;
        EXPECT_EQ(lock.lock(db, DbFileLock::Mode::Shared), DbFileLock::Result::NotRegular);
        EXPECT_EQ(lock.lock(db, DbFileLock::Mode::Exclusive), DbFileLock::Result::NotRegular);
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_FALSE(lock.isLocked());
    }
    QDir().rmdir(lockPath);
    QFile::remove(target);
    ASSERT_TRUE(QFile::link(target, lockPath));
    DbFileLock lock;
    lock.lock(db, DbFileLock::Mode::Shared);
    EXPECT_FALSE(QFile::exists(target)); // nothing made through the link
}

// A lock file this user may not write cannot be held: only those who may change
// the database take part in its locking.
TEST_F(DbFileLockTest, ALockFileThatMayNotBeWrittenIsNotHeld)
{
    QFile f(lockPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(lockPath).constData(), 0444), 0);
    if (::access(QFile::encodeName(lockPath).constData(), W_OK) == 0) {
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    DbFileLock lock;
    EXPECT_EQ(lock.lock(db, DbFileLock::Mode::Shared), DbFileLock::Result::ReadOnly);
}
