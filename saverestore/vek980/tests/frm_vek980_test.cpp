/*
 * Window tests on a fresh sample data set. SetUp puts processing month 1 into the management
 * master, so a restore shows in that field and a refusal leaves it alone. The tests cover the
 * start state of both lists, the message for no chosen master, a missing file reported as the
 * wrong medium, a management restore that ends the program, and a file refused for a repeated key.
 */
#include "frm_vek980.h"

#include "sample_fixture.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

namespace vek980 {
namespace {

using vek::Amount;
using vek::DbValue;
using vek::MsgIcon;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

class MasterWindowTest : public vek::testing::WindowTest<frmVek980> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        // The sample file carries another month, so reading SYORID back tells a restored master
        // from the untouched one.
        ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET SYORID = 1;")));
        w = std::make_unique<frmVek980>();
        w->gnsStart();
        w->show();
        w->cboDriveList->setFocus();
    }
    Amount processingMonth()
    {
        return OpenedTable(QStringLiteral("VEK.INI"), QStringLiteral("SKKANRI")).number("SYORID");
    }
    QString drive() const { return data.mediaDir() + u'/'; }

    vek::testing::SampleFixture data;
};

TEST_F(MasterWindowTest, StartsWithBothListsAndNoMasterChosen)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("マスタ復元処理"));
    EXPECT_EQ(w->lblDrive->text(), QStringLiteral("フロッピードライブ"));
    EXPECT_EQ(w->lblFile->text(), QStringLiteral("復元マスタ選択"));
    // The drive list shows the sample media folder as its first item, after a leading blank and
    // with a closing slash.
    EXPECT_EQ(w->cboDriveList->itemText(0), u' ' + drive());
    ASSERT_EQ(w->cboFile->count(), 3);
    EXPECT_EQ(w->cboFile->itemText(1), QStringLiteral("2:職員マスタ"));
    EXPECT_EQ(w->cboFile->currentIndex(), -1);
    // Only keys 10 and 12 are live while the window waits.
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
}

TEST_F(MasterWindowTest, NoMasterChosenIsReportedAndTheFrameStaysOpen)
{
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("復元マスタが選択されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, QStringLiteral("マスタ復元処理"));
    // The frame stays enabled after this refusal, so the clerk can choose again.
    EXPECT_TRUE(w->fraSelect->isEnabled());
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
}

TEST_F(MasterWindowTest, AMissingFileIsTheWrongMedium)
{
    ASSERT_TRUE(QFile::remove(data.mediaDir() + QStringLiteral("/SKSYOZK.CSV")));
    w->cboFile->setCurrentIndex(2);
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text,
              QStringLiteral("違うフロッピーがセットされています。[ ") + drive() + QStringLiteral(" ]"));
    EXPECT_TRUE(w->fraSelect->isEnabled());
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
}

TEST_F(MasterWindowTest, TheManagementMasterIsRestoredAndTheProgramEnds)
{
    w->cboFile->setCurrentIndex(0);
    // The month is read when the program ends, so the matcher can compare it with the sample
    // file's processing month.
    seam.reportAtEnd([this] { return QStringLiteral("processing month ") + processingMonth().toString(); });
    EXPECT_PROGRAM_ENDS(w->pressKey(11), 0,
                        ::testing::AllOf(vek::testing::endedAfter({}),
                                         vek::testing::reported(
                                             QStringLiteral("processing month %1").arg(data.facts().processingMonth))));
}

TEST_F(MasterWindowTest, ABadFileIsRefusedAndTheMasterStays)
{
    QFile f(data.mediaDir() + QStringLiteral("/SKKANRI.CSV"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The sample file holds one record, so this line is the second; its key differs only in case,
    // and text keys are compared upper-cased, so it repeats the first record's key.
    f.write("kanri,2026,202701\r\n"); // the same key again, in another case
    f.close();
    w->cboFile->setCurrentIndex(0);
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.last().text.contains(QStringLiteral("2 行目、1 番目のキー「kanri」は 1 行目と重複しています。")))
        << seam.last().text.toStdString();
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    // The month is still 1, so the refused file changed nothing.
    EXPECT_EQ(processingMonth(), Amount::fromInt(1));
    EXPECT_TRUE(w->fraSelect->isEnabled());
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
}

} // namespace
} // namespace vek980
