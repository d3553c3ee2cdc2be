/*
 * Checks that paths::lockDir makes or reuses a "vek" folder under XDG_RUNTIME_DIR and strips group
 * and other access from it. It returns an empty string for a "vek" that is a link or belongs to
 * another user. RuntimeDir points the variable at a fresh folder for one test's scope and puts the
 * earlier value back when it goes, so one test cannot leak into the next. One test also checks
 * that InstanceLock then reports Unavailable and writes no lock file in the current folder.
 */
#include "app_paths.h"
#include "instance_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vek;

namespace {

// Points XDG_RUNTIME_DIR at a folder for one test.
class RuntimeDir {
public:
    // The earlier value is read before it is overwritten, so the destructor can put it back.
    explicit RuntimeDir(const QString& dir) : old_(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
    }
    ~RuntimeDir() { qputenv("XDG_RUNTIME_DIR", old_); }

private:
    QByteArray old_;
};

} // namespace

TEST(LockDir, PrivateFolderIsMadeAndUsed)
{
    QTemporaryDir tmp;
    // Declared after tmp, so it is destroyed first and the variable is restored before the folder
    // is removed.
    RuntimeDir runtime(tmp.path());
    EXPECT_EQ(paths::lockDir(), tmp.filePath("vek"));
    // The mask keeps only the group and other read bits, so 0 means neither is set.
    EXPECT_EQ(QFile::permissions(tmp.filePath("vek")) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST(LockDir, AnOpenFolderOfOursIsMadePrivate)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("vek"));
    // The mode is owner read, write and execute plus other read and execute: lockDir must keep the
    // folder but clear the other bits.
    ASSERT_TRUE(QFile::setPermissions(tmp.filePath("vek"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
    RuntimeDir runtime(tmp.path());
    EXPECT_EQ(paths::lockDir(), tmp.filePath("vek"));
    EXPECT_EQ(QFile::permissions(tmp.filePath("vek")) & (QFileDevice::ReadOther | QFileDevice::ExeOther), 0);
}

TEST(LockDir, AFolderThatIsNotOursIsNotUsed)
{
    QTemporaryDir tmp;
    QTemporaryDir elsewhere;
    // "vek" is a symbolic link, so the folder lockDir finds leads to another place.
    ASSERT_TRUE(QFile::link(elsewhere.path(), tmp.filePath("vek")));
    ASSERT_TRUE(QFile::setPermissions(elsewhere.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    RuntimeDir runtime(tmp.path());
    // An empty string is how lockDir refuses a folder.
    EXPECT_EQ(paths::lockDir(), QString());
    // The folder the link leads to keeps its mode.
    EXPECT_TRUE(QFile::permissions(elsewhere.path()) & QFileDevice::ReadGroup);

    // Without a lock folder the program runs unguarded rather than refusing to start,
    // and no lock file lands in the current folder.
    InstanceLock lock;
    EXPECT_EQ(lock.acquire("vek_paths_probe"), InstanceLockResult::Unavailable);
    EXPECT_FALSE(QFile::exists("vek_paths_probe.lock"));
}

TEST(LockDir, AFolderOwnedByAnotherUserIsNotUsed)
{
    // Only root can give a folder to another owner, so other runs skip.
    if (::getuid() != 0) {
        GTEST_SKIP() << "needs root to hand a folder to another user";
    }
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("vek"));
    ASSERT_EQ(::chown(QFile::encodeName(tmp.filePath("vek")).constData(), 65534, 65534), 0);
    RuntimeDir runtime(tmp.path());
    EXPECT_EQ(paths::lockDir(), QString());
}
