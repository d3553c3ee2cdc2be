/*
 * Drives the payment entry window from start to end against a seeded test database: key entry, the
 * F11 read, entry of amounts, the F12 store, the F5 delete, the staff help and the type-ahead code
 * boxes. Each PayWindowTest seeds the management, staff and department tables, then opens a new
 * window whose staff help is a ScriptedHelp, with its choice set by the test before F6. The seam
 * records each message and answers from seam.answers; an ended program shows as ProcessEnded.
 * pfMode 0 is key entry, 1 a record read from the table and 2 a record not yet stored.
 */
#include "frm_vek900.h"

#include "pay_rules.h"

#include "db_fixture.h"
#include "sample_fixture.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace vek900 {
namespace {

using vek::Amount;
using vek::computeTotals;
using vek::index;
using vek::kPayFieldCount;
using vek::MsgAnswer;
using vek::PayField;
using vek::PaymentKey;
using vek::PayValues;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;
using F = PayField;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// Sets processing month 201910, a special-duty unit of 1000 and the December ratios. It adds two
// staff members with their grade, step, department and reason, and three departments. The later
// tests rely on these exact values.
const char* const kSeed =
    "UPDATE SKKANRI SET SYORID = 201910, TOKTAN_01 = 1000, KMKM12 = 1.275, KMKB12 = 1;"
    "INSERT INTO SKSYOKU (SYOKCD, SIMKNJ, SYOSYU, KGOKYU, KGOGHO, HYOJUN, HATSYO_01, HAFYMD_01, HAEYMD_01, "
    "HATJIU_01) VALUES (1234567, '山田花子', 1, '2', 5, 180, 'E4001', 20190401, 20200331, 3),"
    "(123, '佐藤一郎', 5, '1', 12, 0, 'E0012', 20190401, 20200331, 42);"
    "INSERT INTO SKSYOZK (SYOZOK, SZKKNJ) VALUES ('E4001', '第一小学校'), ('E0012', '分校'), "
    "('E5003', '第三中学校');";

// Scripted staff help: gives back a prepared choice.
struct ScriptedHelp : StaffHelp {
    // The test sets this before pressing F6, and each getter below hands back one of its fields.
    StaffHelpChoice choice;
    // Counts the help calls, so a test can check that F6 opened the help once.
    int shown = 0;
    Amount Syokcd_Help_Kyuyo() override
    {
        ++shown;
        return choice.staffCode;
    }
    Amount Get_Kyuyo_Skyuym() override { return choice.yearMonth; }
    QString Get_Kyuyo_Syozok() override { return choice.department; }
    std::int16_t Get_Kyuyo_Kyusyu() override { return choice.payType; }
    std::int16_t Get_Kyuyo_Kyuseq() override { return choice.appointClass; }
};

class PayWindowTest : public vek::testing::WindowTest<frmVek900> {
protected:
    // The seed must be in place before open(), because gnsStart reads the management record and
    // the lists when the window starts.
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(), QString::fromUtf8(kSeed)));
        open();
    }

    void open()
    {
        // Each call replaces the window. The help goes to the window, and the raw pointer kept
        // here stays valid only while w lives.
        w = std::make_unique<frmVek900>();
        auto help = std::make_unique<ScriptedHelp>();
        this->help = help.get();
        w->setStaffHelp(std::move(help));
        // The window is shown and active before gnsStart, so the focus checks in the tests see a
        // real focus widget.
        ASSERT_TRUE(vek::testing::showActive(w.get()));
        w->gnsStart();
    }

    void key(std::optional<qint64> staff, int yearMonth, std::optional<int> payType, std::optional<int> dept,
             std::optional<int> cls = std::nullopt)
    {
        // An empty optional leaves a list with no selection (-1). The department is given by its
        // number, for example 4001 for E4001.
        w->cboSyokcd->setCurrentIndex(staff ? w->cboSyokcd->indexOfCode(*staff) : -1);
        w->da2Skyuym->SetValue(n(yearMonth));
        w->cboKyusyu->setCurrentIndex(payType ? w->cboKyusyu->indexOfCode(*payType) : -1);
        w->cboSyozok->setCurrentIndex(dept ? w->cboSyozok->indexOfCode(*dept) : -1);
        // The class is set only when given, so a bonus key leaves the class list as it was.
        if (cls) {
            w->cboKyuseq->setCurrentIndex(w->cboKyuseq->indexOfCode(*cls));
        }
    }

    // Presses F(number) on the control that has the focus, as the clerk does.

    // Whether the clerk can type into the field.
    bool open(F f) const
    {
        const vek::ui::NumericEntry* e = w->field(f);
        // All four conditions are needed because closed fields may still be shown. For example,
        // the rate is drawn in full contrast while closed.
        return e->isEnabledTo(w.get()) && e->isVisibleTo(w.get()) && !e->isReadOnly()
            && e->focusPolicy() != Qt::NoFocus;
    }

    vek::testing::DbFixture data;
    ScriptedHelp* help = nullptr;
};

