/*
 * Drives the staff master list window on a sample database. The program folder points at a
 * temporary directory so the report file lands there. Every print call is recorded in printed, and
 * messages are collected in seam instead of shown. The tests cover the window's start-up state,
 * the two list orders and their range reset, printing a chosen range, the checks before printing,
 * missing masters, the deduction month preset and the PDF layout. Expected codes come from reading
 * the staff table in the same sort order.
 */
#include "frm_vek915.h"

#include "app_paths.h"
#include "cp932_text.h"
#include "module_state.h"
#include "pdf_readback.h"
#include "pf_key_captions.h"
#include "print_component.h"
#include "recording_print.h"
#include "sample_fixture.h"
#include "shared_messages.h"
#include "staff_code.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vek915 {
namespace {

using vek::testing::DbFixture;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

const QString kCaption = QStringLiteral("職員マスタリスト印刷");

// The staff codes of the blocks of a printed list.
QStringList codesOf(const vek::testing::PrintCall& call)
{
    QStringList codes;
    for (const QString& line : call.lines()) {
        // Keeps the texts at x 016.0, the first cell of a block row, and skips the heading printed
        // there; mid(19) drops the position and size fields, e.g. "TE 01600080311001009000123"
        // gives "9000123".
        if (line.startsWith(u"TE 0160") && !line.endsWith(QStringLiteral("職員CD"))) {
            codes.append(line.mid(19));
        }
    }
    return codes;
}

class StaffListWindowTest : public vek::testing::WindowTest<frmVek915> {
protected:
    void SetUp() override
    {
        // Stops the test if the sample database could not be built; the program folder then points
        // at out so OVL.TMP is written there.
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        vek::paths::setProgramDir(out.path());
    }
    void TearDown() override
    {
        WindowTest::TearDown(); // the window goes before what it uses
        // The program folder is cleared only after the window is gone.
        vek::paths::setProgramDir(QString());
    }

    void sql(const QString& text) { ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), text)) << text.toStdString(); }

    void open() { start(); }

    // The item texts of the start (0) or end (1) combo box, in list order.
    QStringList items(int list) const
    {
        QStringList texts;
        for (int i = 0; i < w->cboCode(list)->count(); ++i) {
            texts.append(w->cboCode(list)->itemText(i));
        }
        return texts;
    }

    // The staff codes in the table's order of the sort text (what the report walks).
    QStringList codesInOrder(const QString& order)
    {
        vek::testing::OpenedTable staff(QStringLiteral("VEK.INI"), QStringLiteral("SKSYOKU"));
        QStringList codes;
        // DAO_RecRead(1) reads the first record and (2) each next one, until a nonzero status ends
        // the table.
        staff.table().DAO_TableOpen(QString(), order);
        for (int s = staff.table().DAO_RecRead(1); s == 0; s = staff.table().DAO_RecRead(2)) {
            codes.append(vek::staffCodeText(staff.table().TBRec(QStringLiteral("SYOKCD")).toInt()));
        }
        return codes;
    }

    vek::testing::SampleFixture data;
    QTemporaryDir out;
    vek::ScopedModuleState state;
    vek::testing::RecordPrintCalls print;
    // A reference into print.calls, valid as long as the fixture.
    std::vector<vek::testing::PrintCall>& printed = print.calls;
};

