#include "launcher_backdrop.h"
#include "launcher_window.h"

#include "fake_message_seam.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vek::menu {
namespace {

using ui::FakeMessageSeam;
using ui::ProcessEnded;

const QColor kCurrent(0x80, 0x80, 0xFF);
const QColor kNormal(0xC0, 0xC0, 0xFF);

MenuItem item(const QString& command, const QString& flag = QString())
{
    MenuItem it;
    it.caption = command + QStringLiteral("\n");
    it.command = command;
    it.flag = flag;
    return it;
}

// A launcher over a temporary program folder holding copies of the test child
// program under the names the menu items start.
class Launcher : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeMessageSeam seam;
    int upgradeChecks = 0;
    std::unique_ptr<frmBack> backdrop;
    std::unique_ptr<frmMenu> menu;

    void SetUp() override
    {
        for (const char* name : {"vek900", "VEK980", "vek100"}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(VEK_TEST_CHILD), dir.filePath(QString::fromLatin1(name))));
        }
        qunsetenv("VEK_TEST_CHILD_EXIT");
        qunsetenv("VEK_TEST_CHILD_GATE");
        make(false);
    }

    void make(bool developer)
    {
        menu.reset();
        backdrop = std::make_unique<frmBack>(QColor(0, 64, 64));
        LauncherOptions options;
        options.programDir = dir.path();
        options.developerSwitch = developer;
        options.upgradeCheck = [this] { ++upgradeChecks; };
        menu = std::make_unique<frmMenu>(options, backdrop.get());

        MenuDefinition def;
        def.title = QStringLiteral("テスト");
        for (int g = 0; g < kFileGroupCount; ++g) {
            def.groupCaptions[g] = groupCaption(QStringLiteral("G%1").arg(g + 1), g + 1);
        }
        auto& g1 = def.items[0];
        g1[0] = item(QStringLiteral("vek900"));
        g1[1] = item(QStringLiteral("vek980"));
        g1[2] = item(QStringLiteral("vek404"));
        g1[3] = item(QStringLiteral("vek100 14 @"));
        g1[4] = item(QStringLiteral("/END"));
        g1[6] = item(QStringLiteral("../vek900"));
        g1[7] = item(QStringLiteral("vek900"), QStringLiteral("E"));
        def.items[1][1] = item(QStringLiteral("vek900")); // group 2 starts with an empty slot
        def.items[2][0] = item(QStringLiteral("vek930"));
        def.items[2][4] = item(QStringLiteral("/RETURN"));
        def.items[3][0] = item(QStringLiteral("vek710"));
        def.items[4][0] = item(QStringLiteral("vek975"));
        menu->setMenu(def);
    }

    void showActive()
    {
        backdrop->showBehind();
        menu->showLauncher();
        ASSERT_TRUE(waitActive());
    }

    bool waitActive()
    {
        return QTest::qWaitFor([this] { return menu->isActiveWindow(); }, 5000);
    }

    QStringList childLog() const
    {
        QFile f(dir.filePath(QStringLiteral("child.log")));
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Runs item n of the current group through the keys: the launcher and its
    // backdrop hide while the child runs.
    void run(int n)
    {
        ASSERT_TRUE(waitActive());
        menu->itemButton(n)->setFocus();
        ASSERT_TRUE(menu->itemReady());
        QTest::keyClick(menu->itemButton(n), Qt::Key_Return);
        ASSERT_TRUE(menu->childRunning());
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(menu->isEnabled());
        EXPECT_FALSE(backdrop->isVisible());
    }

    void waitBack()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !menu->childRunning(); }, 20000));
    }

    void runAndWait(int n)
    {
        run(n);
        waitBack();
    }

    void touch(const QString& name)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(Launcher, FunctionKeysSwitchGroupsAndFocusTheFirstItem)
{
    showActive();
    EXPECT_TRUE(menu->itemButton(0)->hasFocus());
    EXPECT_EQ(menu->currentItem(), 0);
    EXPECT_TRUE(menu->itemReady());

    QTest::keyClick(menu->itemButton(0), Qt::Key_F3);
    EXPECT_EQ(menu->currentGroup(), 2);
    EXPECT_EQ(menu->currentItem(), 0);
    EXPECT_TRUE(menu->itemButton(0)->hasFocus());
    EXPECT_EQ(menu->itemColor(0), kCurrent);
    EXPECT_EQ(menu->itemButton(0)->text(), QStringLiteral("vek930\n"));
    EXPECT_FALSE(menu->itemButton(1)->isEnabled());
    EXPECT_TRUE(menu->itemButton(1)->text().isEmpty());

    // Group 2 starts with an empty slot: the focus goes to its first item that can run.
    QTest::keyClick(menu->itemButton(0), Qt::Key_F2);
    EXPECT_EQ(menu->currentGroup(), 1);
    EXPECT_TRUE(menu->itemButton(1)->hasFocus());
    EXPECT_EQ(menu->currentItem(), 1);

    QTest::keyClick(menu->itemButton(1), Qt::Key_F1);
    EXPECT_EQ(menu->currentGroup(), 0);
    EXPECT_TRUE(menu->itemButton(0)->hasFocus());
}

