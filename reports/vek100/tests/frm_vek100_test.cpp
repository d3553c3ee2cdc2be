/*
 * Drives the block selection window against a sample database. It covers start-up with its checks
 * and fatal endings, the block list per pay kind, the keys F1, F6 and F10, and a printed file
 * compared with a golden statement. Each test builds a fresh window through start, which catches
 * the ProcessEnded thrown when the program ends; print calls are recorded rather than sent. A last
 * test runs the program binary itself with refused command lines.
 */
#include "frm_vek100.h"

#include "app_paths.h"
#include "cp932_text.h"
#include "print_component.h"
#include "recording_print.h"
#include "sample_fixture.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace vek100 {
namespace {

using vek::MsgIcon;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

class Vek100WindowTest : public vek::testing::WindowTest<frmVek100> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(programDir.isValid());
        // The print folder is this directory, as the F6 test checks.
        vek::paths::setProgramDir(programDir.path());
    }
    void TearDown() override
    {
        WindowTest::TearDown(); // the window goes before what it uses
        vek::paths::setProgramDir({});
    }

    // Shows the window and runs its start-up; false when the program ended.
    bool start(std::int16_t payKind)
    {
        w = std::make_unique<frmVek100>(payKind);
        EXPECT_TRUE(vek::testing::showActive(w.get()));
        // Ending the program during start-up throws ProcessEnded; its code is kept for the test to
        // check.
        try {
            w->gnsStart();
        } catch (const ProcessEnded& e) {
            endCode = e.code;
            return false;
        }
        return true;
    }

    std::set<int> enabledKeys() const
    {
        std::set<int> keys;
        // Buttons are indexed from 0 but reported as key numbers 1 to 12.
        for (int i = 0; i < 12; ++i) {
            if (w->cmdPFKEY(i)->isEnabled()) {
                keys.insert(i + 1);
            }
        }
        return keys;
    }

    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < w->lstMain->count(); ++i) {
            texts << w->lstMain->item(i)->text();
        }
        return texts;
    }
    std::set<int> selectedBlocks() const
    {
        std::set<int> blocks;
        for (QListWidgetItem* item : w->lstMain->selectedItems()) {
            // Each item's UserRole data is its block number, not its row.
            blocks.insert(item->data(Qt::UserRole).toInt());
        }
        return blocks;
    }
    void select(std::initializer_list<int> rows)
    {
        for (int row : rows) {
            w->lstMain->item(row)->setSelected(true);
        }
    }

    bool sql(const QString& statement) { return vek::testing::DbFixture::execSql(data.mainDbPath(), statement); }

    vek::testing::SampleFixture data;
    QTemporaryDir programDir;
    vek::testing::RecordPrintCalls print;
    // A reference into print.calls, so it sees every call recorded during the test.
    std::vector<vek::testing::PrintCall>& printed = print.calls;
    int endCode = -1;
};

const QString kPad10 = QString(10, u' ');