TEST_F(StaffListWindowTest, StartFillsTheListsInCodeOrder)
{
    open();
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(w->windowTitle(), kCaption);
    EXPECT_TRUE(w->optCode->isChecked());
    EXPECT_EQ(w->optCode->text(), QStringLiteral("職員コード"));
    EXPECT_EQ(w->optKna->text(), QStringLiteral("５０音順"));
    for (int i = 0; i < 12; ++i) {
        const bool on = i == vek::PfF6 || i == vek::PfF10;
        EXPECT_EQ(w->cmdPFKEY(i)->isEnabled(), on) << i;
    }
    EXPECT_EQ(w->cmdPFKEY(vek::PfF6)->text(), QStringLiteral("印　刷"));
    EXPECT_EQ(w->cmdPFKEY(vek::PfF10)->text(), QStringLiteral("終　了"));

    // Processing month January: "　１月".
    ASSERT_EQ(w->cboTuki->count(), 12);
    // Index 7 is January in the month list, which starts at June.
    EXPECT_EQ(w->cboTuki->currentIndex(), 7);
    EXPECT_EQ(w->cboTuki->currentText(), QStringLiteral("　１月"));

    const QStringList codes = codesInOrder(QStringLiteral("SYOKCD,SIMKNA"));
    EXPECT_EQ(w->lstCode(), codes);
    const QStringList list = items(0);
    ASSERT_EQ(list.size(), data.options().staffCount);
    EXPECT_EQ(items(1), list);
    EXPECT_TRUE(list[0].startsWith(codes[0] + u':'));
    // At most a 7-digit code, a colon and 8 characters of the name.
    EXPECT_LE(list[0].size(), 7 + 1 + 8);
    EXPECT_EQ(w->cboCode(0)->currentIndex(), 0);
    // By default the range runs from the first member to the last.
    EXPECT_EQ(w->cboCode(1)->currentIndex(), list.size() - 1);

    // The reason abbreviations: the first three characters of the names.
    EXPECT_EQ(w->hatjiuName(1), QStringLiteral("産休代"));
}

// Choosing kana order lists the names only, in the walk's order, and resets the
// range; code order brings the codes back.
TEST_F(StaffListWindowTest, OrderChoiceRefillsTheLists)
{
    open();
    // A range chosen before the order switch must not survive it.
    w->cboCode(0)->setCurrentIndex(4);
    w->cboCode(1)->setCurrentIndex(6);
    w->optKna->click();
    EXPECT_TRUE(w->optKna->isChecked());
    const QStringList kana = codesInOrder(QStringLiteral("SIMKNA,SYOKCD"));
    EXPECT_EQ(w->lstCode(), kana);
    EXPECT_FALSE(items(0)[0].contains(u':'));
    EXPECT_EQ(w->cboCode(0)->currentIndex(), 0);
    EXPECT_EQ(w->cboCode(1)->currentIndex(), w->cboCode(1)->count() - 1);

    // A kana range prints the members between both in kana order.
    w->cboCode(0)->setCurrentIndex(3);
    w->cboCode(1)->setCurrentIndex(8);
    press(6);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(codesOf(printed[0]), kana.mid(3, 6));

    w->optCode->click();
    EXPECT_EQ(w->lstCode(), codesInOrder(QStringLiteral("SYOKCD,SIMKNA")));
    EXPECT_TRUE(items(0)[0].contains(u':'));
    EXPECT_EQ(w->cboCode(1)->currentIndex(), w->cboCode(1)->count() - 1);
}

TEST_F(StaffListWindowTest, PrintsTheChosenRange)
{
    open();
    // Start and end on the same item prints only that member's block.
    w->cboCode(0)->setCurrentIndex(2);
    w->cboCode(1)->setCurrentIndex(2);
    press(6);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].programId, QStringLiteral("Vek915"));
    EXPECT_EQ(printed[0].caption, kCaption);
    EXPECT_EQ(printed[0].overlay, QString());
    EXPECT_EQ(codesOf(printed[0]), QStringList{w->lstCode()[2]});
    EXPECT_TRUE(w->isEnabled());

    w->cboCode(0)->setCurrentIndex(0);
    w->cboCode(1)->setCurrentIndex(w->cboCode(1)->count() - 1);
    press(6);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(codesOf(printed[1]), w->lstCode());
    EXPECT_TRUE(seam.shown.empty());

    // Pressing F10 must end the program.
    EXPECT_PROGRAM_ENDS(press(10), 0, vek::testing::endedAfter({}));
}

TEST_F(StaffListWindowTest, ChecksBeforePrinting)
{
    open();
    // Start item 5 after end item 4 is refused with a warning, and the focus goes back to the
    // start list.
    w->cboCode(0)->setCurrentIndex(5);
    w->cboCode(1)->setCurrentIndex(4);
    press(6);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("開始職員が終了職員より後の職員になっています。"));
    EXPECT_EQ(seam.last().icon, vek::MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, kCaption);
    EXPECT_EQ(QApplication::focusWidget(), w->cboCode(0));

    w->cboCode(1)->setCurrentIndex(5);
    // Index -1 leaves no deduction month chosen; the range now passes its check, so this is the
    // message shown.
    w->cboTuki->setCurrentIndex(-1);
    press(6);
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(seam.last().text, QStringLiteral("住民税控除月が選択されていません。"));
    EXPECT_EQ(QApplication::focusWidget(), w->cboTuki);
    // Neither refusal reaches the printer.
    EXPECT_TRUE(printed.empty());
}

