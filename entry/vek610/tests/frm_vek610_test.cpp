/*
 * Drives the registered data list window end to end on a sample database. Each test prepares the
 * sample fixture and may change its tables with SQL. It then starts the program through
 * subVek610::prsListDbOpen and frmVek610, and presses function keys by 0-based index: 9 ends, 10
 * loads, 3 cancels, and 11 opens the detail. The tests check the mode, the enabled keys, the list
 * lines, the messages caught by the fake seam, and the frmVek611 detail window. SQL edits are made
 * before start(), so they are in the tables when the module and window read them.
 */
#include "frm_vek610.h"
#include "frm_vek611.h"
#include "payment_detail.h"
#include "sub_vek610.h"

#include "sample_fixture.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "window_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace vek610 {
namespace {

using vek::MsgIcon;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

// Converts to std::string so gtest can print texts in failure output.
std::string s(const QString& text)
{
    return text.toStdString();
}

class ListWindowTest : public vek::testing::WindowTest<frmVek610> {
protected:
    // Stops before any window opens when the sample fixture could not be prepared, and reports the
    // fixture's error.
    void SetUp() override { ASSERT_TRUE(data.ok()) << s(data.error()); }

    // The program's start: the module opens the database, then the window is
    // shown in the condition view.
    void start()
    {
        WindowTest::start([this] {
            // The module lives in the fixture rather than in the lambda, so it outlives this call;
            // the window is built on it.
            module = std::make_unique<subVek610>();
            module->prsListDbOpen();
            return std::make_unique<frmVek610>(*module);
        });
    }

    void tickAll()
    {
        // With both boxes of each group ticked, listCriteria adds no staff or school condition, so
        // every sample record from the start month on is listed.
        for (auto* box : {w->chkKyuyo[0], w->chkKyuyo[1], w->chkSyozok[0], w->chkSyozok[1]}) {
            box->setChecked(true);
        }
    }

    std::set<int> enabledKeys(vek::ui::PfKeyWindow& window) const
    {
        std::set<int> keys;
        // Buttons are indexed from 0 but reported as key numbers from 1; for example, an enabled
        // cmdPFKEY(9) adds 10, that is F10.
        for (int i = 0; i < 12; ++i) {
            if (window.cmdPFKEY(i)->isEnabled()) {
                keys.insert(i + 1);
            }
        }
        return keys;
    }

