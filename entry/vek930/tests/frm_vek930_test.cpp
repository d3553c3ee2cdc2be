/*
 * Drives the management master entry window on the sample database through the window fixture.
 * Each test starts it with open(), fills boxes with type() and presses keys with press(). Those
 * key numbers count from 1 (press(5) is F5), while cmdPFKEY counts from 0. Results are read from
 * the database anew with storedRecord(), count() or OpenedTable, and the messages the window
 * showed are read from seam. Between starts, w.reset() drops the old window, so the next open()
 * reads the record as it now stands.
 */
#include "frm_vek930.h"

#include "frm_vek900.h"

#include "dao_status_message.h"
#include "management_record.h"
#include "sample_fixture.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vek930 {
namespace {

using vek::Amount;
using vek::KanriField;
using vek::MsgIcon;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

// A whole number as an Amount; d below parses a decimal text such as "1.0125".
Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}
Amount d(const char* text)
{
    return Amount::parseOrZero(QString::fromLatin1(text));
}

// The management record as stored.
vek::ManagementRecord storedRecord()
{
    // Opens SKKANRI through VEK.INI for the KANRI row, so the values come from the database, not
    // from the window. EXPECT rather than ASSERT lets a failed read still return the record.
    OpenedTable kanri(QStringLiteral("VEK.INI"), QStringLiteral("SKKANRI"), QStringLiteral("KEY = ?"),
                      {vek::DbValue::text(QStringLiteral("KANRI"))});
    vek::ManagementRecord record;
    EXPECT_EQ(vek::readManagementRecord(kanri.table(), record), 0);
    return record;
}

class ManagementWindowTest : public vek::testing::WindowTest<frmVek930> {
protected:
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.error().toStdString(); }

    void open() { start(); }

    // Selecting all before Delete clears the whole line edit, so the new text replaces the old
    // one. An empty text leaves the box empty, which the date steps use.
    void type(QWidget* box, const char* text)
    {
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box)) {
            edit->selectAll();
        }
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // The empty default criteria count the whole table.
    static int count(const char* criteria = "")
    {
        return static_cast<int>(
            OpenedTable(QStringLiteral("VEK.INI"), QStringLiteral("SKKANRI"), QString::fromLatin1(criteria)).count());
    }

    vek::testing::SampleFixture data;
};

