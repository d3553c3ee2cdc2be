/*
 * Drives the aggregation window through its fixture as a clerk would: choosing the key values,
 * typing amounts and pressing function keys. A fake message seam records each dialog and supplies
 * queued answers. The tests alter the fixture's sample tables with SQL where needed, then check
 * the mode, the live keys, the focus and the SKSUMI rows read back through OpenedTable. They cover
 * the start-up lists, the order of key checks, the defaults for year and month, store, read, edit
 * and delete, the March diligence columns, cancel and end, a record removed meanwhile, the fit on
 * a small screen and a missing management record.
 */
#include "frm_vek940.h"

#include "sample_fixture.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace vek940 {
namespace {

using vek::Amount;
using vek::DbParams;
using vek::DbValue;
using vek::MsgAnswer;
using vek::MsgIcon;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

const QString kIni = QStringLiteral("VEK.INI");
const QString kSumi = QStringLiteral("SKSUMI");

class AggregationWindowTest : public vek::testing::WindowTest<frmVek940> {
protected:
    // Stops the test at once, with the fixture's error, when the sample data could not be
    // prepared.
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.error().toStdString(); }

    // The window is started only here, so a test can change the sample tables with SQL before the
    // window reads them.
    void open() { start(); }

    // Returns the grid cell for a TeateIndex such as Kyuyo or Kinben2.
    vek::ui::NumericEntry* box(int index) const { return w->griTeate->box(index); }

    // The six key values chosen as a clerk would, then F11.
    void read(const AggregationKey& k)
    {
        w->da3Skyuy->SetValue(k.fiscalYear);
        w->da2Skyuym->SetValue(k.yearMonth);
        w->cboSyochu->chooseCode(k.schoolKind);
        w->cboZaimu->chooseCode(k.finance);
        w->cboSyosyu->chooseCode(k.jobType);
        w->cboHatjiu->chooseCode(k.reason);
        // F11 reads the key: the mode becomes 1 when the record exists, otherwise 2.
        press(11);
    }

    // Trimmed texts let a list be compared with code:name strings without the slot padding.
    static QStringList itemTexts(const QComboBox* list)
    {
        QStringList l;
        for (int i = 0; i < list->count(); ++i) {
            l << list->itemText(i).trimmed();
        }
        return l;
    }

    // Counts SKSUMI rows that match optional criteria. The table is opened anew for each count, so
    // it sees what the window has written.
    static std::int64_t stored(const QString& criteria = {}, const DbParams& params = {})
    {
        return OpenedTable(kIni, kSumi, criteria, params).count();
    }

    vek::testing::SampleFixture data;

    const AggregationKey june{n(2026), n(202606), 4, 2, 3, 1};
    // This key's month 202703 is a March, which switches the diligence captions and columns; june
    // differs from it in every key value.
    const AggregationKey march{n(2026), n(202703), 5, 9, 10, 8};
};

TEST_F(AggregationWindowTest, StartsInKeyEntryWithTheListsOfTheNameTable)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("給与集計データ入力"));
    EXPECT_EQ(w->pfMode(), vek::ui::KeyEntryMode);
    // In key entry only F10 and F11 are live; button index 10 carries F11's caption.
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 11}));
    EXPECT_EQ(w->cmdPFKEY(10)->text(), QStringLiteral("読　込"));
    EXPECT_EQ(QApplication::focusWidget(), w->da3Skyuy);
    EXPECT_TRUE(w->fraKey->isEnabled());
    EXPECT_FALSE(w->fraNinzu->isEnabled());
    EXPECT_FALSE(w->fraTeate->isEnabled());
    // Year and month start empty; the processing month fills them only when their box is left.
    EXPECT_EQ(w->da3Skyuy->GetValue(), Amount());
    EXPECT_EQ(w->da2Skyuym->GetValue(), Amount());

    EXPECT_EQ(itemTexts(w->cboSyochu), (QStringList{"4:小学校", "5:中学校"}));
    // The sample names ten job types: two-digit codes; nine offices and eight reasons: one digit.
    const QStringList jobs = itemTexts(w->cboSyosyu);
    ASSERT_EQ(jobs.size(), 10);
    EXPECT_EQ(jobs.first(), QStringLiteral("01:講師"));
    EXPECT_EQ(jobs.last(), QStringLiteral("10:寄宿舎指導員"));
    // The item's code is its slot number, so the tenth item carries 10.
    EXPECT_EQ(w->cboSyosyu->codeAt(9), 10);
    EXPECT_EQ(itemTexts(w->cboZaimu).first(), QStringLiteral("1:東部教育事務所"));
    EXPECT_EQ(w->cboZaimu->count(), 9);
    EXPECT_EQ(itemTexts(w->cboHatjiu).last(), QStringLiteral("8:その他"));
    for (const QComboBox* list : {w->cboSyochu, w->cboZaimu, w->cboSyosyu, w->cboHatjiu}) {
        // No list starts with a choice, so each key check for a list fails until the clerk picks
        // one.
        EXPECT_EQ(list->currentIndex(), -1);
    }
    EXPECT_EQ(w->Label31->text(), QStringLiteral("勤勉手当"));
    // Outside March the second diligence caption is empty.
    EXPECT_EQ(w->Label33->text(), QString());
}