    // The line of the record with this key; -1 when none.
    int lineOf(const vek::PaymentKey& key) const
    {
        const RegisteredList& list = w->list();
        for (std::size_t i = 0; i < list.itemData.size(); ++i) {
            // Rule lines carry -1 and are skipped. The first record line whose key compares equal
            // wins.
            if (list.itemData[i] >= 0 && list.keys[static_cast<std::size_t>(list.itemData[i])] == key) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void insert(const QString& values)
    {
        // Values follow the column list written here, 17 in all, and the row goes into the main
        // database file.
        ASSERT_TRUE(vek::testing::DbFixture::execSql(
            data.mainDbPath(),
            QStringLiteral("INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, SYOSYU, KYURYO, KIMATU, "
                           "KINBEN, KMZOGE, KENKO, MINZEI, NENFUS, KMMMDD, KBMMDD, KENSHICD, SSIKYU) VALUES (")
                + values + QStringLiteral(");")));
    }

    // Both helpers look up a detail window field by control name, so detail() must be non-null
    // when they are called.
    QString boxText(const char* control) const { return w->detail()->box(QString::fromLatin1(control))->text(); }
    vek::Amount boxValue(const char* control) const { return w->detail()->box(QString::fromLatin1(control))->value(); }

    vek::testing::SampleFixture data;
    std::unique_ptr<subVek610> module;
};

TEST_F(ListWindowTest, ConditionViewAsksForABoxOfEachGroup)
{
    start();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("登録済みデータ一覧表示"));
    EXPECT_EQ(w->modeText(), QStringLiteral("GRP001"));
    // In the condition view only F10 end and F11 load are enabled; F11 is pressed below as index
    // 10.
    EXPECT_EQ(enabledKeys(*w), (std::set<int>{10, 11}));
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(w->cmdPFKEY(10)->text(), QStringLiteral("読　込"));
    EXPECT_FALSE(w->lstData->isEnabled());
    EXPECT_EQ(w->lstData->width(), vek::twips(9795));

    // With no box ticked, the pay class group is checked first, so its message is the first one
    // shown.
    w->pressKey(10);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("給与区分が選択されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, w->windowTitle());

    // One ticked box satisfies the first group, so the next load asks for the school group
    // instead.
    w->chkKyuyo[1]->setChecked(true);
    w->pressKey(10);
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(seam.last().text, QStringLiteral("所属区分が選択されていません。"));
    EXPECT_EQ(w->modeText(), QStringLiteral("GRP001"));

    w->chkSyozok[1]->setChecked(true);
    w->pressKey(10);
    // With a box in each group no further message is shown, and the window switches to the list
    // view.
    EXPECT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(w->modeText(), QStringLiteral("GRP002"));
    EXPECT_EQ(enabledKeys(*w), (std::set<int>{4, 10, 12}));
    EXPECT_EQ(w->cmdPFKEY(3)->text(), QStringLiteral("取　消"));
    EXPECT_EQ(w->cmdPFKEY(11)->text(), QStringLiteral("詳　細"));
    EXPECT_FALSE(w->fraSyokcd->isEnabled());
    // The wider width from listWidthTwips, which means the sample yields more than 30 lines with
    // these boxes.
    EXPECT_EQ(w->lstData->width(), vek::twips(10065));

    // F4 back to the condition view: list emptied, boxes kept.
    w->pressKey(3);
    EXPECT_EQ(w->modeText(), QStringLiteral("GRP001"));
    EXPECT_EQ(w->lstData->model()->rowCount(), 0);
    EXPECT_TRUE(w->chkKyuyo[1]->isChecked());
    EXPECT_EQ(w->lstData->width(), vek::twips(9795));
}

TEST_F(ListWindowTest, NoRecordSaysSoAndStaysInTheConditionView)
{
    // Emptying SKSYKEI before start leaves no record to list, so load shows kMsgNoData.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSYKEI;")));
    start();
    tickAll();
    w->pressKey(10);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, vek::kMsgNoData);
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(w->modeText(), QStringLiteral("GRP001"));
}

TEST_F(ListWindowTest, FirstLinesOfTheSampleList)
{
    start();
    tickAll();
    w->pressKey(10);
    ASSERT_EQ(w->modeText(), QStringLiteral("GRP002"));
    const QString first = w->lstData->model()->index(0, 0).data().toString();
    // The first staff member's code, then the era text of April 2026 and monthly pay.
    EXPECT_TRUE(first.startsWith(QStringLiteral("  1000001  "))) << s(first);
    EXPECT_TRUE(first.contains(QStringLiteral("  令和 8年 4月分  月例給与　 "))) << s(first);
    const QString second = w->lstData->model()->index(1, 0).data().toString();
    // A second line of the same staff member: 11 spaces and eight U+3000 full-width blanks replace
    // the gap, code, gap and name.
    EXPECT_TRUE(second.startsWith(QString(11, u' ') + QString(8, QChar(0x3000)) + QStringLiteral("  "))) << s(second);
    // The first rule line is found through the first -1 in itemData. The line after it starts the
    // next staff member.
    const int rule = static_cast<int>(std::find(w->list().itemData.begin(), w->list().itemData.end(), -1)
                                      - w->list().itemData.begin());
    EXPECT_EQ(w->lstData->model()->index(rule, 0).data().toString(), QString(110, u'-'));
    EXPECT_TRUE(w->lstData->model()->index(rule + 1, 0).data().toString().startsWith(QStringLiteral("  1000008  ")));
}

TEST_F(ListWindowTest, FirstLineOfTheSampleListCharacterByCharacter)
{
    // The staff name and the job type's name come from the sample's staff
    // master and name table; both are padded with full-width blanks to eight.
    start();
    tickAll();
    w->pressKey(10);
    ASSERT_EQ(w->modeText(), QStringLiteral("GRP002"));
    // keyOf(0) is the key at index 0 of keys, that is, the first record line.
    const vek::PaymentKey& key = w->keyOf(0);
    ASSERT_EQ(key.staffCode, vek::Amount::fromInt(1000001));
    ASSERT_EQ(key.yearMonth, vek::Amount::fromInt(202604));
    ASSERT_EQ(key.payType, 1);
    ASSERT_EQ(key.appointClass, 1);
    // The expected name and job type are read straight from the tables instead of being fixed in
    // the test.
    vek::testing::OpenedTable staff(QStringLiteral("VEK.INI"), QStringLiteral("SKSYOKU"), QStringLiteral("SYOKCD = ?"),
                                    {vek::DbValue::number(key.staffCode)});
    vek::testing::OpenedTable record(QStringLiteral("VEK.INI"), QStringLiteral("SKSYKEI"),
                                     QStringLiteral("SYOKCD = ? AND SKYUYM = ? AND KYUSYU = ? AND KYUSEQ = ?"),
                                     {vek::DbValue::number(key.staffCode), vek::DbValue::number(key.yearMonth),
                                      vek::DbValue::integer(key.payType), vek::DbValue::integer(key.appointClass)});
    ASSERT_GE(record.count(), 1);
    vek::testing::OpenedTable names(QStringLiteral("VEKENV.INI"), QStringLiteral("名設定"));
    // The test reads the SYOKU1 to SYOKU10 job names from record 2 of the name table.
    ASSERT_EQ(names.table().DAO_RecRead(2), 0);
    const int jobType = static_cast<int>(record.number("SYOSYU").truncInt());
    ASSERT_GE(jobType, 1);
    ASSERT_LE(jobType, 10);
    const QString jobName = names.text(QStringLiteral("SYOKU%1").arg(jobType).toLatin1().constData()).trimmed();
    ASSERT_FALSE(jobName.isEmpty());

    // Follows the column rule the test expects: half-width spaces become full-width blanks, then
    // the text is padded or cut to eight.
    auto padded = [](QString text) {
        text.replace(u' ', QChar(0x3000));
        while (text.size() < 8) {
            text += QChar(0x3000);
        }
        return text.left(8);
    };
    // The five full-width blanks at the end are appointment class 1's text, shown after pay type
    // 1's text.
    const QString expected = QStringLiteral("  1000001  ") + padded(staff.text("SIMKNJ")) + QStringLiteral("  ")
        + padded(jobName) + QStringLiteral("  令和 8年 4月分  月例給与　 　　　　　");
    EXPECT_EQ(s(w->lstData->model()->index(0, 0).data().toString()), s(expected));
}

TEST_F(ListWindowTest, DetailNeedsARecordLine)
{
    start();
    tickAll();
    w->pressKey(10);
    ASSERT_EQ(w->modeText(), QStringLiteral("GRP002"));
    // Clearing both the selection and the current index leaves no line chosen.
    w->lstData->clearSelection();
    w->lstData->setCurrentIndex({});
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("有効な明細が選択されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(w->detail(), nullptr);
    // A double click while no line is chosen does nothing either.
    emit w->lstData->doubleClicked(QModelIndex());
    EXPECT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(w->detail(), nullptr);

    const auto& data = w->list().itemData;
    const int rule = static_cast<int>(std::find(data.begin(), data.end(), -1) - data.begin());
    // A rule line carries -1 in itemData, so F12 on it shows the same message again and no detail
    // opens.
    w->selectLine(rule);
    w->lstData->scrollTo(w->lstData->model()->index(rule, 0));
    w->pressKey(11);
    EXPECT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(w->detail(), nullptr);

    // A double click on a rule line does nothing.
    emit w->lstData->doubleClicked(w->lstData->model()->index(rule, 0));
    EXPECT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(w->detail(), nullptr);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ListWindowTest, DetailOfAMarchBonusAndBackToTheSameLine)
{
    // A staff code without a staff record; a March bonus with a decrease and a
    // year-end collection, and the same key in another department.
    insert(QStringLiteral(
        "9999990, 2, 202703, 0, 'E5003', 1, 0, 300000, 1000, -12000, 10000, 2000, -5000, 615, 15, 1001, 1"));
    insert(QStringLiteral("9999990, 2, 202703, 0, 'E4002', 1, 0, 100000, 0, 0, 0, 0, 3000, 600, 0, 27100, 1"));
    start();
    tickAll();
    w->pressKey(10);
    // The key's fifth value, the department, picks between the two inserted rows.
    const int line =
        lineOf({vek::Amount::fromInt(9999990), 2, vek::Amount::fromInt(202703), 0, QStringLiteral("E5003")});
    const int other =
        lineOf({vek::Amount::fromInt(9999990), 2, vek::Amount::fromInt(202703), 0, QStringLiteral("E4002")});
    ASSERT_GE(line, 0);
    ASSERT_GE(other, 0);
    // Whichever of the two lines comes first carries the staff code. With no SKSYOKU row for
    // 9999990, its name column is eight full-width blanks.
    const QString text = w->lstData->model()->index(std::min(line, other), 0).data().toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("  9999990  ") + QString(8, QChar(0x3000)))) << s(text);
    EXPECT_TRUE(text.contains(QStringLiteral("令和 9年 3月分  期末勤勉　 "))) << s(text);