TEST_F(PayWindowTest, StartsInKeyEntryWithTheListsAndTheProcessingMonth)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("給与支払データ入力"));
    // The staff list is in code order and shows seven-digit codes, so 123 comes first as 0000123.
    ASSERT_EQ(w->cboSyokcd->count(), 2);
    EXPECT_EQ(w->cboSyokcd->itemText(0), QStringLiteral("0000123:佐藤一郎"));
    EXPECT_EQ(w->cboSyokcd->codeAt(1), 1234567);
    EXPECT_EQ(w->cboSyozok->itemText(0), QStringLiteral("E0012:分校"));
    EXPECT_EQ(w->cboSyozok->codeAt(0), 12);
    EXPECT_EQ(w->da2Skyuym->GetValue(), n(201910));
    EXPECT_EQ(w->cboSyokcd->currentIndex(), -1);
    // The set holds F-key numbers, while cmdPFKEY takes a zero-based index. So cmdPFKEY(5), (9)
    // and (10) are the buttons of F6, F10 and F11.
    EXPECT_EQ(enabledKeys(), (std::set<int>{6, 10, 11}));
    EXPECT_EQ(w->cmdPFKEY(5)->text(), QStringLiteral("検　索"));
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(w->cmdPFKEY(10)->text(), QStringLiteral("読　込"));
    EXPECT_TRUE(w->cmdPFKEY(3)->text().isEmpty());
    EXPECT_TRUE(w->fraKey->isEnabled());
    // In key entry no pay field can be typed into.
    for (const PayFieldInfo& info : payFields()) {
        EXPECT_FALSE(open(info.field)) << info.control;
    }
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyokcd);
    EXPECT_TRUE(vek::testing::drawnFocused(w->cboSyokcd)); // the focus mark before any Tab
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(PayWindowTest, KeyChecksShowTheirMessagesInOrderAndFocusTheField)
{
    struct Step {
        std::function<void()> change;
        const char* text;
    };
    // Each step fixes the fault named by the step before and brings out the next check. The order
    // is staff, pay type, the bonus month (pay type 2 in 201910), the difference-allowance month
    // (pay type 3 outside December), department, then class. The last step goes back to pay type 1
    // so that the class is needed.
    const std::vector<Step> steps{
        {[] {}, "職員コードが選択されていません。"},
        {[this] { w->cboSyokcd->setCurrentIndex(1); }, "給与種別が選択されていません。"},
        {[this] { w->cboKyusyu->setCurrentIndex(1); }, "期末勤勉の場合 支給年月は(６月,１２月)以外は設定できません。"},
        {[this] { w->cboKyusyu->setCurrentIndex(2); }, "差額手当の場合 支給年月(１２月)以外は設定できません。"},
        {[this] { w->da2Skyuym->SetValue(n(201912)); }, "所属コードが選択されていません。"},
        {[this] {
             w->cboSyozok->setCurrentIndex(0);
             w->cboKyusyu->setCurrentIndex(0);
         },
         "発令区分が選択されていません。"},
    };
    // These are the fields that take the focus after each message, in the same order as the steps.
    const std::vector<QWidget*> focus{w->cboSyokcd, w->cboKyusyu, w->cboKyusyu,
                                      w->cboKyusyu, w->cboSyozok, w->cboKyuseq};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        press(11);
        ASSERT_EQ(seam.shown.size(), i + 1);
        EXPECT_EQ(seam.last().text, QString::fromUtf8(steps[i].text));
        EXPECT_EQ(seam.last().icon, vek::MsgIcon::Exclamation);
        EXPECT_EQ(seam.last().title, caption());
        EXPECT_EQ(QApplication::focusWidget(), focus[i]) << i;
        // A refused read leaves the screen in key entry.
        EXPECT_EQ(w->pfMode(), 0);
    }
    // With the class chosen, every check passes. The read opens a new record with no further
    // message.
    w->cboKyuseq->setCurrentIndex(0);
    press(11);
    EXPECT_EQ(seam.shown.size(), steps.size());
    EXPECT_EQ(w->pfMode(), 2);
}

// With no processing month to fall back to, an empty month stops the read.
TEST_F(PayWindowTest, AnEmptyMonthWithoutProcessingMonthIsRefused)
{
    // The window is reopened so that gnsStart reads the processing month of 0.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET SYORID = 0")));
    w.reset();
    open();
    EXPECT_EQ(w->da2Skyuym->GetValue(), Amount());
    w->cboSyokcd->setCurrentIndex(0);
    press(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("支給年月が入力されていません。"));
    EXPECT_EQ(QApplication::focusWidget(), w->da2Skyuym);
    EXPECT_EQ(w->pfMode(), 0);
    // Destroying the window with the focus in the month field must not run its
    // leave handler on tables already gone.
    w.reset();
}

TEST_F(PayWindowTest, AnEmptyOrInvalidMonthFallsBackToTheProcessingMonthOnLeave)
{
    w->da2Skyuym->setFocus();
    w->da2Skyuym->clear();
    // Month 13 makes the text invalid; leaving the field puts back the processing month 201910.
    QTest::keyClicks(w->da2Skyuym, "20191399");
    w->cboKyusyu->setFocus();
    EXPECT_EQ(w->da2Skyuym->GetValue(), n(201910));
}

