// The drive list of the medium programs: filled from the removable drives, or
// the program ends when there is none.

#include "drive_list.h"
#include "fake_message_seam.h"
#include "removable_media.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::ui;

namespace {

TEST(DriveListWindow, FillsTheListAndSelectsTheFirstDrive)
{
    QTemporaryDir tmp;
    QDir().mkpath(tmp.filePath("a"));
    QDir().mkpath(tmp.filePath("b"));
    // VEK_MEDIA_ROOTS, separated by a colon, supplies the roots the list is filled from, so the
    // first two entries here are these two folders.
    qputenv("VEK_MEDIA_ROOTS", (tmp.filePath("a") + ":" + tmp.filePath("b")).toUtf8());
    FakeMessageSeam fake;
    QComboBox combo;
    ui::prsDriveList(combo, "保存");
    ASSERT_GE(combo.count(), 2);
    // Each item is the root with a trailing slash after one leading space, while chosenDriveRoot
    // gives the root without that space for whichever index is current.
    EXPECT_EQ(combo.itemText(0), " " + tmp.filePath("a") + "/");
    EXPECT_EQ(combo.itemText(1), " " + tmp.filePath("b") + "/");
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(chosenDriveRoot(combo), tmp.filePath("a") + "/");
    combo.setCurrentIndex(1);
    EXPECT_EQ(chosenDriveRoot(combo), tmp.filePath("b") + "/");
    EXPECT_TRUE(fake.shown.empty());
    qunsetenv("VEK_MEDIA_ROOTS");
}

TEST(DriveListWindow, TheBoxAndItsFixedAreaWidenToTheLongestRoot)
{
    QTemporaryDir tmp;
    const QString longRoot = tmp.filePath("a_medium_mounted_under_a_long_folder_name_the_clerk_must_see_whole");
    QDir().mkpath(longRoot);
    qputenv("VEK_MEDIA_ROOTS", longRoot.toUtf8());
    FakeMessageSeam fake;
    QWidget window;
    auto* area = new QWidget(&window);
    // Because the area's width is already fixed at 200, the check below shows that filling the
    // list widens both the box and this fixed area until the long root shows whole.
    area->setFixedSize(200, 40); // a window body laid out before the list was filled
    (new QVBoxLayout(&window))->addWidget(area);
    auto* combo = new QComboBox(area);
    (new QHBoxLayout(area))->addWidget(combo);
    ASSERT_TRUE(vek::testing::showActive(&window));
    ui::prsDriveList(*combo, "保存");
    ASSERT_GE(combo->count(), 1);
    EXPECT_TRUE(vek::testing::showsWholeItems(combo)) << combo->width() << " " << area->width();
    qunsetenv("VEK_MEDIA_ROOTS");
}

TEST(DriveListWindow, NoDriveShowsTheMessageAndEnds)
{
    // The no-drive path can run only when no removable medium is mounted, so the test skips
    // otherwise.
    if (!vek::prsDriveList().isEmpty()) {
        GTEST_SKIP() << "this machine has a removable medium mounted";
    }
    FakeMessageSeam fake;
    QComboBox combo;
    // With no drive, the program ends with exit code 0 after exactly one critical message, titled
    // with the name passed in.
    EXPECT_PROGRAM_ENDS(ui::prsDriveList(combo, "財務インターフェース"), 0,
                        vek::testing::endedAfter({{"選択可能なドライブが見つかりません。\r\n\r\n処理を中止します。",
                                                   "財務インターフェース", MsgIcon::Critical}}));
}

} // namespace