    w->selectLine(line);
    w->pressKey(11);
    ASSERT_NE(w->detail(), nullptr);
    frmVek611& d = *w->detail();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("登録済みデータ詳細表示"));
    // With no staff record, only the code and the colon are shown.
    EXPECT_EQ(d.txtSIMKNJ->text(), QStringLiteral("9999990:"));
    EXPECT_EQ(d.da2Skyuym->GetValue(), vek::Amount::fromInt(202703));
    EXPECT_EQ(d.txtKyusyu->text(), QStringLiteral("期末勤勉　"));
    // Appointment class 0 shows as an empty text.
    EXPECT_EQ(d.txtKyuseq->text(), QString());
    EXPECT_EQ(d.lblKMZoge->text(), QStringLiteral("増 減 額"));
    EXPECT_EQ(d.lblKenshi->text(), QStringLiteral("01001"));
    // Checks against the inserted values: 1000 + (-12000) = -11000, and 300000 - 11000 = 289000.
    // 289000 - 17000 = 272000. KMMMDD 615 shows as 6 and 15, KBMMDD 15 as 0 and 15, and KENSHICD
    // 1001 as "01001".
    EXPECT_EQ(boxValue("numKinben"), vek::Amount::fromInt(-11000));
    EXPECT_EQ(boxValue("numSsikyu"), vek::Amount::fromInt(289000));
    EXPECT_EQ(boxValue("numKougok"), vek::Amount::fromInt(17000));
    EXPECT_EQ(boxValue("numSasihk"), vek::Amount::fromInt(272000));
    EXPECT_EQ(boxValue("numKmmm"), vek::Amount::fromInt(6));
    EXPECT_EQ(boxValue("numKmdd"), vek::Amount::fromInt(15));
    EXPECT_EQ(boxValue("numKbmm"), vek::Amount::fromInt(0));
    EXPECT_EQ(boxValue("numKbdd"), vek::Amount::fromInt(15));
    EXPECT_EQ(enabledKeys(d), (std::set<int>{10}));
    EXPECT_EQ(d.cmdPFKEY(9)->text(), QStringLiteral("閉じる"));