TEST_F(AggregationWindowTest, NineJobTypesGiveOneDigitCodesAndABlankNameLeavesAGap)
{
    // Emptying SYOKU10 and blanking SYOKU4 leaves nine names. The codes drop to one digit and 4 is
    // skipped.
    ASSERT_TRUE(DbFixture::execSql(data.envDbPath(), QStringLiteral("UPDATE 名設定 SET SYOKU10 = '', SYOKU4 = '  '")));
    open();
    EXPECT_EQ(itemTexts(w->cboSyosyu),
              (QStringList{"1:講師", "2:養護助教諭", "3:助教諭", "5:日額事務職員", "6:日額栄養職員", "7:事務職員",
                           "8:栄養職員", "9:学校技能員"}));
    // The fourth item carries code 5, its slot number, not its position.
    EXPECT_EQ(w->cboSyosyu->codeAt(3), 5);
}

TEST_F(AggregationWindowTest, KeyChecksStopAtTheFirstMissingValueInTheirOrder)
{
    open();
    struct Case {
        int missingFrom; // the key values from this one on are left empty
        const char* message;
    };
    // Each case fills the key values before missingFrom and leaves the rest empty, so only the
    // first missing value is reported, in check order.
    const Case cases[] = {
        {0, "処理年度が入力されていません。"},   {1, "支給年月が入力されていません。"},
        {2, "小中区分が選択されていません。"},   {3, "財務区分が選択されていません。"},
        {4, "職種コードが選択されていません。"}, {5, "発令事由が選択されていません。"},
    };
    const std::vector<QWidget*> fields{w->da3Skyuy, w->da2Skyuym, w->cboSyochu,
                                       w->cboZaimu, w->cboSyosyu, w->cboHatjiu};
    for (const Case& c : cases) {
        // The focus stays off the date boxes, which take their default when left.
        w->cboHatjiu->setFocus();
        w->da3Skyuy->SetValue(c.missingFrom > 0 ? n(2026) : Amount());
        w->da2Skyuym->SetValue(c.missingFrom > 1 ? n(202606) : Amount());
        w->cboSyochu->setCurrentIndex(c.missingFrom > 2 ? 0 : -1);
        w->cboZaimu->setCurrentIndex(c.missingFrom > 3 ? 0 : -1);
        w->cboSyosyu->setCurrentIndex(c.missingFrom > 4 ? 0 : -1);
        w->cboHatjiu->setCurrentIndex(-1);
        seam.shown.clear();
        press(11);
        ASSERT_EQ(seam.shown.size(), 1u) << c.message;
        EXPECT_EQ(seam.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(seam.last().title, QStringLiteral("給与集計データ入力"));
        // After the message the focus goes to the field it names, and the window stays in key
        // entry.
        EXPECT_EQ(QApplication::focusWidget(), fields[static_cast<std::size_t>(c.missingFrom)]) << c.message;
        EXPECT_EQ(w->pfMode(), vek::ui::KeyEntryMode);
    }
    // A year with no calendar date counts as missing too.
    w->cboHatjiu->setFocus();
    w->da3Skyuy->setText(QStringLiteral("202"));
    seam.shown.clear();
    press(11);
    EXPECT_EQ(seam.last().text, QStringLiteral("処理年度が入力されていません。"));
}

TEST_F(AggregationWindowTest, EmptyOrInvalidYearAndMonthTakeTheProcessingMonthWhenLeft)
{
    // February 2024 lies in fiscal year 2023; the year box shows its calendar year.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET SYORID = 202402")));
    open();
    // Empty, and a text that is no calendar year or month.
    for (const auto& [year, month] : {std::pair{"", ""}, std::pair{"202", "202400"}}) {
        w->da3Skyuy->setFocus();
        w->da3Skyuy->clear();
        QTest::keyClicks(w->da3Skyuy, year);
        // Leaving the year box is what applies its default.
        w->da2Skyuym->setFocus();
        EXPECT_EQ(w->da3Skyuy->GetValue(), n(2024)) << year;
        w->da2Skyuym->clear();
        QTest::keyClicks(w->da2Skyuym, month);
        w->cboSyochu->setFocus();
        EXPECT_EQ(w->da2Skyuym->GetValue(), n(202402)) << month;
    }
    w->da3Skyuy->setFocus();
    w->da3Skyuy->clear();
    // A valid year and month typed by the clerk are kept as they are.
    QTest::keyClicks(w->da3Skyuy, "2019");
    w->da2Skyuym->setFocus();
    w->da2Skyuym->clear();
    QTest::keyClicks(w->da2Skyuym, "201905");
    w->cboSyochu->setFocus();
    EXPECT_EQ(w->da3Skyuy->GetValue(), n(2019));
    EXPECT_EQ(w->da2Skyuym->GetValue(), n(201905));
}

TEST_F(AggregationWindowTest, StoredRecordIsFoundAgainWithTheSameValuesChangedAndDeleted)
{
    open();
    read(june);
    // No stored record exists yet, so the window opens mode 2, with F4 and F12 live and the key
    // frame closed.
    EXPECT_EQ(w->pfMode(), vek::ui::NewRecordMode);
    EXPECT_EQ(enabledKeys(), (std::set<int>{4, 12}));
    EXPECT_FALSE(w->fraKey->isEnabled());
    EXPECT_TRUE(w->fraTeate->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->nu1Ninzu);
    EXPECT_EQ(w->Label31->text(), QStringLiteral("勤勉手当"));
    // June is not a March, so the second diligence box stays closed.
    EXPECT_FALSE(box(Kinben2)->isEnabled());

    type(w->nu1Ninzu, "12");
    type(box(Kyuyo), "200000");
    type(box(Chiiki), "5000");
    type(box(Kimatu), "-700");
    type(box(Kinben1), "30000");
    press(12); // the amount typed last is totalled before the store
    EXPECT_EQ(w->pfMode(), vek::ui::KeyEntryMode);
    EXPECT_TRUE(seam.shown.empty());
    // After the store the key and all inputs are cleared, and year and month stay empty because no
    // field has the focus to leave.
    EXPECT_EQ(w->da3Skyuy->GetValue(), Amount());
    EXPECT_EQ(w->cboSyosyu->currentIndex(), -1);
    EXPECT_EQ(w->nu1Ninzu->value(), Amount());
    EXPECT_EQ(box(Sogokei)->value(), Amount());
    {
        OpenedTable t(kIni, kSumi);
        ASSERT_EQ(t.count(), 1);
        EXPECT_EQ(t.number("NENDO"), n(2026));
        EXPECT_EQ(t.number("SHARYM"), n(202606));
        EXPECT_EQ(t.number("SYOCHU"), n(4));
        EXPECT_EQ(t.number("ZAIMU"), n(2));
        EXPECT_EQ(t.number("SYOSYU"), n(3));
        EXPECT_EQ(t.number("HATJIU"), n(1));
        EXPECT_EQ(t.number("NINZU"), n(12));
        EXPECT_EQ(t.number("KYUYO"), n(200000));
        EXPECT_EQ(t.number("CHIIKI"), n(5000));
        EXPECT_EQ(t.number("KIMATU"), n(-700));
        EXPECT_EQ(t.number("KINBEN"), n(30000));
        EXPECT_EQ(t.number("JIDOU"), Amount());
        // Outside March the March-only columns are never written and stay null.
        EXPECT_TRUE(t.table().TBRec(QStringLiteral("KMZOGEP")).isNull());
        EXPECT_TRUE(t.table().TBRec(QStringLiteral("KMZOGEM")).isNull());
    }

    read(june);
    EXPECT_EQ(w->pfMode(), vek::ui::RecordShownMode);
    EXPECT_EQ(enabledKeys(), (std::set<int>{4, 5, 12}));
    EXPECT_EQ(w->nu1Ninzu->value(), n(12));
    EXPECT_EQ(box(Kyuyo)->value(), n(200000));
    EXPECT_EQ(box(Chiiki)->value(), n(5000));
    EXPECT_EQ(box(Kimatu)->value(), n(-700));
    EXPECT_EQ(box(Kinben1)->value(), n(30000));
    EXPECT_EQ(box(Gokei02)->value(), n(200000));
    // 03 is Chiiki 5000 + Kimatu −700 + Kinben1 30000 = 34300, and the overall total is 200000 +
    // 34300 = 234300.
    EXPECT_EQ(box(Gokei03)->value(), n(34300));
    EXPECT_EQ(box(Sogokei)->value(), n(234300));
    EXPECT_EQ(w->da2Skyuym->GetValue(), n(202606)); // the key stays on screen

    // Another record of the same month, and the edit of the first.
    type(box(Kyuyo), "210000");
    // F12 on a found record updates that record in place instead of adding another.
    press(12);
    // Only the appointment reason differs, so this key is a separate new record and its boxes
    // start empty.
    read({n(2026), n(202606), 4, 2, 3, 2});
    EXPECT_EQ(w->pfMode(), vek::ui::NewRecordMode);
    EXPECT_EQ(box(Kyuyo)->value(), Amount());
    press(12);
    EXPECT_EQ(stored(), 2);
    // HATJIU = 1 selects the first record, which now holds the edited 210000.
    EXPECT_EQ(OpenedTable(kIni, kSumi, QStringLiteral("HATJIU = 1")).number("KYUYO"), n(210000));

    read(june);
    // The first delete prompt is answered No: the record stays shown and both rows remain.
    seam.answers = {MsgAnswer::No};
    press(5);
    EXPECT_EQ(seam.last().text, QStringLiteral("データを削除しますか？"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Question);
    EXPECT_EQ(w->pfMode(), vek::ui::RecordShownMode);
    EXPECT_EQ(box(Kyuyo)->value(), n(210000));
    EXPECT_EQ(stored(), 2);
    // The second F5 goes through: the key clears and only the other reason's row remains.
    press(5);
    EXPECT_EQ(w->pfMode(), vek::ui::KeyEntryMode);
    EXPECT_EQ(w->da2Skyuym->GetValue(), Amount());
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(stored(QStringLiteral("HATJIU = 1")), 0);
}

TEST_F(AggregationWindowTest, MarchStoresTheIncreaseAndDecreaseAndLeavesTheDiligenceAllowanceAlone)
{
    open();
    read(march);
    EXPECT_EQ(w->Label31->text(), QStringLiteral("期末増減額(+)"));
    EXPECT_EQ(w->Label33->text(), QStringLiteral("期末増減額(-)"));
    EXPECT_TRUE(box(Kinben2)->isEnabled());
    type(box(Kimatu), "1000");
    type(box(Kinben1), "500");
    type(box(Kinben2), "-800");
    w->nu1Ninzu->setFocus();
    // Kimatu 1000 + 500 − 800 = 700 appears in both 03 and the overall total once the last box is
    // left.
    EXPECT_EQ(box(Gokei03)->value(), n(700));
    EXPECT_EQ(box(Sogokei)->value(), n(700));
    press(12);
    // Back in key entry the captions read as in any other month.
    EXPECT_EQ(w->Label31->text(), QStringLiteral("勤勉手当"));
    EXPECT_EQ(w->Label33->text(), QString());
    {
        OpenedTable t(kIni, kSumi);
        ASSERT_EQ(t.count(), 1);
        EXPECT_EQ(t.number("KMZOGEP"), n(500));
        EXPECT_EQ(t.number("KMZOGEM"), n(-800));
        // A March store leaves KINBEN unwritten.
        EXPECT_TRUE(t.table().TBRec(QStringLiteral("KINBEN")).isNull());
    }

    // A value another program left in KINBEN stays through an edit.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKSUMI SET KINBEN = 777")));
    read(march);
    EXPECT_EQ(w->pfMode(), vek::ui::RecordShownMode);
    // In March the boxes show KMZOGEP and KMZOGEM, not the 777 held in KINBEN.
    EXPECT_EQ(box(Kinben1)->value(), n(500));
    EXPECT_EQ(box(Kinben2)->value(), n(-800));
    EXPECT_EQ(box(Gokei03)->value(), n(700));
    type(box(Kinben2), "300");
    press(12);
    {
        OpenedTable t(kIni, kSumi);
        EXPECT_EQ(t.number("KMZOGEP"), n(500));
        EXPECT_EQ(t.number("KMZOGEM"), n(300));
        // The March update touches only its own columns, so KINBEN keeps 777.
        EXPECT_EQ(t.number("KINBEN"), n(777));
    }
}

TEST_F(AggregationWindowTest, OtherMonthsShowAndStoreTheDiligenceAllowanceOnly)
{
    open();
    read(june);
    type(box(Kinben1), "4000");
    press(12);
    // This is the mirror of the March test: the March-only columns are given values behind the
    // window's back.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKSUMI SET KMZOGEP = 11, KMZOGEM = 22")));
    read(june);
    EXPECT_EQ(box(Kinben1)->value(), n(4000));
    // Outside March the second box shows nothing even though KMZOGEM holds 22.
    EXPECT_EQ(box(Kinben2)->value(), Amount());
    EXPECT_FALSE(box(Kinben2)->isEnabled());
    // The total of 4000 comes from Kinben1 alone.
    EXPECT_EQ(box(Sogokei)->value(), n(4000));
    type(box(Kinben1), "4500");
    press(12);
    OpenedTable t(kIni, kSumi);
    EXPECT_EQ(t.number("KINBEN"), n(4500));
    // The update writes KINBEN only, so the March columns keep 11 and 22.
    EXPECT_EQ(t.number("KMZOGEP"), n(11));
    EXPECT_EQ(t.number("KMZOGEM"), n(22));
}

TEST_F(AggregationWindowTest, CancelWritesNothingAndTheEndKeyIsInKeyEntryOnly)
{
    open();
    read(june);
    type(box(Kyuyo), "100");
    press(10); // off while a record is on screen
    press(5);  // no delete of a new record
    EXPECT_EQ(w->pfMode(), vek::ui::NewRecordMode);
    EXPECT_TRUE(seam.shown.empty());
    press(4);
    EXPECT_EQ(w->pfMode(), vek::ui::KeyEntryMode);
    EXPECT_EQ(box(Kyuyo)->value(), Amount());
    EXPECT_EQ(stored(), 0);
    // In key entry F10 ends the program with exit code 0.
    EXPECT_PROGRAM_ENDS(press(10), 0, vek::testing::endedAfter({}));
}

TEST_F(AggregationWindowTest, ARecordRemovedMeanwhileEndsTheDeleteWithItsMessageAndNothingChanged)
{
    open();
    read(june);
    type(box(Kyuyo), "100");
    press(12);
    read(march);
    type(box(Kyuyo), "200");
    press(12);
    read(june);
    // The June record vanishes while the window still shows it.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSUMI WHERE SHARYM = 202606")));
    // F5 cannot read the record again: a critical message is shown and the process ends, which
    // surfaces here as ProcessEnded.
    EXPECT_THROW(press(5), ProcessEnded);
    EXPECT_EQ(seam.last().text, QStringLiteral("削除時データベースSKSUMI レコード読込できません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_EQ(seam.last().title, QStringLiteral("給与集計データ入力"));
    // The window is destroyed before SKSUMI is opened again.
    w.reset();
    // The other record is as it was, and the file takes the next write.
    OpenedTable t(kIni, kSumi);
    ASSERT_EQ(t.count(), 1);
    EXPECT_EQ(t.number("KYUYO"), n(200));
    EXPECT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSUMI")));
}

TEST_F(AggregationWindowTest, FitsASmallScreenWholeInEveryMode)
{
    // A 1024 x 768 screen with the window's frame: every field, caption and key
    // in view whole, in key entry and with a record of March (its longer captions).
    open();
    // Checks both that the framed window fits the small screen and that no widget is clipped,
    // listing any that are.
    auto check = [this] {
        EXPECT_TRUE(vek::testing::fitsSmallScreenWithFrame(w.get()));
        const QStringList cut = vek::testing::cutWidgets(w.get());
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    };
    check();
    read(march);
    ASSERT_EQ(w->Label31->text(), QStringLiteral("期末増減額(+)"));
    check();
    // Mode 1 is checked as well, because the March read came in as mode 2, a new record.
    w->cnsSetPFMode(vek::ui::RecordShownMode);
    check();
}

TEST_F(AggregationWindowTest, AMissingManagementRecordEndsTheStart)
{
    // With SKKANRI empty, start-up shows a critical message and ends with code 1.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKKANRI")));
    // Records the job list's count at the end; 0 shows the list was never filled before the start
    // ended.
    seam.reportAtEnd([this] { return QStringLiteral("job types listed %1").arg(w->cboSyosyu->count()); });
    EXPECT_PROGRAM_ENDS(
        open(), 1,
        ::testing::AllOf(vek::testing::lastShown(MsgIcon::Critical, QStringLiteral("管理マスタが読込できません。")),
                         vek::testing::reported(QStringLiteral("job types listed 0"))));
}

} // namespace
} // namespace vek940
