/*
 * Tests for the staff help dialog, run against a main database opened through VEK.INI and seeded
 * with SQL into the staff table SKSYOKU and the payment table SKSYKEI. The dialog holds two linked
 * lists: staff narrowed by a filter text, and the payment records of the person in focus. A person
 * can be chosen from either list; choosing from the staff list leaves the payment fields of the
 * choice at their defaults. The tests also check that columns show their texts whole, how often
 * the payment list is queried, and keyboard navigation by Tab and Return.
 */
#include "staff_help_dialog.h"

#include "db_connection.h"
#include "db_fixture.h"
#include "sample_data.h"
#include "sample_fixture.h"
#include "window_test_helpers.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace vek900 {
namespace {

using vek::Amount;

TEST(StaffHelpDialogTest, FiltersStaffAndReturnsTheChosenRecord)
{
    vek::testing::DbFixture data;
    ASSERT_TRUE(data.ok());
    // Code 1234567 has two payment records, 123 has one and 2000001 has none; two of the three
    // names contain the character filtered at 198.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("INSERT INTO SKSYOKU (SYOKCD, SIMKNJ) VALUES (1234567, '山田花子'), (123, '佐藤一郎'), "
                       "(2000001, '山本');"
                       "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK) VALUES "
                       "(1234567, 1, 201910, 6, 'E4001'), (1234567, 2, 201912, 0, 'E4001'), "
                       "(123, 1, 201910, 1, 'E0012')")));
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    ASSERT_EQ(db.DAO_DBOpen(), 0);

    StaffHelpDialog dialog(db.DBDatabase());
    EXPECT_EQ(dialog.staffCount(), 3);
    dialog.setFilter(QStringLiteral("山"));
    EXPECT_EQ(dialog.staffCount(), 2);
    // This text matches code 123 only as the list shows it, zero-padded to seven digits; the
    // payment list then follows that one person and holds its single record.
    dialog.setFilter(QStringLiteral("0000123"));
    ASSERT_EQ(dialog.staffCount(), 1);
    EXPECT_EQ(dialog.paymentCount(), 1);

    dialog.setFilter(QStringLiteral("1234567"));
    ASSERT_EQ(dialog.staffCount(), 1);
    // Row 0 is the 201912 record, so the choice below carries its key: pay type 2, class 0,
    // department E4001.
    ASSERT_EQ(dialog.paymentCount(), 2); // newest month first
    // Choosing a payment row accepts the dialog, which result() confirms.
    dialog.choosePayment(0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().staffCode, Amount::fromInt(1234567));
    EXPECT_EQ(dialog.choice().yearMonth, Amount::fromInt(201912));
    EXPECT_EQ(dialog.choice().department, QStringLiteral("E4001"));
    EXPECT_EQ(dialog.choice().payType, 2);
    EXPECT_EQ(dialog.choice().appointClass, 0);

    // A fresh dialog for the person without payment records, so the choice must come from the
    // staff list.
    StaffHelpDialog staffOnly(db.DBDatabase());
    staffOnly.setFilter(QStringLiteral("山本"));
    EXPECT_EQ(staffOnly.paymentCount(), 0);
    staffOnly.chooseStaff(0);
    EXPECT_EQ(staffOnly.choice().staffCode, Amount::fromInt(2000001));
    // A staff-only choice leaves the year and month at the default Amount and the pay type at 0.
    EXPECT_EQ(staffOnly.choice().yearMonth, Amount());
    EXPECT_EQ(staffOnly.choice().payType, 0);
}

// The longest pay type ("4:月例給与(追加…)") and a long name show whole in their columns.
TEST(StaffHelpDialogTest, ColumnsShowTheirTextsWhole)
{
    vek::testing::DbFixture data;
    ASSERT_TRUE(data.ok());
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("INSERT INTO SKSYOKU (SYOKCD, SIMKNJ) VALUES (1234567, '長谷川　千代之介左衛門');"
                       "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK) VALUES "
                       "(1234567, 4, 201910, 0, 'E4001'), (1234567, 5, 201903, 0, 'E4001')")));
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    ASSERT_EQ(db.DAO_DBOpen(), 0);

    StaffHelpDialog dialog(db.DBDatabase());
    // The dialog is shown before the columns are measured; with no filter the one person's two
    // records fill the payment list.
    ASSERT_TRUE(vek::testing::showActive(&dialog));
    ASSERT_EQ(dialog.paymentCount(), 2);
    for (const char* name : {"lstStaff", "lstPayments"}) {
        auto* list = dialog.findChild<QTableView*>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr) << name;
        EXPECT_TRUE(vek::testing::columnsShowWholeTexts(list)) << name;
    }
}