    // Other keys do nothing; F10 closes and the list comes back as it was.
    d.pressKey(11);
    EXPECT_TRUE(d.isVisible());
    d.pressKey(9);
    // The detail is deleted later, so posted DeferredDelete events are flushed before detail() is
    // expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->detail(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->modeText(), QStringLiteral("GRP002"));
    EXPECT_EQ(enabledKeys(*w), (std::set<int>{4, 10, 12}));
    // Closing the detail brings back the line that opened it as the selected line.
    EXPECT_EQ(w->selectedLine(), line);

    // The line of the other department opens its own record (by double click).
    w->selectLine(other);
    // A double click opens the detail just as F12 does, here for the other department's record.
    emit w->lstData->doubleClicked(w->lstData->model()->index(other, 0));
    ASSERT_NE(w->detail(), nullptr);
    EXPECT_EQ(boxValue("numKinben"), vek::Amount());
    EXPECT_EQ(boxValue("numSsikyu"), vek::Amount::fromInt(100000));
    EXPECT_EQ(boxValue("numKougok"), vek::Amount());
    EXPECT_EQ(boxValue("numSasihk"), vek::Amount::fromInt(100000));
    EXPECT_EQ(w->detail()->lblKenshi->text(), QStringLiteral("27100"));
    w->detail()->pressKey(9);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->selectedLine(), other);
    // The whole flow, both details included, shows no message at all.
    EXPECT_TRUE(seam.shown.empty());
}