TEST_F(PayWindowTest, ClassListFollowsThePayType)
{
    w->cboKyuseq->setCurrentIndex(0);
    // Pay type 2 disables the class list and clears its choice. Going back to pay type 1 enables
    // it again but leaves it empty.
    w->cboKyusyu->setCurrentIndex(1); // 2:期末勤勉
    EXPECT_FALSE(w->cboKyuseq->isEnabled());
    EXPECT_EQ(w->cboKyuseq->currentIndex(), -1);
    w->cboKyusyu->setCurrentIndex(0);
    EXPECT_TRUE(w->cboKyuseq->isEnabled());
    EXPECT_EQ(w->cboKyuseq->currentIndex(), -1);
}

struct OpenCase {
    int payType, yearMonth;
};

TEST_F(PayWindowTest, ReadOpensTheFieldsOfThePayTypeAndMonth)
{
    // Each case reads a new record for one pay type and month, then compares each field with
    // fieldOpen. The month given to fieldOpen is yearMonth % 100, for example 12 for 201912.
    for (const OpenCase& c : {OpenCase{1, 201911}, OpenCase{1, 201912}, OpenCase{2, 201906}, OpenCase{3, 201912},
                              OpenCase{4, 201912}, OpenCase{5, 202003}}) {
        key(1234567, c.yearMonth, c.payType, 4001, 1);
        press(11);
        ASSERT_EQ(w->pfMode(), 2) << c.payType;
        EXPECT_FALSE(w->fraKey->isEnabled());
        for (F total : {F::Ssikyu, F::Kougok, F::Sasihk}) {
            EXPECT_TRUE(w->field(total)->isDisplayOnly());
        }
        // Rate, dependants and previous taxable amount are read where they are closed.
        for (F shown : {F::Zeirit, F::Fsinsu, F::Zenkaz}) {
            EXPECT_TRUE(vek::testing::drawnInFullContrast(w->field(shown))) << static_cast<int>(shown);
        }
        // The key of the record and its looked-up names stay readable in the closed frame.
        for (QWidget* shown : std::initializer_list<QWidget*>{w->lblHature, w->lblKyugo, w->cboSyokcd}) {
            // The disabled text colour is set equal to the active one, so the disabled key frame
            // stays readable.
            const QPalette& p = shown->palette();
            EXPECT_EQ(p.color(QPalette::Disabled, shown->foregroundRole()),
                      p.color(QPalette::Active, shown->foregroundRole()));
        }
        for (const PayFieldInfo& info : payFields()) {
            EXPECT_EQ(open(info.field), fieldOpen(info.field, c.payType, c.yearMonth % 100))
                << info.control << " type " << c.payType << " month " << c.yearMonth;
        }
        EXPECT_EQ(w->Label31->text(), c.payType == 5 ? QStringLiteral("増減額") : QStringLiteral("勤勉手当"));
        EXPECT_EQ(QApplication::focusWidget(), w->field(F::Kyuyo));
        // F4 goes back to key entry and puts the caption changed for pay type 5 back.
        press(4);
        EXPECT_EQ(w->pfMode(), 0);
        EXPECT_EQ(w->Label31->text(), QStringLiteral("勤勉手当"));
    }
    // Spot checks of what the clerk sees.
    key(1234567, 201911, 1, 4001, 1);
    press(11);
    EXPECT_TRUE(open(F::Tokgyo));
    EXPECT_FALSE(open(F::Nenfus));
    EXPECT_FALSE(open(F::Kimatu));
    press(4);
    key(1234567, 201912, 2, 4001);
    press(11);
    EXPECT_TRUE(open(F::Kimatu));
    EXPECT_TRUE(open(F::Fuyote));
    EXPECT_FALSE(open(F::Zakai1));
    EXPECT_FALSE(open(F::Tokgyo));
}

TEST_F(PayWindowTest, ReadShowsTheReasonAndGradeOfTheStaffMaster)
{
    // The seeded staff member has reason 3 and grade 2 with step 5, which gives "2-05".
    key(1234567, 201906, 1, 4001, 1);
    press(11);
    EXPECT_EQ(w->lblHature->text(), QStringLiteral("事由3"));
    EXPECT_EQ(w->lblKyugo->text(), QStringLiteral("2-05"));
    press(4);
    EXPECT_TRUE(w->lblHature->text().isEmpty());
    // A reason code the name table has no place for shows a blank label.
    key(123, 201910, 1, 12, 1);
    press(11);
    EXPECT_EQ(w->pfMode(), 2);
    EXPECT_TRUE(w->lblHature->text().isEmpty());
    EXPECT_EQ(w->lblKyugo->text(), QStringLiteral("1-12"));
}