TEST_F(ManagementWindowTest, StartShowsTheStoredRecordWithThreeKeysOn)
{
    // An integer and a four-decimal value are set so that both formats are checked against what
    // the boxes show.
    ASSERT_TRUE(
        DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET TOKTAN_03 = 1234, KMKB12 = 1.0125")));
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("管理マスタ入力"));
    // Fiscal year 2026 with processing month 2027/01: the year control holds December 1, 2026.
    EXPECT_EQ(w->da3Nendo->GetValue(), n(data.facts().fiscalYear));
    EXPECT_EQ(w->da2Syorid->GetValue(), n(data.facts().processingMonth));
    const vek::ManagementRecord stored = storedRecord();
    // Compares every box, index by index, with the stored values in KanriField order.
    for (std::size_t i = 0; i < vek::kKanriFieldCount; ++i) {
        EXPECT_EQ(w->field(static_cast<KanriField>(i))->value(), stored.values[i]) << i;
    }
    EXPECT_EQ(w->field(KanriField::Toktan03)->value(), n(1234));
    EXPECT_EQ(w->field(KanriField::Kmkb12)->value(), d("1.0125"));
    EXPECT_EQ(w->field(KanriField::Toktan03)->objectName(), QStringLiteral("nu1Toktan_03"));
    for (int i = 0; i < 12; ++i) {
        // Indexes 4, 9 and 11 are F5, F10 and F12.
        const bool on = i == 4 || i == 9 || i == 11;
        EXPECT_EQ(w->cmdPFKEY(i)->isEnabled(), on) << i;
    }
    EXPECT_EQ(w->cmdPFKEY(4)->text(), QStringLiteral("取　消"));
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(w->cmdPFKEY(11)->text(), QStringLiteral("更　新"));
    EXPECT_EQ(QApplication::focusWidget(), w->da3Nendo);

    // The keys without caption do nothing and move no focus.
    w->field(KanriField::Kengen)->setFocus();
    // Every key but 5, 10 and 12. None of them may move the focus away from Kengen or show a
    // message.
    for (int key : {1, 2, 3, 4, 6, 7, 8, 9, 11}) {
        press(key);
        EXPECT_EQ(QApplication::focusWidget(), w->field(KanriField::Kengen)) << key;
    }
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(ManagementWindowTest, TheYearControlShowsTheFiscalYearAroundTheMarchAndAprilBoundaries)
{
    struct Case {
        int fiscalYear;
        int month;
    } cases[] = {
        {2008, 200903},                 // March of the next calendar year
        {2008, 200904},                 // April, already the next fiscal year
        {2009, 200904}, {2009, 200903}, // a month before its fiscal year, stored so
        {2026, 202612}, {2026, 202701},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(DbFixture::execSql(
            data.mainDbPath(),
            QStringLiteral("UPDATE SKKANRI SET NENDO = %1, SYORID = %2").arg(c.fiscalYear).arg(c.month)));
        // The window is dropped and started again so that each case reads the row just updated.
        w.reset();
        open();
        EXPECT_EQ(w->da3Nendo->GetValue(), n(c.fiscalYear)) << c.month;
        EXPECT_EQ(w->da2Syorid->GetValue(), n(c.month)) << c.fiscalYear;
        // Stored again unchanged.
        press(12);
        EXPECT_EQ(storedRecord().fiscalYear, n(c.fiscalYear)) << c.month;
        EXPECT_EQ(storedRecord().processingMonth, n(c.month)) << c.fiscalYear;
    }
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(ManagementWindowTest, FirstStartAddsExactlyOneRecordShowingZeros)
{
    // With no row, the start must take the path that adds the management record.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKKANRI")));
    open();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(OpenedTable(QStringLiteral("VEK.INI"), QStringLiteral("SKKANRI")).text("KEY"), QStringLiteral("KANRI"));
    EXPECT_EQ(w->da3Nendo->GetValue(), Amount());
    EXPECT_EQ(w->da2Syorid->GetValue(), Amount());
    for (std::size_t i = 0; i < vek::kKanriFieldCount; ++i) {
        EXPECT_EQ(w->field(static_cast<KanriField>(i))->value(), Amount()) << i;
    }
    EXPECT_TRUE(seam.shown.empty());

    // A second start finds it.
    w.reset();
    open();
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(ManagementWindowTest, DateChecksRunInOrderWithMessageAndFocus)
{
    open();
    const Amount kengen = storedRecord()[KanriField::Kengen];
    // The changed Kengen is never stored, because every step fails. The final check proves that no
    // failing update wrote anything.
    type(w->field(KanriField::Kengen), "999");
    w->da3Nendo->SetValue(Amount());
    w->da2Syorid->SetValue(Amount());

    struct Step {
        const char* year;  // typed into the year control, nullptr: as it is
        const char* month; // typed into the year-month control
        QString message;
        QWidget* focus;
    } steps[] = {
        {"", "", QStringLiteral("処理年度が入力されていません。"), w->da3Nendo},
        {"X", "", QStringLiteral("入力された処理年度が暦上日ではありません。"), w->da3Nendo},
        {"2026", "", QStringLiteral("処理年月が入力されていません。"), w->da2Syorid},
        {"2026", "202613", QStringLiteral("入力された処理年月が暦上日ではありません。"), w->da2Syorid},
    };
    for (const Step& s : steps) {
        type(w->da3Nendo, s.year);
        type(w->da2Syorid, s.month);
        // The focus is put elsewhere before each press, so the focus check shows that the failing
        // check itself moved it.
        w->field(KanriField::Kenko)->setFocus();
        // Each step must add exactly one message.
        const std::size_t before = seam.shown.size();
        press(12);
        ASSERT_EQ(seam.shown.size(), before + 1) << s.message.toStdString();
        EXPECT_EQ(seam.last().text, s.message);
        EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(seam.last().title, QStringLiteral("管理マスタ入力"));
        EXPECT_EQ(QApplication::focusWidget(), s.focus) << s.message.toStdString();
    }
    // Nothing was stored.
    EXPECT_EQ(storedRecord()[KanriField::Kengen], kengen);
}

TEST_F(ManagementWindowTest, CancelShowsTheValuesLastStored)
{
    open();
    const vek::ManagementRecord before = storedRecord();
    type(w->field(KanriField::Kengen), "1");
    type(w->da2Syorid, "202703");
    press(5);
    EXPECT_EQ(w->field(KanriField::Kengen)->value(), before[KanriField::Kengen]);
    EXPECT_EQ(w->da2Syorid->GetValue(), before.processingMonth);
    EXPECT_EQ(QApplication::focusWidget(), w->da3Nendo);

    type(w->field(KanriField::Nitan02), "8800");
    // After this store, F5 must show the newly stored 8800, not the value it showed at start.
    press(12);
    type(w->field(KanriField::Nitan02), "1");
    press(5);
    EXPECT_EQ(w->field(KanriField::Nitan02)->value(), n(8800));
    EXPECT_EQ(storedRecord()[KanriField::Nitan02], n(8800));
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(ManagementWindowTest, UpdateWritesTheShownFieldsOnlyAndThePaymentEntryDefaultsToTheNewMonth)
{
    // These columns have no box on the screen. After the update they must still hold these values.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(),
                                   QStringLiteral("UPDATE SKKANRI SET ZFHAITO = 'HAITO', ZFKBN1 = 7, KMKM3 = 2.5")));
    open();
    type(w->da3Nendo, "2027");
    type(w->da2Syorid, "202704");
    type(w->field(KanriField::Kosei), "91.5");
    type(w->field(KanriField::Chirit), "0.12");
    type(w->field(KanriField::Kmkm12), "1.2345"); // the last box is taken as the key moves the focus
    press(12);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(QApplication::focusWidget(), w->da3Nendo);
    EXPECT_EQ(w->da2Syorid->GetValue(), n(202704)); // the screen keeps what was entered

    const vek::ManagementRecord stored = storedRecord();
    EXPECT_EQ(stored.fiscalYear, n(2027));
    EXPECT_EQ(stored.processingMonth, n(202704));
    EXPECT_EQ(stored[KanriField::Kosei], d("91.5"));
    EXPECT_EQ(stored[KanriField::Chirit], d("0.12"));
    EXPECT_EQ(stored[KanriField::Kmkm12], d("1.2345"));
    EXPECT_EQ(count(), 1);
    {
        OpenedTable kanri(QStringLiteral("VEK.INI"), QStringLiteral("SKKANRI"));
        EXPECT_EQ(kanri.text("ZFHAITO"), QStringLiteral("HAITO"));
        EXPECT_EQ(kanri.number("ZFKBN1"), n(7));
        EXPECT_EQ(kanri.number("KMKM3"), d("2.5"));
    }

    // The payment entry offers the new processing month.
    vek900::frmVek900 pay;
    pay.show();
    pay.gnsStart();
    EXPECT_EQ(pay.da2Skyuym->GetValue(), n(202704));
}

TEST_F(ManagementWindowTest, EndClosesAndEndsWithoutWriting)
{
    open();
    type(w->field(KanriField::Kenko), "12");
    // The report runs when the program ends and reads the row anew, so it tells whether F10 wrote
    // the typed value.
    seam.reportAtEnd([] {
        return storedRecord()[KanriField::Kenko] == n(12) ? QStringLiteral("typed value stored")
                                                          : QStringLiteral("typed value not stored");
    });
    EXPECT_PROGRAM_ENDS(press(10), 0, vek::testing::reported(QStringLiteral("typed value not stored")));
}

TEST_F(ManagementWindowTest, AFailingReadEndsWithTheNamedStatusMessage)
{
    vek::prsDaoNameSet(QString(), QString(), QString());
    // Dropping a column the record read needs makes the start fail. It must end with exit code 1
    // and a critical report naming VEK930.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("ALTER TABLE SKKANRI DROP COLUMN NITAN_04")));
    // Built directly and started with gnsStrat rather than through open().
    w = std::make_unique<frmVek930>();
    EXPECT_PROGRAM_ENDS(w->gnsStrat(), 1, vek::testing::reportHolds(QStringLiteral("Critical|VEK930|")));
}

} // namespace
} // namespace vek930