TEST_F(Launcher, ArrowsAndTabMoveTheCurrentItem)
{
    showActive();
    QTest::keyClick(menu->itemButton(0), Qt::Key_Right);
    EXPECT_TRUE(menu->itemButton(1)->hasFocus());
    EXPECT_EQ(menu->currentItem(), 1);
    EXPECT_EQ(menu->itemColor(1), kCurrent);
    EXPECT_EQ(menu->itemColor(0), kNormal);
    QTest::keyClick(menu->itemButton(1), Qt::Key_Down);
    QTest::keyClick(menu->itemButton(2), Qt::Key_Tab);
    EXPECT_EQ(menu->currentItem(), 3);
    QTest::keyClick(menu->itemButton(3), Qt::Key_Up);
    EXPECT_EQ(menu->currentItem(), 2);

    // Shift+Tab from the first item reaches the last group button, which opens its group.
    menu->itemButton(0)->setFocus();
    QTest::keyClick(menu->itemButton(0), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(menu->currentGroup(), 4);
    EXPECT_TRUE(menu->itemButton(0)->hasFocus());
}

TEST_F(Launcher, OneEnterRunsTheItemAfterAGroupKey)
{
    showActive();
    // The group key draws the group again while its first item already has the focus
    // (no focus event comes): one Enter still runs the item.
    QTest::keyClick(menu->itemButton(0), Qt::Key_F1);
    EXPECT_TRUE(menu->itemButton(0)->hasFocus());
    EXPECT_TRUE(menu->itemReady());
    QTest::keyClick(menu->itemButton(0), Qt::Key_Return);
    EXPECT_TRUE(menu->childRunning());
    EXPECT_EQ(menu->lastCommand(), QStringLiteral("vek900 /X"));
    waitBack();

    // The same from another group, where the focus moves to the first item.
    ASSERT_TRUE(waitActive());
    QTest::keyClick(menu->itemButton(0), Qt::Key_F4);
    QTest::keyClick(menu->itemButton(0), Qt::Key_F1);
    EXPECT_TRUE(menu->itemReady());
    EXPECT_EQ(menu->itemColor(0), kCurrent);
    QTest::keyClick(menu->itemButton(0), Qt::Key_Return);
    EXPECT_TRUE(menu->childRunning());
    waitBack();
}

TEST_F(Launcher, ChildRunsFromTheProgramFolderAndTheLauncherComesBack)
{
    // The child runs until the test opens its gate.
    qputenv("VEK_TEST_CHILD_GATE", dir.filePath(QStringLiteral("gate")).toUtf8());
    showActive();
    touch(QStringLiteral("OVL.TMP"));
    QTest::keyClick(menu->itemButton(0), Qt::Key_Right);
    QTest::keyClick(menu->itemButton(1), Qt::Key_Right);
    QTest::keyClick(menu->itemButton(2), Qt::Key_Right);
    run(3);
    // The first tick of the watch brings the backdrop back behind the running child.
    ASSERT_TRUE(QTest::qWaitFor([this] { return backdrop->isVisible(); }, 20000));
    EXPECT_TRUE(menu->childRunning());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("OVL.TMP")))); // kept while the child runs
    touch(QStringLiteral("gate"));
    waitBack();

    EXPECT_EQ(childLog(), QStringList{QStringLiteral("vek100|14|@")});
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_EQ(menu->currentItem(), 3);
    EXPECT_EQ(menu->itemColor(3), kCurrent);
    ASSERT_TRUE(waitActive());
    EXPECT_TRUE(menu->itemButton(3)->hasFocus());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("OVL.TMP"))));
    EXPECT_EQ(upgradeChecks, 0);
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(Launcher, WatchEndsWhateverCodeTheChildEndsWith)
{
    // The end is seen from the process, whatever code it returns: 259, the code that
    // once meant "still active", included (the system keeps its low byte, 3).
    for (const char* code : {"0", "1", "259"}) {
        qputenv("VEK_TEST_CHILD_EXIT", code);
        showActive();
        runAndWait(0);
        EXPECT_TRUE(menu->isVisible()) << code;
    }
    EXPECT_EQ(childLog().size(), 3);
    EXPECT_EQ(childLog().at(0), QStringLiteral("vek900|/X"));
}