TEST_F(PayWindowTest, ModesEnableTheirKeysOnly)
{
    key(1234567, 201910, 1, 4001, 1);
    press(11);
    ASSERT_EQ(w->pfMode(), 2);
    // A new record allows only F4 and F12, with the cancel and update captions on those buttons.
    EXPECT_EQ(enabledKeys(), (std::set<int>{4, 12}));
    EXPECT_EQ(w->cmdPFKEY(3)->text(), QStringLiteral("取　消"));
    EXPECT_EQ(w->cmdPFKEY(11)->text(), QStringLiteral("更　新"));
    EXPECT_TRUE(w->cmdPFKEY(9)->text().isEmpty());
    // None of these keys is open in this mode, so they change nothing and show no message.
    press(5);  // no delete of a record not stored
    press(10); // no end while a record is open
    press(1);
    EXPECT_EQ(w->pfMode(), 2);
    EXPECT_TRUE(seam.shown.empty());
    w->close(); // closing the window is ignored in the record modes
    EXPECT_TRUE(w->isVisible());
    press(4);
    EXPECT_EQ(w->pfMode(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyokcd);
    // F4 clears the staff choice and puts the focus back on the staff list.
    EXPECT_EQ(w->cboSyokcd->currentIndex(), -1);
    press(12); // not in key entry
    press(4);
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(PayWindowTest, StoreReadAgainAndDelete)
{
    key(1234567, 201912, 1, 4001, 6);
    press(11);
    ASSERT_EQ(w->pfMode(), 2);
    // Typed values: leaving a changed amount recomputes the totals.
    w->field(F::Kyuyo)->setFocus();
    // Leaving the changed salary field recomputes the total pay at once.
    QTest::keyClicks(w->field(F::Kyuyo), "200000");
    w->field(F::Tukinh)->setFocus();
    EXPECT_EQ(w->field(F::Ssikyu)->value(), n(200000));
    QTest::keyClicks(w->field(F::Tukinh), "4100");
    w->field(F::Syotok)->setFocus();
    QTest::keyClicks(w->field(F::Syotok), "5000");
    w->field(F::Nenfus)->setFocus();
    QTest::keyClicks(w->field(F::Nenfus), "-300");
    w->field(F::N4kais)->setFocus();
    QTest::keyClicks(w->field(F::N4kais), "2");
    w->field(F::Tokgyo)->setFocus();
    // The deduction total is the income tax minus Nenfus: 5000 - (-300) = 5300. The stored-record
    // test below gives 20000 - (-1000) = 21000 in the same way.
    EXPECT_EQ(w->field(F::Kougok)->value(), n(5300));
    QTest::keyClicks(w->field(F::Tokgyo), "2000");
    // Two duties and 2000 agree with the seeded unit of 1000, so F12 asks no question and stores.
    press(12);
    EXPECT_TRUE(seam.shown.empty()) << seam.last().text.toStdString();
    EXPECT_EQ(w->pfMode(), 0);
    EXPECT_EQ(w->cboSyokcd->currentIndex(), -1);
    EXPECT_EQ(w->field(F::Kyuyo)->value(), Amount());
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyokcd);

    key(1234567, 201912, 1, 4001, 6);
    press(11);
    ASSERT_EQ(w->pfMode(), 1);
    EXPECT_EQ(enabledKeys(), (std::set<int>{4, 5, 12}));
    EXPECT_EQ(w->field(F::Kyuyo)->value(), n(200000));
    EXPECT_EQ(w->field(F::Tokgyo)->value(), n(202000 - 200000));
    EXPECT_EQ(w->field(F::N4kais)->value(), n(2));
    // Total pay is 200000 + 4100 + 2000. The taxable amount leaves out the 4100, and the net pay
    // is total pay minus deductions.
    EXPECT_EQ(w->field(F::Ssikyu)->value(), n(206100));
    EXPECT_EQ(w->field(F::Kazeig)->value(), n(206100 - 4100));
    EXPECT_EQ(w->field(F::Kougok)->value(), n(5300));
    EXPECT_EQ(w->field(F::Sasihk)->value(), n(206100 - 5300));

    // The fake seam takes the answer to the delete question from this list.
    seam.answers = {MsgAnswer::No};
    press(5);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("データを削除しますか？"));
    EXPECT_EQ(seam.last().icon, vek::MsgIcon::Question);
    EXPECT_EQ(w->pfMode(), 1);
    seam.answers = {MsgAnswer::Yes};
    // Yes deletes the record, so the same key then opens an empty new record.
    press(5);
    EXPECT_EQ(w->pfMode(), 0);
    key(1234567, 201912, 1, 4001, 6);
    press(11);
    EXPECT_EQ(w->pfMode(), 2);
    EXPECT_EQ(w->field(F::Kyuyo)->value(), Amount());
}