// In a long list the widest name shows whole wherever it stands: at the end,
// out of view when the help opens, and after the filter. The name mixes
// full-width, half-width and Latin letters and a character beyond the basic
// plane.
TEST(StaffHelpDialogTest, TheWidestNameShowsWholeAtTheEndOfALongListAndAfterTheFilter)
{
    vek::sample::SampleOptions options;
    options.staffCount = 2000;
    vek::testing::SampleFixture data(options);
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    // The code of the last of the 2000 generated staff, so the widened name lands in the final
    // row, out of view when the dialog opens.
    const int lastCode = vek::sample::staffCode(options.staffCount - 1);
    const QString widest = QStringLiteral("𠮷野之宮　左右衛門太郎兵衛之助ﾉｽｹ Wawa-Maximilian von Sigmaringen-Hohenau");
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("UPDATE SKSYOKU SET SIMKNJ = '%1' WHERE SYOKCD = %2").arg(widest).arg(lastCode)));
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    ASSERT_EQ(db.DAO_DBOpen(), 0);

    StaffHelpDialog dialog(db.DBDatabase());
    ASSERT_TRUE(vek::testing::showActive(&dialog));
    auto* staff = dialog.findChild<QTableView*>(QStringLiteral("lstStaff"));
    auto* payments = dialog.findChild<QTableView*>(QStringLiteral("lstPayments"));
    ASSERT_EQ(dialog.staffCount(), options.staffCount);
    staff->scrollToBottom();
    // Pending events are handled after the scroll so the view has the last rows in place before
    // the check.
    QApplication::processEvents();
    // Column 1 of the last row must hold the new name, proving that it is that row being checked.
    ASSERT_EQ(staff->model()->index(options.staffCount - 1, 1).data().toString(), widest);
    EXPECT_TRUE(vek::testing::columnsShowWholeTexts(staff)) << "scrolled to the end";

    auto* filter = dialog.findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    // A Latin word and a kanji from the name, and the code itself: each keeps the person with the
    // widest name listed.
    for (const QString& typed : {QStringLiteral("Maximilian"), QStringLiteral("野"), QString::number(lastCode)}) {
        filter->clear();
        filter->setFocus();
        // ASCII text is typed key by key; other text is committed through an input method event,
        // as key clicks cannot produce it.
        if (typed.front().unicode() < 0x80) {
            vek::testing::typeInto(filter, typed);
        } else {
            QInputMethodEvent commit; // kanji come from the input method
            commit.setCommitString(typed);
            QApplication::sendEvent(filter, &commit);
        }
        ASSERT_GT(dialog.staffCount(), 0) << typed.toStdString();
        staff->scrollToBottom();
        QApplication::processEvents();
        EXPECT_TRUE(vek::testing::columnsShowWholeTexts(staff)) << typed.toStdString();
        EXPECT_TRUE(vek::testing::columnsShowWholeTexts(payments)) << typed.toStdString();
    }
}

// Opening the help, and each change of the filter, lists the payment records
// of the first person once.
TEST(StaffHelpDialogTest, PaymentsOfTheFirstPersonAreReadOnce)
{
    vek::testing::DbFixture data;
    ASSERT_TRUE(data.ok());
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("INSERT INTO SKSYOKU (SYOKCD, SIMKNJ) VALUES (1234567, '山田花子'), (123, '佐藤一郎');"
                       "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK) VALUES "
                       "(123, 1, 201910, 1, 'E0012')")));
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    ASSERT_EQ(db.DAO_DBOpen(), 0);
    int paymentReads = 0;
    // Each executed statement that starts with a count query on SKSYKEI is counted as one read of
    // the payment list; the counter is passed as the trace context.
    sqlite3_trace_v2(
        db.DBDatabase()->raw(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* stmt, void*) {
            const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            if (sql.startsWith(QLatin1String("SELECT count(*)")) && sql.contains(QLatin1String("SKSYKEI"))) {
                ++*static_cast<int*>(context);
            }
            return 0;
        },
        &paymentReads);

    StaffHelpDialog dialog(db.DBDatabase());
    EXPECT_EQ(dialog.paymentCount(), 1);
    // At opening, the first listed person is the one with the single payment record, and exactly
    // one count query ran.
    EXPECT_EQ(paymentReads, 1);
    dialog.setFilter(QStringLiteral("山田"));
    EXPECT_EQ(dialog.paymentCount(), 0);
    // The filter leaves only the person without payments, which costs exactly one more query.
    EXPECT_EQ(paymentReads, 2);
    // Tracing is switched off before paymentReads goes out of scope, since the callback writes
    // through a pointer to it.
    sqlite3_trace_v2(db.DBDatabase()->raw(), 0, nullptr, nullptr);
}

// The clerk reaches a payment record with the keyboard alone: Tab from the
// filter box to the staff list, Tab on to the payment list, Enter.
TEST(StaffHelpDialogTest, TabLeadsFromTheStaffListToThePaymentList)
{
    vek::testing::DbFixture data;
    ASSERT_TRUE(data.ok());
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("INSERT INTO SKSYOKU (SYOKCD, SIMKNJ) VALUES (1234567, '山田花子');"
                       "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK) VALUES "
                       "(1234567, 1, 201910, 6, 'E4001')")));
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    ASSERT_EQ(db.DAO_DBOpen(), 0);

    StaffHelpDialog dialog(db.DBDatabase());
    ASSERT_TRUE(vek::testing::showActive(&dialog));
    auto* filter = dialog.findChild<QWidget*>(QStringLiteral("txtFilter"));
    auto* payments = dialog.findChild<QWidget*>(QStringLiteral("lstPayments"));
    filter->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QWidget*>(QStringLiteral("lstStaff")));
    // From the staff list, the next Tab must land on the payment list rather than another widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), payments);
    // Return on the payment list accepts the record in focus, the only one seeded.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().yearMonth, Amount::fromInt(201910));
    EXPECT_EQ(dialog.choice().appointClass, 6);
}

} // namespace
} // namespace vek900
