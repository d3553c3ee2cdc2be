/*
 * Window tests for the resident tax entry. Each test seeds a sample database, adds municipality
 * 105 under prefecture 13 and sets known places and amounts for two staff members. It then drives
 * the window with its function keys and checks the mode, the enabled keys, the focus, the messages
 * and the stored staff row. The read helper picks a staff member by code and presses F11. staff()
 * queries the row from the database afresh, so checks see what was written rather than what the
 * screen shows.
 */
#include "frm_vek912.h"

#include "resident_tax_rules.h"

#include "sample_fixture.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace vek912 {
namespace {

using vek::Amount;
using vek::DbValue;
using vek::MsgIcon;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

class ResidentTaxWindowTest : public vek::testing::WindowTest<frmVek912> {
protected:
    void SetUp() override
    {
        // A sample that failed to build stops the test and reports its error text.
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        // A municipality with a three-digit code below 200 in another prefecture,
        // and staff members with known places and amounts.
        ASSERT_TRUE(DbFixture::execSql(
            data.envDbPath(),
            QStringLiteral("INSERT INTO 市町村 (KENCD, SHICD, KENNAM, SHINAM, DSPKBN) "
                           "SELECT KENCD, 105, KENNAM, '見本区', 1 FROM 市町村 WHERE KENCD = 13 AND SHICD = 0")));
        // Staff A gets place 13105, amounts only in June and January and display class 1; staff B
        // gets place 0, so reading B leaves both place lists unchosen.
        ASSERT_TRUE(DbFixture::execSql(
            data.mainDbPath(),
            QStringLiteral("UPDATE SKSYOKU SET KENSHICD = 13105, MINZEI_06 = 1000, MINZEI_01 = 3000, DSPKBN = 1 "
                           "WHERE SYOKCD = %1;"
                           "UPDATE SKSYOKU SET KENSHICD = 0, DSPKBN = 0 WHERE SYOKCD = %2;")
                .arg(staffA)
                .arg(staffB)));
    }

    void open() { start(); }

    void read(qint64 staff)
    {
        // The item is found by code, not by position, so the helper does not depend on list order.
        w->cboSyokcd->setCurrentIndex(w->cboSyokcd->indexOfCode(staff));
        press(11);
    }

    static OpenedTable staff(qint64 code)
    {
        // A fresh query by staff code, so the test reads the stored state apart from the window.
        return OpenedTable(QStringLiteral("VEK.INI"), QStringLiteral("SKSYOKU"), QStringLiteral("SYOKCD = ?"),
                           {DbValue::integer(code)});
    }

    QStringList items(const QComboBox* list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) {
            out << list->itemText(i);
        }
        return out;
    }

    vek::testing::SampleFixture data;
    const qint64 staffA = vek::sample::staffCode(3);
    const qint64 staffB = vek::sample::staffCode(4);
};

TEST_F(ResidentTaxWindowTest, StartListsStaffAndPrefecturesHomeFirst)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("住民税控除額入力"));
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(w->pfMode(), 0);
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 11}));
    EXPECT_EQ(w->cmdPFKEY(10)->text(), QStringLiteral("読　込"));
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyokcd);
    EXPECT_TRUE(vek::testing::drawnFocused(w->cboSyokcd)); // the focus mark before any Tab
    EXPECT_TRUE(w->fraSyokcd->isEnabled());
    EXPECT_FALSE(w->fraKenShi->isEnabled());
    EXPECT_FALSE(w->fraMinzei->isEnabled());

    EXPECT_EQ(w->cboSyokcd->count(), data.options().staffCount);
    EXPECT_TRUE(w->cboSyokcd->itemText(0).startsWith(QStringLiteral("1000001:")));
    const QStringList prefectures = items(w->cboKencd);
    // The home prefecture comes first and then each other prefecture, so the count is one more
    // than the other prefectures.
    ASSERT_EQ(prefectures.size(), 1 + data.facts().otherPrefectures.size());
    EXPECT_EQ(prefectures.front(), QStringLiteral("27:見本県"));
    // Code 8 is shown with two digits as 08, while codeAt still gives the number 8.
    EXPECT_TRUE(prefectures.at(1).startsWith(QStringLiteral("08:")));
    EXPECT_EQ(w->cboKencd->codeAt(1), 8);
    EXPECT_EQ(w->numMinzei(6)->objectName(), QStringLiteral("numMinzei6"));
}