TEST_F(StaffListWindowTest, MissingMasters)
{
    // No department: said, and the list prints with empty names.
    sql(QStringLiteral("DELETE FROM SKSYOZK"));
    open();
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, vek::kMsgDepartmentMissing);
    EXPECT_EQ(seam.last().icon, vek::MsgIcon::Exclamation);
    press(6);
    EXPECT_EQ(printed.size(), 1u);
    // The window is dropped so each following case opens its own.
    w.reset();

    struct Case {
        const char* sql;
        QString text;
    };
    for (const Case& c : {Case{"DELETE FROM SKSYOKU", QStringLiteral("該当データが登録されていません。")},
                          Case{"DELETE FROM SKKANRI", QStringLiteral("管理マスタがありません。")}}) {
        SCOPED_TRACE(c.sql);
        // Each case builds a fresh sample database for its deletion.
        vek::testing::SampleFixture fresh;
        ASSERT_TRUE(DbFixture::execSql(fresh.mainDbPath(), QString::fromLatin1(c.sql)));
        seam.shown.clear();
        // An empty staff table or a missing management record ends the program during start, after
        // exactly one warning.
        EXPECT_THROW(open(), ProcessEnded);
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.last().text, c.text);
        EXPECT_EQ(seam.last().icon, vek::MsgIcon::Exclamation);
        EXPECT_EQ(seam.last().title, kCaption);
    }
}

// The deduction month follows the processing month: June gives "　６月",
// May "　５月", no month "１２月".
TEST_F(StaffListWindowTest, DeductionMonthPreset)
{
    for (auto [syorid, text] : {std::pair{202606, "　６月"}, std::pair{202705, "　５月"}, std::pair{0, "１２月"}}) {
        // Each pass rewrites SYORID and opens the window again to read its preset.
        sql(QStringLiteral("UPDATE SKKANRI SET SYORID = %1").arg(syorid));
        open();
        EXPECT_EQ(w->cboTuki->currentText(), QString::fromUtf8(text)) << syorid;
    }
}

// The printed list: JIS B4 landscape, one page per page of the file, the
// header on each, the first block's code and names in their columns.
TEST_F(StaffListWindowTest, RendersToPdf)
{
    // This local print, not the fixture's, collects the PDF of the run.
    vek::testing::PrintToPdf print;
    open();
    press(6);
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'\n').toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);

    const vek::testing::PdfInfo info = vek::testing::pdfInfo(print.pdfs().first());
    EXPECT_EQ(info.pages, 4); // the sample's forty members, 26 rows a page
    // 364 by 257 mm: the long side runs across the page.
    EXPECT_NEAR(info.widthMm, 364, 0.5);
    EXPECT_NEAR(info.heightMm, 257, 0.5);

    using vek::testing::baselineMm;
    using vek::testing::columnMm;
    using vek::testing::lineMm;
    const std::vector<vek::testing::PdfWord> words = vek::testing::pdfWords(print.pdfs().first());
    for (int page = 1; page <= 4; ++page) {
        const auto title = vek::testing::findWord(words, QStringLiteral("臨時職員マスターリスト"), page);
        ASSERT_TRUE(title) << page;
        EXPECT_NEAR(title->xMinMm, columnMm(75), 0.5);
        EXPECT_NEAR(baselineMm(*title), lineMm(3), 0.5);
        EXPECT_TRUE(vek::testing::findWord(words, QString::number(page) + QStringLiteral("頁"), page)) << page;
    }
    const auto code = vek::testing::findWord(words, w->lstCode().first(), 1);
    ASSERT_TRUE(code);
    EXPECT_NEAR(code->xMinMm, columnMm(16), 0.5);
    EXPECT_NEAR(baselineMm(*code), lineMm(8), 0.5);
    const auto heading = vek::testing::findWord(words, QStringLiteral("住民税"), 1);
    ASSERT_TRUE(heading);
    EXPECT_NEAR(heading->xMinMm, columnMm(191), 0.5);
    EXPECT_NEAR(baselineMm(*heading), lineMm(6), 0.5);
}

} // namespace
} // namespace vek915
