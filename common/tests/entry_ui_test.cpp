// The entry-screen pieces of the windows, through a small keyed screen of
// aggregation records built on them the way a program's screen is.
#include "date_entry.h"
#include "key_checks.h"
#include "keyed_record_window.h"
#include "numeric_grid.h"
#include "table_open.h"

#include "dao_status_message.h"
#include "db_fixture.h"
#include "shared_messages.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFrame>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using namespace vek;
using vek::ui::FakeMessageSeam;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// The blank entry leaves index 2 as an empty cell with no box, and index 4 is the total, which has
// no column.
constexpr FieldSpec kFields[] = {
    {"nu1Ninzu", "NINZU", "累　積", "-#,###", 15, FieldKind::Number},
    {"nu1Kyuyo", "KYUYO", "給　料", "-#,###", 15, FieldKind::Amount},
    {"", "", "", "", 0, FieldKind::Number}, // an empty cell
    {"nu1Kimatu", "KIMATU", "期末手当", "-#,###", 15, FieldKind::Amount},
    {"nu1Sogokei", "", "合　計", "-#,###", 12, FieldKind::Total},
};
constexpr int kTotal = 4;

// A keyed screen: the fiscal year as key, the grid as inputs.
class frmSample : public ui::KeyedRecordWindow {
public:
    // A test may replace this table before gnsStart so that the open step checks another one.
    FieldTable fields = kFields;
    // Shared counters stay readable after the window is destroyed, which the destruction test
    // relies on.
    std::shared_ptr<int> yearLeaves = std::make_shared<int>(0);
    std::shared_ptr<int> totals = std::make_shared<int>(0);

    frmSample()
    {
        setWindowTitle(QStringLiteral("サンプル入力"));
        fraKey = new QFrame(body());
        year = ui::makeNumericBox({"nu1Nendo", "NENDO", "処理年度", "#", 4, FieldKind::Number}, fraKey);
        month = new ui::YearMonthEntry(fraKey);
        // The month box takes 201910 whenever it is left empty or invalid.
        keepDateDefault(month, [] { return Amount::fromInt(201910); });
        grid = new ui::NumericGrid(kFields, 2, body());
        grid->move(0, 40);
        // Leaving a changed amount recomputes the total.
        connect(grid, &ui::NumericGrid::amountLeftChanged, this, [this] { prsKeisan(); });
        connect(year, &ui::NumericEntry::leftChanged, this, [this] { ++*yearLeaves; });
        setUpKeyedModes();
    }

    QFrame* fraKey = nullptr;
    ui::NumericEntry* year = nullptr;
    ui::YearMonthEntry* month = nullptr;
    ui::NumericGrid* grid = nullptr;

    // The key is the fiscal year alone; the month is checked but is not part of it.
    RecordKey key() const { return {QStringLiteral("NENDO = ?"), {DbValue::number(year->value())}}; }

    void prsKeisan()
    {
        ++*totals;
        FieldValues v = grid->values();
        // Only salary and term-end allowance are summed, at indices 1 and 3, so 1000 and 250 give
        // 1250 while the head count stays out.
        v[kTotal] = v[1] + v[3];
        grid->setValues(v);
    }

protected:
    // Each step ends the program with a message on failure; SKSUMI is opened against fields, so a
    // wrong field name stops the start here.
    void openTables() override
    {
        ui::openDatabaseOrEnd(db_, QStringLiteral("VEK.INI"));
        ui::openManagementOrEnd(kanri_, db_, *this);
        ui::openTableOrEnd(sumi_, db_, QStringLiteral("SKSUMI"), fields);
    }
    void closeTables() override
    {
        ui::closeTablesOrEnd({&kanri_, &sumi_});
        ui::closeDatabaseOrEnd(db_);
    }
    // Back to key entry: the year is blank, the month is at its default, the key frame is enabled
    // and the grid is disabled.
    void clearScreen() override
    {
        year->setValue(Amount());
        month->SetValue(Amount::fromInt(201910));
        grid->clear();
        fraKey->setEnabled(true);
        grid->setEnabled(false);
    }
    bool checkKey() override
    {
        // The checks run in order and stop at the first one that fails, showing its message and
        // moving focus to its control.
        return ui::passKeyChecks(*this,
                                 {
                                     {year->value() <= Amount(), kMsgFiscalYearMissing, year},
                                     {month->GetValue() <= Amount(), kMsgPaymentMonthMissing, month},
                                 });
    }
    bool findRecord() override { return vek::findRecord(sumi_, key()) == 0; }
    // checkFieldsOrEnd comes before the read so a field the table lacks ends the program instead
    // of showing zeros, and the total is recomputed because it is not stored.
    void showRecord() override
    {
        FieldValues v;
        ui::checkFieldsOrEnd(fields, sumi_);
        readFields(fields, sumi_, v);
        grid->setValues(v);
        prsKeisan();
    }
    void clearInputs() override { grid->clear(); }
    void openInputs() override
    {
        fraKey->setEnabled(false);
        grid->setEnabled(true);
    }
    // The year is written beside the grid values, whose total is dropped by recordFieldsOf, and
    // storeOrEnd adds or edits by key.
    void storeRecord() override
    {
        RecordFields f{{QStringLiteral("NENDO"), DbValue::number(year->value())}};
        f.append(recordFieldsOf(fields, grid->values()));
        storeOrEnd(db_, sumi_, key(), f);
    }
    void deleteRecord() override { deleteOrEnd(db_, sumi_, key()); }
    QWidget* firstKeyField() const override { return year; }
    QWidget* firstInputField() const override { return grid->box(0); }

private:
    clsDbAccess db_;
    clsTbAccess kanri_;
    clsTbAccess sumi_;
};