TEST_F(Vek100WindowTest, StartsWithTheProcessingMonthAndTheBlocksOfThePayKind)
{
    ASSERT_TRUE(start(1));
    EXPECT_EQ(w->windowTitle(), u"給料及び諸給与支給内訳明細書印刷"_qs);
    // The zeros of year 09 and month 01 are blanked on the screen.
    EXPECT_EQ(w->lblShori->text(), u"令和 9年 1月分"_qs);
    // The department field is 20 columns wide and a full-width character takes two, so five
    // characters leave 10 blanks and six leave 8 before the count of further departments.
    EXPECT_EQ(items(),
              (QStringList{u"  01  青葉小学校"_qs, u"  02  桜台小学校"_qs,
                           u"  03  若葉小学校"_qs + kPad10 + u" 他\u3000１校"_qs,
                           u"  04  朝日野小学校"_qs + QString(8, u' ') + u" 他\u3000１校"_qs, u"  05  青葉中学校"_qs,
                           u"  06  桜台中学校"_qs, u"  07  若葉中学校"_qs + kPad10 + u" 他\u3000１校"_qs,
                           u"  08  朝日野中学校"_qs + QString(8, u' ') + u" 他\u3000１校"_qs}));
    EXPECT_EQ(w->lstMain->item(2)->data(Qt::UserRole).toInt(), 3);
    EXPECT_TRUE(w->optGetugaku->isChecked());
    EXPECT_FALSE(w->optNichigaku->isChecked());
    // Only F1, F6 and F10 carry functions; the other keys stay disabled.
    EXPECT_EQ(enabledKeys(), (std::set<int>{1, 6, 10}));
    EXPECT_EQ(w->cmdPFKEY(0)->text(), u"切　替"_qs);
    EXPECT_EQ(w->cmdPFKEY(5)->text(), u"印　刷"_qs);
    EXPECT_EQ(w->cmdPFKEY(9)->text(), u"終　了"_qs);
    EXPECT_TRUE(w->cmdPFKEY(1)->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->optGetugaku);
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(Vek100WindowTest, GroupOptionsStandInsideTheirFrameBelowItsTitle)
{
    ASSERT_TRUE(start(1));
    const QRect inside = w->fraKyuKbn->contentsRect();
    for (QRadioButton* option : {w->optGetugaku, w->optNichigaku}) {
        EXPECT_TRUE(inside.contains(option->geometry()))
            << option->objectName().toStdString() << " at y " << option->y() << " to " << option->geometry().bottom()
            << ", the frame's inside from y " << inside.top() << " to " << inside.bottom();
    }
}

TEST_F(Vek100WindowTest, PayKind14ListsBothPayTypesInSlotOrder)
{
    // Slot 2 becomes a bonus block (pay type 2) and slot 5 loses its first
    // department (null): neither is listed.
    ASSERT_TRUE(sql(u"UPDATE SKBLOCK SET KYUSYU_02 = 2, SSYOZK_05 = NULL"_qs));
    ASSERT_TRUE(start(14));
    std::vector<int> blocks;
    for (int i = 0; i < w->lstMain->count(); ++i) {
        blocks.push_back(w->lstMain->item(i)->data(Qt::UserRole).toInt());
    }
    // Kind 14 lists the slots of both pay types in slot order, leaving out slots 2 and 5.
    EXPECT_EQ(blocks, (std::vector<int>{1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    // Index 8 is slot 9, which has pay type 4.
    EXPECT_EQ(w->blockTable()[8].payType, 4);

    // The blocks of the two pay types are told apart by their mark, also where
    // they hold the same departments.
    const QStringList texts = items();
    QSet<QString> withoutNumber;
    for (int i = 0; i < texts.size(); ++i) {
        const int payType = w->blockTable()[blocks[i] - 1].payType;
        // Characters 6 and 7, after the block number and its blanks, hold the pay-type mark.
        EXPECT_EQ(texts[i].mid(6, 2), payType == 4 ? u"追給"_qs : u"月例"_qs) << texts[i].toStdString();
        withoutNumber.insert(texts[i].mid(6));
    }
    // No two items match once the number is cut off, so blocks holding the same departments differ
    // by their mark.
    EXPECT_EQ(withoutNumber.size(), texts.size()) << texts.join(u'|').toStdString();
    // With the mark every item still shows whole.
    EXPECT_GE(w->lstMain->viewport()->width(), w->lstMain->sizeHintForColumn(0));
}

TEST_F(Vek100WindowTest, NoRecordOfThePayKindEndsTheProgram)
{
    // The sample month's additional payments (pay type 4) without a block do not count.
    ASSERT_TRUE(sql(u"UPDATE SKSYKEI SET SYRFLG = 0 WHERE KYUSYU = 4"_qs));
    EXPECT_FALSE(start(4));
    // Nothing to print is an ordinary end: code 0 after an exclamation message.
    EXPECT_EQ(endCode, 0);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, u"該当するデータが登録されていません。"_qs);
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, u"給料及び諸給与支給内訳明細書印刷"_qs);
}

TEST_F(Vek100WindowTest, RecordsWithoutBlockNumberDoNotCount)
{
    // Every record of the month loses its block number, so the start-up check finds nothing.
    ASSERT_TRUE(sql(u"UPDATE SKSYKEI SET SYRFLG = 0 WHERE SKYUYM = 202701"_qs));
    EXPECT_FALSE(start(1));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, u"該当するデータが登録されていません。"_qs);
}

TEST_F(Vek100WindowTest, MissingManagementRecordEndsTheProgram)
{
    ASSERT_TRUE(sql(u"DELETE FROM SKKANRI"_qs));
    EXPECT_FALSE(start(1));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, u"管理マスタが読込できません。"_qs);
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
}

TEST_F(Vek100WindowTest, FailedOpenInTheMonthCheckIsFatal)
{
    // Without the payment table the open fails, and the message carries its negative status.
    ASSERT_TRUE(sql(u"DROP TABLE SKSYKEI"_qs));
    EXPECT_FALSE(start(1));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(seam.last().text.contains(u"Err Status = -"_qs)) << seam.last().text.toStdString();
}

TEST_F(Vek100WindowTest, MissingBlockRecordIsFatal)
{
    ASSERT_TRUE(sql(u"DELETE FROM SKBLOCK"_qs));
    EXPECT_FALSE(start(1));
    ASSERT_EQ(seam.shown.size(), 1u);
    // An absent block record ends the program with the not-found status -8.
    EXPECT_TRUE(seam.last().text.contains(u"Err Status = -8"_qs)) << seam.last().text.toStdString();
}