// A stored record whose totals disagree with its items (written by another
// program) shows the totals of its items, and F12 stores those.
TEST_F(PayWindowTest, AStoredRecordShowsAndStoresTheTotalsOfItsItems)
{
    // The stored totals 1, 2, 3 and 4 do not fit the items, so the expected values come from the
    // items alone. Total pay is 200000 + 10000, and the taxable amount leaves out JIDOU.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KYURYO, JIDOU, SYOTOK, "
                       "NENFUS, KMCHIIKI, SSIKYU, KAZEIG, KOUGOK, SASIHK) VALUES "
                       "(1234567, 1, 201912, 1, 'E4001', 200000, 10000, 20000, -1000, 5555, 1, 2, 3, 4)")));
    key(1234567, 201912, 1, 4001, 1);
    press(11);
    ASSERT_EQ(w->pfMode(), 1);
    EXPECT_EQ(w->field(F::Ssikyu)->value(), n(210000));
    EXPECT_EQ(w->field(F::Kazeig)->value(), n(200000));
    EXPECT_EQ(w->field(F::Kougok)->value(), n(21000));
    EXPECT_EQ(w->field(F::Sasihk)->value(), n(189000));
    EXPECT_EQ(w->field(F::Kmchiiki)->value(), n(5555)); // shown though closed, in no total
    press(12);
    ASSERT_EQ(w->pfMode(), 0);

    const vek::testing::OpenedTable stored(QStringLiteral("VEK.INI"), QStringLiteral("SKSYKEI"));
    ASSERT_EQ(stored.count(), 1);
    auto num = [&stored](const char* f) { return stored.number(f); };
    EXPECT_EQ(num("SSIKYU"), n(210000));
    EXPECT_EQ(num("KAZEIG"), n(200000));
    EXPECT_EQ(num("KOUGOK"), n(21000));
    EXPECT_EQ(num("SASIHK"), n(189000));
    EXPECT_EQ(num("KMCHIIKI"), n(5555));
}

// The bonus periods, their rates and the payment ratios of the management record
// as F12 stores them, and the diligence box's field by the March rule.
TEST_F(PayWindowTest, BonusStoreWritesPeriodRatesRatiosAndTheMarchField)
{
    // A pay type 5 record for 202003 already holds 777 and 888, so that case reads it and the
    // other cases store new records.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("UPDATE SKKANRI SET KMKM6 = 1.25, KMKB6 = 0.975;"
                       "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KINBEN, "
                       "KMZOGE) VALUES (1234567, 5, 202003, 0, 'E4001', 777, 888)")));
    w.reset();
    // The window is reopened because the ratios are read when the window starts.
    open(); // the management record as it now stands
    struct Case {
        int payType, yearMonth;
        std::int64_t kmritu, kbritu; // from the June (1.25, 0.975) or December (1.275, 1) ratios
        const char* boxField;        // where the diligence box goes
        const char* otherField;      // and the one left as it was
        std::int64_t otherValue;
    };
    // The expected rates equal ratio × stored period rate × 1000, for example 0.975 × 95 × 1000 =
    // 92625. Pay type 5 stores 0 for both.
    const Case cases[] = {
        {2, 201906, 125000, 92625, "KINBEN", "KMZOGE", 0},
        {2, 201912, 127500, 95000, "KINBEN", "KMZOGE", 0},
        {5, 201907, 0, 0, "KINBEN", "KMZOGE", 0},
        {5, 202003, 0, 0, "KMZOGE", "KINBEN", 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yearMonth);
        key(1234567, c.yearMonth, c.payType, 4001);
        press(11);
        w->field(F::Kimatu)->setValue(n(300000));
        w->field(F::Kinben)->setValue(n(-1234));
        // A month of 6 with an empty day is stored as 600; 5 and 15 are stored as 515.
        w->field(F::Kmmm)->setValue(n(6));
        w->field(F::Kmdd)->setValue(Amount());
        w->field(F::Kbmm)->setValue(n(5));
        w->field(F::Kbdd)->setValue(n(15));
        press(12);
        ASSERT_EQ(w->pfMode(), 0);

        const vek::testing::OpenedTable stored(
            QStringLiteral("VEK.INI"), QStringLiteral("SKSYKEI"), QStringLiteral("SKYUYM = ? AND KYUSYU = ?"),
            {vek::DbValue::number(n(c.yearMonth)), vek::DbValue::integer(c.payType)});
        ASSERT_EQ(stored.count(), 1);
        auto num = [&stored](const char* f) { return stored.number(f); };
        EXPECT_EQ(num("KMMMDD"), n(600));
        EXPECT_EQ(num("KBMMDD"), n(515));
        EXPECT_EQ(num("KMZRIT"), n(100));
        EXPECT_EQ(num("KBZRIT"), n(95));
        EXPECT_EQ(num("KMRITU"), n(c.kmritu));
        EXPECT_EQ(num("KBRITU"), n(c.kbritu));
        EXPECT_EQ(num(c.boxField), n(-1234));
        // In 202003 the box goes to KMZOGE and the 777 already in KINBEN stays. The other cases
        // are new records, so the field not written holds 0.
        EXPECT_EQ(num(c.otherField), n(c.otherValue));
        EXPECT_EQ(num("SSIKYU"), n(300000 - 1234));
        // These bonus keys choose no class, so KYUSEQ is stored empty.
        EXPECT_EQ(num("KYUSEQ"), Amount());
    }
}

