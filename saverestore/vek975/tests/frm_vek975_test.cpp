/*
 * Tests the save window end to end, with key presses and a fake message seam. A database fixture
 * holds one payment record and a medium fixture stands in for the drive root. The cases cover the
 * starting state, a write without a question, the add question, a medium that is not there, a
 * failed rename and a refused value. They also cover where the focus goes after a stopped run, and
 * F10. A run that ends the program is checked through EXPECT_PROGRAM_ENDS, with the medium's state
 * reported at the moment of the end.
 */
#include "frm_vek975.h"
#include "payment_save.h"

#include "backup_format.h"

#include "db_fixture.h"
#include "medium_fixture.h"
#include "window_fixture.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace vek975 {
namespace {

using vek::MsgAnswer;
using vek::MsgIcon;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;
using namespace vek::saverestore;

class SaveWindowTest : public vek::testing::WindowTest<frmVek975> {
protected:
    // Every test starts with staff 1234567, month 202404, so a written payment file begins
    // "1234567,1,202404,1,E4001,".
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(vek::testing::DbFixture::execSql(
            data.mainDbPath(),
            QStringLiteral("INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KYURYO) "
                           "VALUES (1234567, 1, 202404, 1, 'E4001', 250000);")));
        w = std::make_unique<frmVek975>();
        w->gnsStart();
        w->show();
        w->cboDriveList->setFocus();
    }

    vek::testing::DbFixture data;
    vek::testing::MediumFixture medium;
};

TEST_F(SaveWindowTest, StartsWithTheDriveListAndOnlyEndAndRun)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("給与支払データ退避処理"));
    EXPECT_EQ(w->lblDrive->text(), QStringLiteral("フロッピードライブ"));
    ASSERT_GE(w->cboDriveList->count(), 1);
    // A drive item is the medium root with one leading space.
    EXPECT_EQ(w->cboDriveList->itemText(0), u' ' + medium.root());
    EXPECT_EQ(w->cboDriveList->currentIndex(), 0);
    EXPECT_FALSE(w->cboDriveList->isEditable());
    EXPECT_TRUE(vek::testing::showsWholeItems(w->cboDriveList)); // the whole root of the medium
    // enabledKeys and press use key numbers, while cmdPFKEY and pressKey index from 0: F10 is
    // index 9 and F12 is index 11.
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(w->cmdPFKEY(11)->text(), QStringLiteral("実　行"));
    EXPECT_EQ(w->cmdPFKEY(0)->text(), QString());
}

TEST_F(SaveWindowTest, AnEmptyMediumIsWrittenWithoutAQuestionAndTheProgramEnds)
{
    // A dot-named entry alone leaves the medium not in use, so no question comes and the entry
    // must survive the write.
    ASSERT_TRUE(medium.put(QStringLiteral(".hidden"), "x")); // hidden entries do not count
    seam.reportAtEnd([this] {
        return QStringLiteral("payment file %1, block file %2, hidden file %3")
            .arg(medium.bytes(paymentLayout().file).startsWith("1234567,1,202404,1,E4001,")
                     ? QStringLiteral("written")
                     : QStringLiteral("not written"),
                 medium.exists(blockLayout().file) ? QStringLiteral("written") : QStringLiteral("missing"),
                 medium.exists(QStringLiteral(".hidden")) ? QStringLiteral("kept") : QStringLiteral("gone"));
    });
    // Exit code 0 with no message before it: a save that went through ends the program at once.
    EXPECT_PROGRAM_ENDS(QTest::keyClick(w->cboDriveList, Qt::Key_F12), 0,
                        ::testing::AllOf(vek::testing::endedAfter({}),
                                         vek::testing::reported(QStringLiteral(
                                             "payment file written, block file written, hidden file kept"))));
}

TEST_F(SaveWindowTest, AMediumInUseAsksBeforeAddingAndNoChangesNothing)
{
    ASSERT_TRUE(medium.put(QStringLiteral("OTHER.TXT"), "keep"));
    // OTHER.TXT and an older payment file put the medium in use, and the question expected is the
    // add question.
    ASSERT_TRUE(medium.put(paymentLayout().file, "old"));
    seam.answers = {MsgAnswer::No};
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, addQuestion(medium.root()));
    EXPECT_EQ(seam.last().icon, MsgIcon::Question);
    EXPECT_EQ(seam.last().title, w->windowTitle());
    EXPECT_EQ(seam.last().defaultButton, vek::MsgDefault::Second); // Enter keeps the files on the medium
    // Answering No writes nothing, and the window is ready for another F12.
    EXPECT_EQ(medium.bytes(paymentLayout().file), "old");
    EXPECT_FALSE(medium.exists(blockLayout().file));
    EXPECT_TRUE(w->fraSelect->isEnabled());
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));

    seam.answers = {MsgAnswer::Yes};
    seam.reportAtEnd([this] {
        return QStringLiteral("payment file %1, other file %2")
            .arg(medium.bytes(paymentLayout().file).startsWith("1234567,") ? QStringLiteral("written")
                                                                           : QStringLiteral("not written"),
                 medium.bytes(QStringLiteral("OTHER.TXT")) == "keep" ? QStringLiteral("kept")
                                                                     : QStringLiteral("changed"));
    });
    // Answering Yes writes the payment file beside OTHER.TXT and then ends the program.
    EXPECT_PROGRAM_ENDS(w->pressKey(11), 0,
                        vek::testing::reported(QStringLiteral("payment file written, other file kept")));
}

