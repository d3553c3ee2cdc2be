/*
 * Drives frmVek985 through the window fixture against a test database and a medium directory. Each
 * test starts the window, puts backup files on the medium and presses a run key. It then checks
 * the message seam, the enabled keys and the stored salary. The single payment record, with KYURYO
 * 100, is what shows that a refused run changed nothing.
 */
#include "frm_vek985.h"

#include "backup_format.h"

#include "db_fixture.h"
#include "medium_fixture.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace vek985 {
namespace {

using vek::Amount;
using vek::DbValue;
using vek::MsgIcon;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;
using namespace vek::saverestore;

class RestoreWindowTest : public vek::testing::WindowTest<frmVek985> {
protected:
    void SetUp() override
    {
        // Every test adds one payment record for staff 1234567 with KYURYO 100; expectIdleAfter
        // relies on that value being unchanged.
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(
            DbFixture::execSql(data.mainDbPath(),
                               QStringLiteral("INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KYURYO) "
                                              "VALUES (1234567, 1, 202604, 1, 'E4001', 100);")));
    }
    void start()
    {
        // gnsStart runs the window's start-up, including openTables. Focus goes to the drive list
        // so that key clicks reach the window.
        w = std::make_unique<frmVek985>();
        w->gnsStart();
        w->show();
        w->cboDriveList->setFocus();
    }
    Amount salary()
    {
        // Opens a fresh table on the record, so the value read is what the merge committed.
        OpenedTable t(QStringLiteral("VEK.INI"), paymentLayout().table, QStringLiteral("SYOKCD = ?"),
                      {DbValue::integer(1234567)});
        return t.number("KYURYO");
    }
    // After a refusal: the last message carries the text and the window title, the select frame is
    // enabled again, only keys 10 and 12 are on, and the salary is still 100.
    void expectIdleAfter(const QString& text)
    {
        ASSERT_FALSE(seam.shown.empty());
        EXPECT_EQ(seam.last().text, text);
        EXPECT_EQ(seam.last().title, QStringLiteral("給与支払データ復元処理"));
        EXPECT_TRUE(w->fraSelect->isEnabled());
        EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
        EXPECT_EQ(salary(), Amount::fromInt(100));
    }

    DbFixture data;
    vek::testing::MediumFixture medium;
};

TEST_F(RestoreWindowTest, StartsWithTheOptionsAndTheProcessingMonthCaption)
{
    start();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("給与支払データ復元処理"));
    EXPECT_EQ(w->cboDriveList->itemText(0), u' ' + medium.root());
    EXPECT_EQ(w->fraCondition->title(), QStringLiteral("復元ｵﾌﾟｼｮﾝ"));
    EXPECT_TRUE(w->optAllRest->isChecked());
    EXPECT_EQ(w->optAllRest->text(), QStringLiteral("全てのﾃﾞｰﾀを復元する"));
    // The fixture's processing month 202604 gives era year 8 and month 4, each right-aligned to
    // two places.
    EXPECT_EQ(w->optYMRest->text(), QStringLiteral("処理月(令和 8年 4月)のﾃﾞｰﾀのみ復元する"));
    ASSERT_EQ(w->cboUpdate->count(), 3);
    EXPECT_EQ(w->cboUpdate->currentText(), QStringLiteral("ﾌﾛｯﾋﾟｰ"));
    EXPECT_EQ(w->cboUpdate->itemText(2), QStringLiteral("初期化"));
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
    EXPECT_EQ(w->processingMonth(), Amount::fromInt(202604));

    // Changing the controls flows through choice(): combo index 2 becomes Precedence::Reset.
    w->optYMRest->setChecked(true);
    w->cboUpdate->setCurrentIndex(2);
    EXPECT_TRUE(w->choice().onlyProcessingMonth);
    EXPECT_EQ(w->choice().precedence, Precedence::Reset);
}

TEST_F(RestoreWindowTest, WithoutAManagementRecordTheProgramEnds)
{
    // Without a management record readProcessingMonth finds nothing, so start shows the critical
    // message and the program ends with code 0.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKKANRI;")));
    EXPECT_PROGRAM_ENDS(start(), 0,
                        vek::testing::endedAfter({{QStringLiteral("管理マスタが読込できません。"),
                                                   QStringLiteral("給与支払データ復元処理"), MsgIcon::Critical}}));
}

TEST_F(RestoreWindowTest, ARunMergesTheFileAndEnds)
{
    start();
    // The line carries the stored record's five keys and 250000 in column 10 (KYURYO). The block
    // file only has to exist, even empty.
    ASSERT_TRUE(medium.putLines(paymentLayout().file, {QStringLiteral("1234567,1,202604,1,E4001,,,,,250000")}));
    ASSERT_TRUE(medium.put(QStringLiteral("skblock.csv"), ""));
    // The report is taken when the program ends, so it shows the salary the merge committed.
    seam.reportAtEnd([this] { return QStringLiteral("salary ") + salary().toString(); });
    EXPECT_PROGRAM_ENDS(
        QTest::keyClick(w->cboDriveList, Qt::Key_F12), 0,
        ::testing::AllOf(vek::testing::endedAfter({}), vek::testing::reported(QStringLiteral("salary 250000"))));
}

TEST_F(RestoreWindowTest, AMissingFileIsTheWrongMedium)
{
    start();
    // Each pass leaves only one of the two required files on the medium; either missing file gives
    // the wrong-medium message naming the drive root.
    for (const QString& present : {paymentLayout().file, blockLayout().file}) {
        for (const QString& e : medium.entries()) {
            QFile::remove(medium.path(e));
        }
        ASSERT_TRUE(medium.put(present, "1234567,1,202604,1,E4001,,,,,250000\r\n"));
        w->pressKey(11);
        expectIdleAfter(QStringLiteral("違うフロッピーがセットされています。[ ") + medium.root()
                        + QStringLiteral(" ]"));
        EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    }
}

TEST_F(RestoreWindowTest, AMediumThatIsNotThereIsReported)
{
    start();
    // Removing the medium's root makes prfMediumReady fail before any file is looked for.
    ASSERT_TRUE(QDir(medium.root()).removeRecursively());
    w->pressKey(11);
    expectIdleAfter(QStringLiteral("フロッピーがセットされていないか又は、初期化されていません。"));
}

TEST_F(RestoreWindowTest, ABadNumberIsRefusedWithItsLineAndChangesNothing)
{
    start();
    ASSERT_TRUE(medium.putLines(paymentLayout().file,
                                {QStringLiteral("1234567,1,202604,1,E4001,,,,,250000"),
                                 QStringLiteral("1234568,1,202604,1,E4001,,,,,25O000")}));
    ASSERT_TRUE(medium.put(blockLayout().file, ""));
    w->pressKey(11);
    expectIdleAfter(
        vek::twoPartText(QStringLiteral("ファイル %1 の 2 行目、10 番目の値「25O000」（KYURYO）は数値ではありません。")
                             .arg(medium.path(paymentLayout().file)),
                         QStringLiteral("処理を中止しました。データベースは変更されていません。")));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
}

} // namespace
} // namespace vek985
