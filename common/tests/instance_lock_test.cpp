// One instance of a program at a time, seen across processes.

#include "instance_lock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace vek;

// The lock works per name within a folder. A second holder of the same name is refused while the
// first holds it, in this process or in a forked one. A different name in the same folder is
// granted on its own.
TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir dir;
    InstanceLock first;
    ASSERT_EQ(first.acquire("vek915", dir.path()), InstanceLockResult::Acquired);

    InstanceLock second;
    EXPECT_EQ(second.acquire("vek915", dir.path()), InstanceLockResult::HeldElsewhere);
    // A refused acquire leaves the object holding nothing, so it can still be used for other
    // names.
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.acquire("vek950", dir.path()), InstanceLockResult::Acquired) << "other programs are not blocked";

    // Another process sees the lock too.
    const pid_t pid = ::fork();
    // The child takes its own InstanceLock and reports through its exit code, because gtest
    // expectations made in the child would never reach the parent. _exit skips the child's copy of
    // the gtest teardown.
    if (pid == 0) {
        InstanceLock child;
        ::_exit(child.acquire("vek915", dir.path()) == InstanceLockResult::HeldElsewhere ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Once the first holder releases, the object that was refused earlier succeeds, so a refusal
    // leaves nothing behind that blocks a later try.
    first.release();
    EXPECT_EQ(second.acquire("vek915", dir.path()), InstanceLockResult::Acquired);
}

TEST(InstanceLock, NamesThatAreNoPlainFileNameAreRefused)
{
    QTemporaryDir dir;
    InstanceLock lock;
    for (const char* name : {"", "..", "../vek900", "a/b"}) {
        EXPECT_EQ(lock.acquire(name, dir.path()), InstanceLockResult::Unavailable) << name;
    }
    EXPECT_EQ(lock.acquire("vek900", dir.path() + "/missing"), InstanceLockResult::Unavailable);
}