TEST_F(ResidentTaxWindowTest, ReadShowsThePlaceAndTheAmountsOfEachMonth)
{
    open();
    read(staffA);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(w->pfMode(), 1);
    EXPECT_EQ(enabledKeys(), (std::set<int>{4, 12}));
    EXPECT_EQ(QApplication::focusWidget(), w->numMinzei(6));
    EXPECT_FALSE(w->fraSyokcd->isEnabled());
    EXPECT_TRUE(w->fraKenShi->isEnabled());
    // KENSHICD 13105: prefecture 13, municipality 105 of that prefecture's list.
    EXPECT_EQ(w->cboKencd->currentCode(), 13);
    EXPECT_EQ(w->cboShicd->currentCode(), 105);
    EXPECT_EQ(w->cboShicd->currentText(), QStringLiteral("105:見本区"));
    // The list holds prefecture 13's own municipalities plus the 105 added in SetUp.
    EXPECT_EQ(w->cboShicd->count(), data.facts().municipalitiesPerOther + 1);
    EXPECT_EQ(w->numMinzei(6)->value(), n(1000));
    EXPECT_EQ(w->numMinzei(1)->value(), n(3000));
    const OpenedTable row = staff(staffA);
    // Each calendar month's box must show its own MINZEI_mm column, which checks the June-to-May
    // mapping for all twelve months.
    for (int m = 1; m <= 12; ++m) {
        const QByteArray field = QStringLiteral("MINZEI_%1").arg(m, 2, 10, QLatin1Char('0')).toLatin1();
        EXPECT_EQ(w->numMinzei(m)->value(), row.number(field.constData())) << m;
    }
}