TEST_F(PayWindowTest, SpecialDutyQuestionAnsweredNoWritesNothing)
{
    key(1234567, 201910, 1, 4001, 1);
    press(11);
    // One duty against 999 disagrees with the unit of 1000, so F12 asks before storing.
    w->field(F::N4kais)->setValue(n(1));
    w->field(F::Tokgyo)->setValue(n(999));
    seam.answers = {MsgAnswer::No};
    press(12);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text,
              QStringLiteral("特殊業務手当の金額が回数と一致していません。\r\n\r\nこのまま更新しますか？"));
    EXPECT_EQ(seam.last().buttons, vek::MsgButtons::YesNo);
    EXPECT_EQ(w->pfMode(), 2);
    // No leaves the record open and puts the focus on the special-duty amount so it can be
    // corrected.
    EXPECT_EQ(QApplication::focusWidget(), w->field(F::Tokgyo));
    press(4);
    key(1234567, 201910, 1, 4001, 1);
    press(11);
    EXPECT_EQ(w->pfMode(), 2); // nothing was stored

    // A bonus record has the special-duty field closed: the salary takes the focus.
    press(4);
    // Pay type 5 has the special-duty amount closed, so after No the focus goes to the salary.
    key(1234567, 202003, 5, 4001);
    press(11);
    w->field(F::N4kais)->setValue(n(1));
    seam.answers = {MsgAnswer::No};
    press(12);
    EXPECT_EQ(QApplication::focusWidget(), w->field(F::Kyuyo));
    // Yes stores anyway.
    seam.answers = {MsgAnswer::Yes};
    press(12);
    EXPECT_EQ(w->pfMode(), 0);
    key(1234567, 202003, 5, 4001);
    press(11);
    EXPECT_EQ(w->pfMode(), 1);
    EXPECT_EQ(w->field(F::N4kais)->value(), n(1));
}

TEST_F(PayWindowTest, LeavingAChangedAmountRecomputesTheTotalsCountsAndRatesDoNot)
{
    // Pay type 3 in December opens every field, so every entry field is tried here.
    key(1234567, 201912, 3, 4001); // every field open
    press(11);
    const Amount sentinel = n(777);
    for (const PayFieldInfo& info : payFields()) {
        if (!open(info.field)) {
            continue;
        }
        vek::ui::NumericEntry* f = w->field(info.field);
        // The focus moves to a second field to leave the first; for the salary field itself that
        // second field is Ktyogk.
        vek::ui::NumericEntry* other = w->field(info.field == F::Kyuyo ? F::Ktyogk : F::Kyuyo);
        // The sentinel shows whether leaving the field wrote a new total.
        w->field(F::Ssikyu)->setValue(sentinel);
        f->setFocus();
        other->setFocus(); // left unchanged
        EXPECT_EQ(w->field(F::Ssikyu)->value(), sentinel) << info.control;
        f->setFocus();
        QTest::keyClicks(f, "1");
        other->setFocus();
        EXPECT_EQ(w->field(F::Ssikyu)->value() != sentinel, info.recomputesOnLeave) << info.control;
        // The field is emptied again so the next field's check starts from the same totals.
        f->setValue(Amount());
    }
}

TEST_F(PayWindowTest, AStoreThatFailsEndsTheProgramWithNothingWritten)
{
    key(1234567, 201910, 1, 4001, 1);
    press(11);
    // More significant digits than the data file keeps exactly: refused, never stored changed.
    w->field(F::Kyuyo)->setValue(Amount::parseOrZero(u"123456789012.3456"));
    EXPECT_THROW(press(12), ProcessEnded);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().icon, vek::MsgIcon::Critical);
    EXPECT_TRUE(w->isEnabled()); // the wait window is gone again
    w.reset();                   // the process ends here, the transaction uncommitted

    // The reopened window reads the key as a new record, which shows nothing was written.
    open();
    key(1234567, 201910, 1, 4001, 1);
    press(11);
    EXPECT_EQ(w->pfMode(), 2);
}

// Another program removes what the screen relies on between start and the key press.
TEST_F(PayWindowTest, WhatAnotherProgramRemovedMeanwhileEndsTheProgramWithOneMessage)
{
    struct Case {
        const char* name;
        const char* sql; // run before the key press
        int key;         // pressed with the record on screen (0: F11 in key entry)
        const char* text;
        std::int64_t recordsAfter; // payment records left once the program ended
    };
    // In the first case the F5 question is answered Yes before the record is found gone; one
    // record, staff member 123, is left afterwards. In the second the staff master is gone before
    // F11 and both records stay.
    const Case cases[] = {
        {"record gone at F5", "DELETE FROM SKSYKEI WHERE SYOKCD = 1234567", 5,
         "削除時データベースSKSYKEI レコード読込できません。", 1},
        {"staff master gone at F11", "DELETE FROM SKSYOKU WHERE SYOKCD = 1234567", 0, "職員マスタが読込できません。",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(vek::testing::DbFixture::execSql(
            data.mainDbPath(),
            QStringLiteral("DELETE FROM SKSYKEI;"
                           "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KYURYO) VALUES "
                           "(1234567, 1, 201910, 1, 'E4001', 1000), (123, 1, 201910, 1, 'E0012', 2000)")));
        // Each case reseeds the records and opens a new window, so the message count starts at
        // zero.
        seam.shown.clear();
        w.reset();
        open();
        key(1234567, 201910, 1, 4001, 1);
        if (c.key != 0) {
            press(11);
            ASSERT_EQ(w->pfMode(), 1);
            seam.answers = {MsgAnswer::Yes};
        }
        ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(), QString::fromUtf8(c.sql)));
        EXPECT_THROW(press(c.key != 0 ? c.key : 11), ProcessEnded);
        ASSERT_FALSE(seam.shown.empty());
        EXPECT_EQ(seam.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(seam.last().icon, vek::MsgIcon::Critical);
        EXPECT_EQ(seam.last().title, caption());
        EXPECT_EQ(seam.shown.size(), c.key != 0 ? 2u : 1u); // the delete question, then the failure only
        w.reset();

        EXPECT_EQ(vek::testing::OpenedTable(QStringLiteral("VEK.INI"), QStringLiteral("SKSYKEI")).count(),
                  c.recordsAfter);
    }
}