class EntryWindowTest : public vek::testing::WindowTest<frmSample> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        prsDaoNameSet(QString(), QString(), QString());
        // The window is shown without its start step having run.
        showUnstarted(); // each test runs the start step itself
    }

    vek::testing::DbFixture data;
};

TEST_F(EntryWindowTest, GridIsBuiltFromTheFieldTable)
{
    ui::NumericGrid* g = w->grid;
    // Five boxes for five table entries, the blank one counted though its box is null.
    ASSERT_EQ(g->count(), 5);
    EXPECT_EQ(g->box(1)->objectName(), QStringLiteral("nu1Kyuyo"));
    EXPECT_EQ(g->box(QStringLiteral("NU1KIMATU")), g->box(3));
    EXPECT_EQ(g->box(2), nullptr);
    EXPECT_EQ(g->label(3)->text(), QStringLiteral("期末手当"));
    EXPECT_EQ(g->box(1)->format().mask(), QStringLiteral("-#,###"));
    EXPECT_TRUE(g->box(kTotal)->isReadOnly());
    EXPECT_EQ(g->box(kTotal)->focusPolicy(), Qt::NoFocus);
    // A shorter value list leaves the remaining boxes at zero.
    g->setValues({n(1), n(2)});
    EXPECT_EQ(g->values(), (FieldValues{n(1), n(2), Amount(), Amount(), Amount()}));
}

TEST_F(EntryWindowTest, NewRecordIsStoredThenReadShownChangedAndDeleted)
{
    w->gnsStart();
    EXPECT_EQ(w->pfMode(), ui::KeyEntryMode);
    // In key entry only keys 10 and 11 are enabled, and 11 reads the key.
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 11}));
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(QApplication::focusWidget(), w->year);

    type(w->year, "2024");
    // No 2024 record exists yet, so key 11 opens the grid for a new record, with 4 to cancel and
    // 12 to store.
    press(11);
    EXPECT_EQ(w->pfMode(), ui::NewRecordMode);
    EXPECT_EQ(enabledKeys(), (std::set<int>{4, 12}));
    EXPECT_EQ(QApplication::focusWidget(), w->grid->box(0));
    EXPECT_FALSE(w->fraKey->isEnabled());
    type(w->grid->box(0), "3");
    type(w->grid->box(1), "1000");
    type(w->grid->box(3), "250");
    press(12); // the last amount is totalled before the store
    EXPECT_EQ(w->pfMode(), ui::KeyEntryMode);
    EXPECT_EQ(QApplication::focusWidget(), w->year);
    {
        vek::testing::OpenedTable stored(QStringLiteral("VEK.INI"), QStringLiteral("SKSUMI"));
        ASSERT_EQ(stored.count(), 1);
        EXPECT_EQ(stored.number("KIMATU"), n(250));
    }

    type(w->year, "2024");
    press(11);
    EXPECT_EQ(w->pfMode(), ui::RecordShownMode);
    EXPECT_EQ(enabledKeys(), (std::set<int>{4, 5, 12}));
    // The shown record holds the empty cell as zero and the recomputed total 1250.
    EXPECT_EQ(w->grid->values(), (FieldValues{n(3), n(1000), Amount(), n(250), n(1250)}));

    // Only the first confirmation is answered No, so the record stays until the second press of
    // key 5 deletes it.
    seam.answers = {MsgAnswer::No};
    press(5);
    EXPECT_EQ(seam.last().text, QStringLiteral("データを削除しますか？"));
    EXPECT_EQ(seam.last().title, QStringLiteral("サンプル入力"));
    EXPECT_EQ(seam.last().defaultButton, MsgDefault::Second); // Enter keeps the record
    EXPECT_EQ(w->pfMode(), ui::RecordShownMode);
    press(5);
    EXPECT_EQ(w->pfMode(), ui::KeyEntryMode);
    EXPECT_EQ(vek::testing::OpenedTable(QStringLiteral("VEK.INI"), QStringLiteral("SKSUMI")).count(), 0);
}