TEST_F(ResidentTaxWindowTest, UpdateStoresJulyAndJanuaryInTheirFieldsAndTheOtherDisplayClass)
{
    open();
    read(staffA);
    type(w->numMinzei(7), "12300");
    type(w->numMinzei(1), "4500");
    press(12);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(w->pfMode(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyokcd);
    // After a store the window goes back to staff choice with no staff member chosen and the
    // amounts cleared.
    EXPECT_EQ(w->cboSyokcd->currentIndex(), -1);
    EXPECT_EQ(w->numMinzei(7)->value(), Amount());

    const OpenedTable row = staff(staffA);
    EXPECT_EQ(row.number("MINZEI_07"), n(12300));
    EXPECT_EQ(row.number("MINZEI_01"), n(4500));
    // June was not typed, so it keeps the value read; the store writes every shown box, not only
    // the changed ones.
    EXPECT_EQ(row.number("MINZEI_06"), n(1000)); // untouched: the value shown
    EXPECT_EQ(row.number("KENSHICD"), n(13105));
    // Prefecture 13 is not the home prefecture, so DSPKBN stays 1.
    EXPECT_EQ(row.number("DSPKBN"), n(1));
}

TEST_F(ResidentTaxWindowTest, APrefectureChoiceReloadsTheMunicipalitiesAndHomeStoresDisplayClassZero)
{
    open();
    read(staffB); // KENSHICD 0: nothing chosen
    EXPECT_EQ(w->cboKencd->currentIndex(), -1);
    EXPECT_EQ(w->cboShicd->currentIndex(), -1);
    // A store with no prefecture chosen is refused with a message, focus moves to the prefecture
    // list and the window stays in edit mode.
    press(12);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("都道府県が選択されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, QStringLiteral("住民税控除額入力"));
    EXPECT_EQ(QApplication::focusWidget(), w->cboKencd);
    EXPECT_EQ(w->pfMode(), 1);

    // A choice by the keyboard lists that prefecture's municipalities, none chosen.
    QTest::keyClick(w->cboKencd, Qt::Key_Down);
    // From no choice, one Down key chooses the first item, the home prefecture, and refills the
    // municipality list with nothing chosen.
    EXPECT_EQ(w->cboKencd->currentCode(), data.facts().homePrefecture);
    EXPECT_EQ(w->cboShicd->count(), data.facts().homeMunicipalities);
    EXPECT_EQ(w->cboShicd->currentIndex(), -1);
    QTest::keyClick(w->cboKencd, Qt::Key_Down);
    EXPECT_EQ(w->cboKencd->currentCode(), 8);
    EXPECT_EQ(w->cboShicd->count(), data.facts().municipalitiesPerOther);

    // A choice made by code also refills the municipality list, and the next choice drops the
    // municipality chosen before.
    ASSERT_TRUE(w->cboKencd->chooseCode(13));
    EXPECT_EQ(w->cboShicd->count(), data.facts().municipalitiesPerOther + 1);
    w->cboShicd->setCurrentIndex(0);
    // Another prefecture: its municipalities only, none chosen.
    ASSERT_TRUE(w->cboKencd->chooseCode(data.facts().homePrefecture));
    EXPECT_EQ(w->cboShicd->count(), data.facts().homeMunicipalities);
    EXPECT_EQ(w->cboShicd->currentIndex(), -1);
    // The home prefecture's list starts at 201, so the 105 added under prefecture 13 is not in it.
    EXPECT_TRUE(w->cboShicd->itemText(0).startsWith(QStringLiteral("201:")));
    press(12);
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(seam.last().text, QStringLiteral("市町村が選択されていません。"));
    EXPECT_EQ(QApplication::focusWidget(), w->cboShicd);
    EXPECT_EQ(w->pfMode(), 1);

    // Home prefecture 27 with municipality 205 packs to 27205, and DSPKBN is expected as a default
    // Amount, the class of a home municipality.
    w->cboShicd->setCurrentIndex(w->cboShicd->indexOfCode(205));
    press(12);
    EXPECT_EQ(w->pfMode(), 0);
    const OpenedTable row = staff(staffB);
    EXPECT_EQ(row.number("KENSHICD"), n(27205));
    EXPECT_EQ(row.number("DSPKBN"), Amount());
}

TEST_F(ResidentTaxWindowTest, CancelWritesNothingAndMissingStaffChoiceIsSaid)
{
    open();
    // F11 with no staff member chosen is refused and leaves the window in staff choice.
    press(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("職員が選択されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyokcd);
    EXPECT_EQ(w->pfMode(), 0);

    read(staffA);
    type(w->numMinzei(8), "777");
    w->cboKencd->chooseCode(8);
    // F4 drops the typed August amount and the prefecture change; the stored place and amount stay
    // as they were.
    press(4);
    EXPECT_EQ(w->pfMode(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyokcd);
    const OpenedTable row = staff(staffA);
    EXPECT_EQ(row.number("KENSHICD"), n(13105));
    EXPECT_NE(row.number("MINZEI_08"), n(777));
}

TEST_F(ResidentTaxWindowTest, AStaffRecordGoneStaysInStaffChoiceAndWritesNothing)
{
    open();
    read(staffA); // staff A's row is current
    press(4);
    // Staff B's row is deleted after A was read and cancelled, so the read of B finds no row and
    // must not show or keep A's row.
    ASSERT_TRUE(
        DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSYOKU WHERE SYOKCD = %1").arg(staffB)));
    read(staffB);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("職員マスタが読込できません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyokcd);
    EXPECT_EQ(w->pfMode(), 0);
    EXPECT_TRUE(w->fraSyokcd->isEnabled());
    EXPECT_FALSE(w->fraKenShi->isEnabled());
    // F12 is off in mode 0, so no message and no write follow.
    press(12); // off in staff choice
    EXPECT_EQ(seam.shown.size(), 1u);
    const OpenedTable row = staff(staffA);
    EXPECT_EQ(row.number("KENSHICD"), n(13105));
    EXPECT_EQ(row.number("MINZEI_06"), n(1000));
}

TEST_F(ResidentTaxWindowTest, WithoutAHomePrefectureEveryMunicipalityIsOutsideAndTheWindowSaysSoOnce)
{
    // A deployment file with an empty SYSTEM section gives no home prefecture; the environment
    // variable points the window at it before start.
    const QString ini = data.root() + QStringLiteral("/deploy-nohome.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SYSTEM]\n");
    }
    qputenv("VEK_DEPLOY_INI", QFile::encodeName(ini));
    open();
    // The missing-home message appears exactly once, at start.
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, homePrefectureMissingText());
    EXPECT_TRUE(seam.last().text.contains(QStringLiteral("自都道府県コード")));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, QStringLiteral("住民税控除額入力"));

    read(staffB);
    w->cboKencd->chooseCode(data.facts().homePrefecture);
    w->cboShicd->setCurrentIndex(0);
    press(12);
    read(staffB);
    press(4);
    // The later read, store and cancel add no second message, and the stored class is 1 even for
    // the sample's home prefecture.
    EXPECT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(staff(staffB).number("DSPKBN"), n(1));
}

TEST_F(ResidentTaxWindowTest, EndKeyInStaffChoiceOnly)
{
    open();
    read(staffA);
    // Closing the window while a record is on screen is ignored; only F10 in staff choice ends the
    // program, with code 0.
    w->close(); // a record on screen: ignored
    EXPECT_TRUE(w->isVisible());
    press(4);
    EXPECT_PROGRAM_ENDS(press(10), 0, vek::testing::endedAfter({}));
}

} // namespace
} // namespace vek912