TEST_F(PayWindowTest, TypeAheadCodeBoxesSelectDepartmentAndStaff)
{
    w->cboSyozok->setFocus();
    // A digit on the department list opens the code box with that digit in it and gives the box
    // the focus.
    QTest::keyClick(w->cboSyozok, Qt::Key_4);
    ASSERT_TRUE(w->txtDummy->isVisible());
    EXPECT_EQ(w->txtDummy->text(), QStringLiteral("4"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtDummy);
    QTest::keyClicks(w->txtDummy, "001");
    // The fourth digit completes E4001. The list takes it, the box closes and the focus goes back
    // to the list.
    EXPECT_EQ(w->cboSyozok->currentCode(), 4001);
    EXPECT_FALSE(w->txtDummy->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyozok);

    // Enter opens the box with the current code selected; a lower-case e shows as "E".
    QTest::keyClick(w->cboSyozok, Qt::Key_Return);
    EXPECT_EQ(w->txtDummy->selectedText(), QStringLiteral("E4001"));
    QTest::keyClicks(w->txtDummy, "e0012");
    EXPECT_EQ(w->cboSyozok->currentCode(), 12);
    QTest::keyClick(w->cboSyozok, Qt::Key_E); // typed as "e"
    EXPECT_EQ(w->txtDummy->text(), QStringLiteral("E"));
    QTest::keyClicks(w->txtDummy, "4001");
    EXPECT_EQ(w->cboSyozok->currentCode(), 4001);
    QTest::keyClick(w->cboSyozok, Qt::Key_5);
    QTest::keyClicks(w->txtDummy, "00");
    EXPECT_EQ(w->txtDummy->text(), QStringLiteral("500"));
    // 500 fits no code, so the list loses its choice. Enter then closes the box onto the list.
    EXPECT_EQ(w->cboSyozok->currentIndex(), -1); // three digits match nothing
    QTest::keyClick(w->txtDummy, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyozok);

    w->cboSyokcd->setFocus();
    QTest::keyClick(w->cboSyokcd, Qt::Key_1);
    QTest::keyClicks(w->txtDummy2, "23");
    // Three digits do not form a seven-digit staff code, so nothing is chosen.
    EXPECT_EQ(w->cboSyokcd->currentIndex(), -1);
    QTest::keyClick(w->txtDummy2, Qt::Key_Return);
    QTest::keyClick(w->cboSyokcd, Qt::Key_0);
    QTest::keyClicks(w->txtDummy2, "000123");
    EXPECT_EQ(w->cboSyokcd->currentCode(), 123);
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyokcd);
    // Enter opens the box with the current code selected; typing replaces it.
    QTest::keyClick(w->cboSyokcd, Qt::Key_Return);
    EXPECT_EQ(w->txtDummy2->selectedText(), QStringLiteral("0000123"));
    // The selected text is replaced. The x is refused, so only 1234567 is kept.
    QTest::keyClicks(w->txtDummy2, "x1234567");
    EXPECT_EQ(w->cboSyokcd->currentCode(), 1234567);
}

// The code box lies over the code only: the name of the chosen item stays in view,
// and the box shows the whole code typed.
TEST_F(PayWindowTest, TheCodeBoxesLeaveTheNameInView)
{
    struct Case {
        vek::ui::CodeComboBox* list;
        QLineEdit* box;
    };
    for (const Case& c : {Case{w->cboSyokcd, w->txtDummy2}, Case{w->cboSyozok, w->txtDummy}}) {
        // The last item is used; its code is the longest in the list.
        c.list->setCurrentIndex(c.list->count() - 1);
        c.list->setFocus();
        QTest::keyClick(c.list, Qt::Key_Return);
        ASSERT_TRUE(c.box->isVisible());
        const QString item = c.list->currentText();
        const qsizetype colon = item.indexOf(u':');
        ASSERT_GT(colon, 0) << item.toStdString();
        QStyleOptionComboBox option;
        option.initFrom(c.list);
        const QRect field =
            c.list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c.list);
        // The name starts where the code and its colon end inside the list's edit field.
        const int nameStart =
            c.list->x() + field.left() + c.list->fontMetrics().horizontalAdvance(item.left(colon + 1));
        EXPECT_LE(c.box->geometry().right(), nameStart) << item.toStdString();
        QStyleOptionFrame frame;
        frame.initFrom(c.box);
        const QRect text = c.box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, c.box);
        // The text must fit in the content width less 4 pixels.
        EXPECT_TRUE(vek::testing::holdsText(c.box, text.width() - 4, c.box->text())) << c.box->text().toStdString();
        QTest::keyClick(c.box, Qt::Key_Return);
    }
}

