// The backdrop's start check: a blank command line or a second instance ends silently.

#include "fake_message_seam.h"
#include "frm_back.h"
#include "instance_lock.h"
#include "window_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::ui;

namespace {

TEST(FrmBack, StartCheckEndsSilentlyOrShrinksTheBackdrop)
{
    FakeMessageSeam fake;
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());

    {
        frmBack back;
        EXPECT_PROGRAM_ENDS(back.load({"  "}, "vekframe1"), 0, vek::testing::endedAfter({})); // silent: no message
    }
    {
        frmBack::p_iFrmBackOption = 1;
        frmBack back;
        EXPECT_NO_THROW(back.load({}, "vekframe1"));
        frmBack::p_iFrmBackOption = 0;
        EXPECT_TRUE(back.isVisible());
        EXPECT_FALSE(back.isEnabled());
        EXPECT_EQ(back.palette().color(QPalette::Window), QColor(0, 64, 64));
    }
    {
        frmBack back;
        EXPECT_NO_THROW(back.load({"/X", "@  "}, "vekframe1"));
        EXPECT_TRUE(back.shrunk());
        EXPECT_FALSE(back.isVisible());
    }
    EXPECT_TRUE(fake.shown.empty()) << "silent: no message";

    // Another process of the same program holds the lock: this one ends.
    InstanceLock other;
    ASSERT_EQ(other.acquire("vekframe2"), InstanceLockResult::Acquired);
    frmBack back;
    EXPECT_PROGRAM_ENDS(back.load({"/X"}, "vekframe2"), 0, vek::testing::endedAfter({}));
}

} // namespace