// After F11 no line is chosen, though the first one carries the list's focus
// mark: the first arrow key chooses that marked line, the next ones move on.
TEST_F(ListWindowTest, TheFirstArrowKeyChoosesTheMarkedLine)
{
    start();
    tickAll();
    w->pressKey(10);
    ASSERT_EQ(w->modeText(), QStringLiteral("GRP002"));
    ASSERT_EQ(QApplication::focusWidget(), w->lstData);
    ASSERT_EQ(w->selectedLine(), -1);
    // The list has focus and its current index is row 0, yet no line is selected.
    ASSERT_EQ(w->lstData->currentIndex().row(), 0);

    QTest::keyClick(w->lstData, Qt::Key_Down);
    EXPECT_EQ(w->selectedLine(), 0);
    QTest::keyClick(w->lstData, Qt::Key_Down);
    EXPECT_EQ(w->selectedLine(), 1);
    QTest::keyClick(w->lstData, Qt::Key_Up);
    EXPECT_EQ(w->selectedLine(), 0);

    w->lstData->clearSelection();
    // With the selection cleared at row 0, Up selects row 0 again instead of moving away.
    QTest::keyClick(w->lstData, Qt::Key_Up);
    EXPECT_EQ(w->selectedLine(), 0);
    w->pressKey(11); // F12 詳細: the first record of the list
    ASSERT_NE(w->detail(), nullptr);
    EXPECT_TRUE(w->detail()->txtSIMKNJ->text().startsWith(QStringLiteral("1000001:")));
    EXPECT_TRUE(seam.shown.empty());
}