TEST_F(SaveWindowTest, AMediumThatIsNotThereIsReportedAndF12WorksAgain)
{
    const QString root = medium.root();
    // With the root removed, the disk test reports the drive as not ready.
    ASSERT_TRUE(QDir(root).removeRecursively());
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("フロッピーがセットされていないか又は、初期化されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(w->fraSelect->isEnabled());
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));

    // The root is recreated empty, so the next F12 writes without a question and ends.
    ASSERT_TRUE(QDir().mkpath(root));
    seam.reportAtEnd([root] {
        return QFile::exists(root + paymentLayout().file) ? QStringLiteral("written") : QStringLiteral("not written");
    });
    EXPECT_PROGRAM_ENDS(w->pressKey(11), 0, vek::testing::reported(QStringLiteral("written")));
}

TEST_F(SaveWindowTest, AFailedWriteIsShownAndIsNoFinishedSave)
{
    // Both temporary files are written, but renaming the block file onto a folder fails.
    ASSERT_TRUE(QDir(medium.root()).mkdir(blockLayout().file)); // the block file cannot be put in place
    // The answer to the add question is the first message and the failure is the second.
    seam.answers = {MsgAnswer::Yes};                            // the medium is in use: add
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(seam.last().text.contains(blockLayout().file));
    EXPECT_TRUE(seam.last().text.endsWith(QStringLiteral("退避は完了していません。")));
    EXPECT_TRUE(w->fraSelect->isEnabled());
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
}

TEST_F(SaveWindowTest, AValueTheRestoreCannotTakeBackIsShownAndNothingIsWritten)
{
    // A NUL inside KGOKYU is refused. The message names the record by staff code and by month,
    // with 202404 shown as 2024年4月.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(),
                                                 QStringLiteral("UPDATE SKSYKEI SET KGOKYU = '2' || char(0) || '3';")));
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(seam.last().text.startsWith(
        QStringLiteral("職員コード 1234567、支給年月 2024年4月 の給与支払データの項目 KGOKYU")))
        << seam.last().text.toStdString();
    EXPECT_TRUE(seam.last().text.endsWith(QStringLiteral("退避は完了していません。")));
    // Both temporary files are removed after the refusal, so the medium stays empty.
    EXPECT_EQ(medium.entries(), QStringList()) << "nothing on the medium";
    EXPECT_TRUE(w->fraSelect->isEnabled());
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
}

// A run that stops leaves the clerk where the next try begins: another drive
// or medium, then F12. The focus never stays on 終了, where Space would end.
TEST_F(SaveWindowTest, AStoppedRunGivesTheFocusBackToTheDriveList)
{
    // Drops the window made in SetUp and starts a new one, so the focus is wherever start-up
    // leaves it.
    w.reset();
    start();
    ASSERT_TRUE(medium.put(QStringLiteral("OTHER.TXT"), "keep"));
    seam.answers = {MsgAnswer::No}; // the add question
    // Answering No to the add question is the first way a run stops.
    press(12);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(w->focusWidget(), w->cboDriveList);

    // A pulled medium is the second way a run stops: the not-ready message, with the focus again
    // on the drive list.
    ASSERT_TRUE(QDir(medium.root()).removeRecursively()); // the medium is pulled
    press(12);
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(seam.last().text, QStringLiteral("フロッピーがセットされていないか又は、初期化されていません。"));
    EXPECT_EQ(w->focusWidget(), w->cboDriveList);
}

TEST_F(SaveWindowTest, F10EndsWithoutWriting)
{
    // A count of 0 after F10 shows that nothing was written.
    seam.reportAtEnd([this] { return QStringLiteral("medium entries %1").arg(medium.entries().size()); });
    EXPECT_PROGRAM_ENDS(
        w->pressKey(9), 0,
        ::testing::AllOf(vek::testing::endedAfter({}), vek::testing::reported(QStringLiteral("medium entries 0"))));
    // Index 0 is F1, which has no label and is disabled; pressing it shows no message.
    w->pressKey(0); // disabled keys do nothing
    EXPECT_TRUE(seam.shown.empty());
}

} // namespace
} // namespace vek975