TEST_F(EntryWindowTest, KeyCheckStopsTheReadAndCancelReturnsToKeyEntry)
{
    w->gnsStart();
    // Both key fields are empty, yet only the year message appears, because the checks stop at the
    // first failure.
    press(11); // both fields empty: the first check's message only
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("処理年度が入力されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, QStringLiteral("サンプル入力"));
    EXPECT_EQ(QApplication::focusWidget(), w->year);
    EXPECT_EQ(w->pfMode(), ui::KeyEntryMode);
    type(w->year, "2030");
    press(11);
    type(w->grid->box(1), "5");
    // Cancel from new-record mode clears both the key and the inputs and stores nothing.
    press(4);
    EXPECT_EQ(w->pfMode(), ui::KeyEntryMode);
    EXPECT_EQ(w->year->value(), Amount());
    EXPECT_EQ(w->grid->box(1)->value(), Amount());
    EXPECT_EQ(vek::testing::OpenedTable(QStringLiteral("VEK.INI"), QStringLiteral("SKSUMI")).count(), 0);
}

TEST_F(EntryWindowTest, ARecordGoneBeforeTheDeleteIsReportedAndEndsTheProgram)
{
    w->gnsStart();
    type(w->year, "2024");
    press(11);
    press(12);
    type(w->year, "2024");
    press(11);
    // The record is removed outside the screen, so the delete cannot reread it and ends the
    // program with exit code 0 and a critical message naming SKSUMI.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSUMI")));
    EXPECT_PROGRAM_ENDS(press(5), 0,
                        vek::testing::lastShown(MsgIcon::Critical,
                                                QStringLiteral("削除時データベースSKSUMI レコード読込できません。")));
}

TEST_F(EntryWindowTest, AnEmptyOrInvalidDateTakesItsDefaultWhenLeft)
{
    w->gnsStart();
    // An empty text and an impossible month both fall back to 201910 once focus leaves the box.
    for (const char* typed : {"", "20191399"}) {
        w->month->setFocus();
        w->month->clear();
        QTest::keyClicks(w->month, typed);
        w->year->setFocus();
        EXPECT_EQ(w->month->GetValue(), n(201910)) << typed;
    }
    w->month->setFocus();
    w->month->clear();
    QTest::keyClicks(w->month, "202402");
    w->year->setFocus();
    EXPECT_EQ(w->month->GetValue(), n(202402));
}

TEST_F(EntryWindowTest, ClosingIsTheEndKeyInKeyEntryOnly)
{
    w->gnsStart();
    type(w->year, "2024");
    press(11);
    // Closing with a record on screen is ignored; only in key entry does it end the program as the
    // end key would.
    w->close(); // a record on screen: ignored
    EXPECT_TRUE(w->isVisible());
    press(4);
    EXPECT_PROGRAM_ENDS(w->close(), 0, vek::testing::endedAfter({}));
}

TEST_F(EntryWindowTest, DestroyingTheWindowRunsNoFieldHandler)
{
    w->gnsStart();
    const std::shared_ptr<int> yearLeaves = w->yearLeaves;
    const std::shared_ptr<int> totals = w->totals;
    type(w->year, "2024");
    press(11); // leaving the changed year runs its handler
    EXPECT_EQ(*yearLeaves, 1);
    type(w->grid->box(1), "77");
    press(4);
    const int totalled = *totals;
    EXPECT_GE(totalled, 1);
    // The year is changed and still focused when the window is destroyed, yet neither its leave
    // handler nor the total may run.
    type(w->year, "1999"); // the focus stays in a changed field
    w.reset();
    EXPECT_EQ(*yearLeaves, 1);
    EXPECT_EQ(*totals, totalled);
}

TEST_F(EntryWindowTest, OpenStepsEndTheProgramOnAWrongFieldOrAMissingManagementRecord)
{
    static constexpr FieldSpec typo[] = {{"nu1Kyuryo", "KYURYO", "", "-#,###", 15, FieldKind::Amount}};
    // A column the table lacks makes the start step end the program with exit code 1 and status
    // -3.
    w->fields = typo;
    EXPECT_PROGRAM_ENDS(
        w->gnsStart(), 1,
        vek::testing::lastShown(MsgIcon::Critical,
                                QStringLiteral("テーブルの内容が取得できません。\r\n\r\nErr Status = -3")));

    ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKKANRI")));
    // After SKKANRI is emptied, a fresh window's start ends with exit code 1 and a line in the
    // report naming the window title.
    w = std::make_unique<frmSample>();
    EXPECT_PROGRAM_ENDS(w->gnsStart(), 1,
                        vek::testing::reportHolds(QStringLiteral("|サンプル入力|管理マスタが読込できません。\n")));
}

} // namespace