TEST_F(Vek100WindowTest, F1InvertsTheSelection)
{
    ASSERT_TRUE(start(1));
    select({0, 2});
    // The current row moves without changing the selection; after F1 it is row 0.
    w->lstMain->setCurrentRow(5, QItemSelectionModel::NoUpdate);
    press(1);
    // Rows 0 and 2 are blocks 1 and 3; F1 selects the other six, and a second press restores the
    // first pair.
    EXPECT_EQ(selectedBlocks(), (std::set<int>{2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(w->lstMain->currentRow(), 0);
    press(1);
    EXPECT_EQ(selectedBlocks(), (std::set<int>{1, 3}));
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(Vek100WindowTest, SpaceAndClickToggleItems)
{
    ASSERT_TRUE(start(1));
    w->lstMain->setFocus();
    w->lstMain->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    // Space toggles the current item and keeps the current row; a click toggles the clicked item
    // without clearing the others.
    QTest::keyClick(w->lstMain, Qt::Key_Space);
    EXPECT_EQ(w->lstMain->currentRow(), 1);
    EXPECT_EQ(selectedBlocks(), (std::set<int>{2}));
    const QRect third = w->lstMain->visualItemRect(w->lstMain->item(2));
    QTest::mouseClick(w->lstMain->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(selectedBlocks(), (std::set<int>{2, 3}));
    QTest::keyClick(w->lstMain, Qt::Key_Space);
    EXPECT_EQ(selectedBlocks(), (std::set<int>{2}));
}

TEST_F(Vek100WindowTest, EmptyListF1DoesNothingAndF6Refuses)
{
    // A first department of 0 in every slot leaves the list empty.
    ASSERT_TRUE(sql(u"UPDATE SKBLOCK SET SSYOZK_01 = 0, SSYOZK_02 = 0, SSYOZK_03 = 0, SSYOZK_04 = 0, "
                    "SSYOZK_05 = 0, SSYOZK_06 = 0, SSYOZK_07 = 0, SSYOZK_08 = 0"_qs));
    ASSERT_TRUE(start(1));
    EXPECT_EQ(w->lstMain->count(), 0);
    press(1);
    EXPECT_TRUE(seam.shown.empty());
    press(6);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, u"ブロックが選択されていません。"_qs);
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(printed.empty());
    // After the refusal the focus is on the list.
    EXPECT_EQ(QApplication::focusWidget(), w->lstMain);
}

TEST_F(Vek100WindowTest, F6PrintsTheChosenBlocksOverTheGroupsForm)
{
    ASSERT_TRUE(start(14));
    select({0, 2, 3}); // blocks 1, 3 and 4
    press(6);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(printed[0].folder, programDir.path());
    EXPECT_EQ(printed[0].programId, u"VEK100"_qs);
    EXPECT_EQ(printed[0].caption, u"給料及び諸給与支給内訳明細書印刷"_qs);
    EXPECT_EQ(printed[0].overlay, u"VEK100p.ovl"_qs);
    // The same statement as the report's own golden file.
    QFile golden(qEnvironmentVariable("VEK_TEST_SOURCE_DIR")
                 + u"/reports/vek100/tests/golden/vek100_14_monthly_202701.txt"_qs);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const std::optional<QString> text = vek::cp932::decode(printed[0].file);
    ASSERT_TRUE(text.has_value());
    // The decoded file, with CRLF turned into LF, must equal the golden statement's text exactly.
    EXPECT_EQ(QString(*text).replace(u"\r\n"_qs, u"\n"_qs), QString::fromUtf8(golden.readAll()));
    EXPECT_EQ(selectedBlocks(), (std::set<int>{1, 3, 4})); // kept for the next run
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->lstMain);

    // Day-rate staff, with Shift held: the other form.
    w->optNichigaku->setChecked(true);
    press(6, Qt::ShiftModifier);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1].overlay, u"VEK101p.ovl"_qs);
}

TEST_F(Vek100WindowTest, F6WithNothingToPrintSaysSoAndStays)
{
    ASSERT_TRUE(start(1));
    select({1}); // block 2 has no day-rate staff
    w->optNichigaku->setChecked(true);
    press(6);
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, u"該当するデータが登録されていません。"_qs);
    // After the no-data message the keys stay as they were at start-up.
    EXPECT_EQ(enabledKeys(), (std::set<int>{1, 6, 10}));
}

TEST_F(Vek100WindowTest, OtherKeysDoNothingAndF10Ends)
{
    ASSERT_TRUE(start(1));
    select({0});
    // Keys without a function neither change the selection nor print anything.
    for (int key : {2, 3, 4, 5, 7, 8, 9, 11, 12}) {
        press(key);
    }
    EXPECT_EQ(selectedBlocks(), (std::set<int>{1}));
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(seam.shown.empty());
    // F10 ends the program with code 0.
    EXPECT_PROGRAM_ENDS(press(10), 0, vek::testing::reportHolds(QStringLiteral("ended: 0")));
}

// The program itself refuses any command line but "1", "4" and "14" at once.
TEST(Vek100Program, WrongCommandLinesEndWithoutAWindow)
{
    const QString program = qEnvironmentVariable("VEK_TEST_PROGRAM_DIR") + u"/vek100"_qs;
    // Each refused command line must end the program normally with code 0 within five seconds,
    // without any input.
    for (const QStringList& arguments : {QStringList{}, QStringList{u"/X"_qs}, QStringList{u"1"_qs, u"/X"_qs},
                                         QStringList{u" 1"_qs}, QStringList{u"1 "_qs}, QStringList{u"2"_qs}}) {
        QProcess p;
        p.start(program, arguments);
        ASSERT_TRUE(p.waitForFinished(5000)) << arguments.join(u'|').toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
    }
}

} // namespace
} // namespace vek100