TEST_F(Launcher, UpgradeCheckRunsAfterTheMasterRestoreOnly)
{
    showActive();
    runAndWait(0);
    EXPECT_EQ(upgradeChecks, 0);
    runAndWait(1); // item "vek980" starts the file VEK980
    EXPECT_EQ(upgradeChecks, 1);
    EXPECT_EQ(childLog().last(), QStringLiteral("VEK980|/X"));
}

TEST_F(Launcher, DeveloperSwitchKeepsThePrintCommandFile)
{
    make(true);
    showActive();
    touch(QStringLiteral("OVL.TMP"));
    runAndWait(0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("OVL.TMP"))));
}

TEST_F(Launcher, CommandsThatStartNothingLeaveTheLauncherUsable)
{
    showActive();
    for (int n : {2, 6}) { // a missing program; a path out of the program folder
        menu->itemButton(n)->setFocus();
        QTest::keyClick(menu->itemButton(n), Qt::Key_Return);
        EXPECT_FALSE(menu->childRunning()) << n;
        EXPECT_TRUE(menu->isVisible()) << n;
        EXPECT_TRUE(menu->isEnabled()) << n;
        EXPECT_TRUE(menu->itemButton(n)->hasFocus()) << n;
    }
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_TRUE(childLog().isEmpty());
}

TEST_F(Launcher, EmptySlotNeverRuns)
{
    showActive();
    // As "/2-01" opens it: group 2, item 1 (an empty slot) ready to run.
    menu->openAt(1, 0);
    menu->showLauncher();
    EXPECT_TRUE(menu->itemReady());
    EXPECT_TRUE(menu->handleKey(Qt::Key_Return));
    EXPECT_FALSE(menu->childRunning());
    EXPECT_TRUE(menu->isEnabled());

    // Also not by a mouse press on its (disabled) button.
    QTest::mouseClick(menu->itemButton(0), Qt::LeftButton);
    EXPECT_FALSE(menu->childRunning());
    EXPECT_TRUE(childLog().isEmpty());
}

TEST_F(Launcher, ReturnGoesBackToTheFirstGroup)
{
    showActive();
    QTest::keyClick(menu->itemButton(0), Qt::Key_F3);
    menu->itemButton(4)->setFocus();
    QTest::keyClick(menu->itemButton(4), Qt::Key_Return);
    EXPECT_EQ(menu->currentGroup(), 0);
    EXPECT_EQ(menu->currentItem(), 0);
    EXPECT_FALSE(menu->childRunning());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->itemButton(0)->text(), QStringLiteral("vek900\n"));
}

TEST_F(Launcher, EndCommandF10AndTheEndFlagEndTheMenu)
{
    showActive();
    menu->openAt(0, 4); // "/END"
    EXPECT_THROW(menu->gnsMenuExec(), ProcessEnded);
    EXPECT_TRUE(childLog().isEmpty());

    make(false);
    showActive();
    EXPECT_THROW(menu->handleKey(Qt::Key_F10), ProcessEnded);

    // Flag "E": the child is started and the menu ends without waiting for it.
    make(false);
    showActive();
    menu->openAt(0, 7);
    EXPECT_THROW(menu->gnsMenuExec(), ProcessEnded);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !childLog().isEmpty(); }, 10000));
    EXPECT_EQ(childLog(), QStringList{QStringLiteral("vek900|/X")});
}

TEST_F(Launcher, LeftClickRunsAnItemOtherClicksDoNot)
{
    showActive();
    QTest::mouseClick(menu->itemButton(0), Qt::RightButton);
    QTest::mouseClick(menu->itemButton(0), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(menu->childRunning());

    QTest::mouseClick(menu->itemButton(1), Qt::LeftButton);
    EXPECT_TRUE(menu->childRunning());
    EXPECT_EQ(menu->lastCommand(), QStringLiteral("vek980 /X"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !menu->childRunning(); }, 20000));
    EXPECT_EQ(menu->currentItem(), 1);
}

TEST_F(Launcher, MissingMenuFileIsReportedAndEndsTheMenu)
{
    EXPECT_THROW(menu->gnsMenuRead(), ProcessEnded);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_NE(seam.last().text.indexOf(QStringLiteral("ACTMNUD.001")), -1);
}

} // namespace
} // namespace vek::menu