// Tab or Shift+Tab in an open code box closes it back onto its list, not onto
// a function key's button further along the window.
TEST_F(PayWindowTest, TabInACodeBoxClosesItOntoItsList)
{
    struct Case {
        vek::ui::CodeComboBox* list;
        QLineEdit* box;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c :
         {Case{w->cboSyokcd, w->txtDummy2, Qt::NoModifier}, Case{w->cboSyokcd, w->txtDummy2, Qt::ShiftModifier},
          Case{w->cboSyozok, w->txtDummy, Qt::NoModifier}}) {
        c.list->setCurrentIndex(0);
        c.list->setFocus();
        QTest::keyClick(c.list, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        QTest::keyClick(c.box, Qt::Key_Tab, c.modifiers);
        // Pending events are run so that the focus change caused by Tab is done before the checks.
        QCoreApplication::processEvents();
        EXPECT_FALSE(c.box->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.list) << c.list->objectName().toStdString();
        // Tab leaves the choice as it was before the box opened.
        EXPECT_EQ(c.list->currentIndex(), 0);
    }
}

// The window losing and regaining the focus while a code is typed (another
// window in between) keeps the code typed so far.
TEST_F(PayWindowTest, ACodeBeingTypedSurvivesTheWindowLosingTheFocus)
{
    w->cboSyozok->setFocus();
    QTest::keyClick(w->cboSyozok, Qt::Key_4);
    QTest::keyClicks(w->txtDummy, "0");
    ASSERT_EQ(w->txtDummy->text(), QStringLiteral("40"));
    // The focus reason is that of a window change, which the box must treat differently from
    // leaving the field.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w->txtDummy, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w->txtDummy, &in);
    EXPECT_TRUE(w->txtDummy->isVisible());
    EXPECT_EQ(w->txtDummy->text(), QStringLiteral("40"));
    QTest::keyClicks(w->txtDummy, "01");
    EXPECT_EQ(w->cboSyozok->currentCode(), 4001);
}

TEST_F(PayWindowTest, StaffHelpWithACompleteChoiceReadsTheRecord)
{
    // Pay type 2 with no class gives a full key, so choosing from the help reads the record at
    // once.
    help->choice = StaffHelpChoice{n(1234567), n(201912), QStringLiteral("E4001"), 2, 0};
    press(6);
    EXPECT_EQ(help->shown, 1);
    EXPECT_EQ(w->pfMode(), 2);
    EXPECT_EQ(w->cboSyozok->currentCode(), 4001);
    EXPECT_EQ(w->cboKyusyu->currentCode(), 2);
    EXPECT_EQ(w->da2Skyuym->GetValue(), n(201912));
    EXPECT_EQ(QApplication::focusWidget(), w->field(F::Kyuyo));

    // A staff member only: chosen, and the screen stays in key entry.
    press(4);
    // With no month or department chosen, only the staff list changes.
    help->choice = StaffHelpChoice{n(123), Amount(), QString(), 0, 0};
    press(6);
    EXPECT_EQ(w->pfMode(), 0);
    EXPECT_EQ(w->cboSyokcd->currentCode(), 123);
    // Nothing chosen: nothing changes.
    help->choice = StaffHelpChoice{};
    // An empty choice leaves the earlier staff member chosen.
    press(6);
    EXPECT_EQ(w->cboSyokcd->currentCode(), 123);
}

TEST_F(PayWindowTest, EndKeyAndClosingInKeyEntryEndTheProgram)
{
    // F10 and closing the window both end the program with 0, and no message is shown.
    EXPECT_PROGRAM_ENDS(press(10), 0, vek::testing::endedAfter({}));
    EXPECT_PROGRAM_ENDS(w->close(), 0, vek::testing::endedAfter({}));
}

// On the sample data's lists, in every mode: the window fits a 1024 x 768 screen
// with its frame, and every field, caption and key is in view whole.
TEST(PayWindowScreenTest, FitsASmallScreenWholeInEveryMode)
{
    FakeMessageSeam seam;
    vek::testing::SampleFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    frmVek900 w;
    ASSERT_TRUE(vek::testing::showActive(&w));
    w.gnsStart();
    ASSERT_GT(w.cboSyokcd->count(), 0);
    // The mode is set directly, without reading a record, so each layout is checked on the sample
    // lists.
    for (int mode : {vek::ui::KeyEntryMode, vek::ui::RecordShownMode, vek::ui::NewRecordMode}) {
        SCOPED_TRACE(mode);
        w.cnsSetPFMode(mode);
        EXPECT_TRUE(vek::testing::fitsSmallScreenWithFrame(&w));
        const QStringList cut = vek::testing::cutWidgets(&w);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    }
}

TEST(PayWindowStartTest, AMissingManagementRecordEndsTheProgram)
{
    FakeMessageSeam seam;
    vek::testing::DbFixture data;
    // With no management record, gnsStart shows one Critical message with the window title and
    // ends the program with 1.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKKANRI")));
    frmVek900 w;
    EXPECT_PROGRAM_ENDS(w.gnsStart(), 1,
                        vek::testing::endedAfter({{QStringLiteral("管理マスタが読込できません。"),
                                                   QStringLiteral("給与支払データ入力"), vek::MsgIcon::Critical}}));
}

} // namespace
} // namespace vek900