// The detail sets the shared key table to its one key; after it closes, the
// list's keys act again as before it opened, detail after detail, whether the
// detail was opened by F12 or by a double click.
TEST_F(ListWindowTest, TheListKeysActAgainAfterEachDetail)
{
    start();
    tickAll();
    w->pressKey(10);
    ASSERT_EQ(w->modeText(), QStringLiteral("GRP002"));
    std::vector<int> recordLines;
    // Collects the first four record lines, skipping rule lines through their -1 item data.
    for (std::size_t i = 0; i < w->list().itemData.size() && recordLines.size() < 4; ++i) {
        if (w->list().itemData[i] >= 0) {
            recordLines.push_back(static_cast<int>(i));
        }
    }
    ASSERT_EQ(recordLines.size(), 4u);

    // gPFKeyMode is shared by both windows. It must be back at the list's set of keys after each
    // detail closes.
    const vek::PfKeyFlags listKeys{false, false, false, true, false, false,
                                   false, false, false, true, false, true}; // F4, F10, F12
    for (std::size_t n = 0; n < recordLines.size(); ++n) {
        SCOPED_TRACE(n);
        const int line = recordLines[n];
        w->selectLine(line);
        // The third detail is opened by double click and the others by F12, so both ways are
        // checked for restoring the keys.
        if (n == 2) {
            emit w->lstData->doubleClicked(w->lstData->model()->index(line, 0));
        } else {
            w->pressKey(11); // F12 詳細
        }
        ASSERT_NE(w->detail(), nullptr);
        // The detail's text starts with the staff code; the sample's codes have seven digits.
        EXPECT_EQ(w->detail()->txtSIMKNJ->text().left(7),
                  QString::number(w->keyOf(w->list().itemData[static_cast<std::size_t>(line)]).staffCode.truncInt()));
        w->detail()->pressKey(9); // F10 閉じる
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(w->detail(), nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->modeText(), QStringLiteral("GRP002"));
        EXPECT_EQ(vek::gPFKeyMode, listKeys);
        EXPECT_EQ(enabledKeys(*w), (std::set<int>{4, 10, 12}));
        EXPECT_EQ(w->selectedLine(), line);
    }

    // F4 取消 goes back to the conditions.
    w->pressKey(3);
    EXPECT_EQ(w->modeText(), QStringLiteral("GRP001"));
    EXPECT_EQ(w->lstData->model()->rowCount(), 0);
    EXPECT_EQ(enabledKeys(*w), (std::set<int>{10, 11}));
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(ListWindowTest, DetailOfASampleRecordShowsItsStaffAndStoredAmounts)
{
    start();
    tickAll();
    w->pressKey(10);
    w->selectLine(0);
    w->pressKey(11);
    ASSERT_NE(w->detail(), nullptr);
    const vek::PaymentKey& key = w->keyOf(0);
    vek::testing::OpenedTable staff(QStringLiteral("VEK.INI"), QStringLiteral("SKSYOKU"), QStringLiteral("SYOKCD = ?"),
                                    {vek::DbValue::number(key.staffCode)});
    EXPECT_EQ(w->detail()->txtSIMKNJ->text(), QStringLiteral("1000001:") + staff.text("SIMKNJ"));
    vek::testing::OpenedTable record(
        QStringLiteral("VEK.INI"), QStringLiteral("SKSYKEI"),
        QStringLiteral("SYOKCD = ? AND SKYUYM = ? AND KYUSYU = ?"),
        {vek::DbValue::number(key.staffCode), vek::DbValue::number(key.yearMonth), vek::DbValue::integer(key.payType)});
    // A filter on three key fields must find exactly one row, or the comparisons below could read
    // a different record.
    ASSERT_EQ(record.count(), 1);
    EXPECT_EQ(boxValue("numKyuyo"), record.number("KYURYO"));
    EXPECT_EQ(boxValue("numKenko"), record.number("KENKO"));
    EXPECT_EQ(boxValue("numSsikyu"), record.number("SSIKYU"));
    EXPECT_EQ(boxValue("numSasihk"), record.number("SASIHK"));
    EXPECT_EQ(w->detail()->txtKyusyu->text(), QStringLiteral("月例給与"));

    // Staff, month, pay type, class, captions and amounts: read-only, yet in full contrast.
    const QList<QWidget*> shown = w->detail()->body()->findChildren<QWidget*>();
    ASSERT_FALSE(shown.isEmpty());
    for (const QWidget* c : shown) {
        // Line edits, labels and group boxes are checked for full contrast, even though they
        // cannot be edited.
        if (qobject_cast<const QLineEdit*>(c) || qobject_cast<const QLabel*>(c) || qobject_cast<const QGroupBox*>(c)) {
            EXPECT_TRUE(vek::testing::drawnInFullContrast(c))
                << s(c->objectName()) << " " << s(c->metaObject()->className());
        }
        EXPECT_FALSE(c->isEnabled() && c->focusPolicy() != Qt::NoFocus) << s(c->objectName()); // nothing typed
    }
}

TEST_F(ListWindowTest, EndKeyClosesAndEnds)
{
    start();
    // F10 in the condition view ends the program with code 0 and shows no message first.
    EXPECT_PROGRAM_ENDS(w->pressKey(9), 0, vek::testing::endedAfter({}));
}

TEST_F(ListWindowTest, MissingManagementRecordEndsAtStart)
{
    ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKKANRI;")));
    // With no management record, prsKanriRead fails inside prsListDbOpen, and the program ends
    // with code 1 after one critical message.
    EXPECT_PROGRAM_ENDS(start(), 1, vek::testing::reportHolds(QStringLiteral("messages: 1\nCritical|")));
}

} // namespace
} // namespace vek610
