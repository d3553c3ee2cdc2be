/*
 * Drives the resident tax summary window through GoogleTest over the sample databases. It covers
 * what start-up shows, the input checks with their messages and focus, and the print command files
 * compared with golden files. It also reads the printed PDF back and checks the two ways the
 * program ends. The fixture points the module's print path at a temporary folder and records every
 * hand-over to the print component in printed. start() builds a window whose clock reads
 * 2027-02-10, and check() sets the office and school boxes; each test calls start() before
 * touching the window.
 */
#include "frm_vek950.h"

#include "app_paths.h"
#include "golden_file.h"
#include "module_state.h"
#include "pdf_readback.h"
#include "recording_print.h"
#include "sample_fixture.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>

namespace vek950 {
namespace {

using vek::MsgIcon;
using vek::testing::DbFixture;
using vek::testing::PrintCall;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

// The recorded print file as lines, the form in which the golden files are compared.
QStringList linesOf(const PrintCall& call)
{
    return call.lines();
}

class Vek950WindowTest : public vek::testing::WindowTest<frmVek950> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(out.isValid());
        // Print files go to this test's temporary folder, so each test's output is its own.
        fresh.state().prtPath = out.path();
    }
    void TearDown() override
    {
        WindowTest::TearDown(); // the window goes before what it uses
        vek::ovlAbandon();
    }

    bool start()
    {
        // With this clock, the start-up test expects both month boxes to show 202701.
        w = std::make_unique<frmVek950>(vek::testing::fixedClock(QDate(2027, 2, 10)));
        EXPECT_TRUE(vek::testing::showActive(w.get()));
        // gnsStart ends the program by throwing ProcessEnded. Its code is kept in endCode and
        // start() returns false, as happens when the management record is missing.
        try {
            w->gnsStart();
        } catch (const ProcessEnded& e) {
            endCode = e.code;
            return false;
        }
        return true;
    }

    void check(std::initializer_list<int> offices, std::initializer_list<int> groups)
    {
        // Every box is cleared first, so a call leaves exactly the listed boxes checked. Office
        // boxes run 1 to 8 and school boxes 0 to 2.
        for (int i = 1; i <= 8; ++i) {
            w->chkZaimu[i]->setChecked(false);
        }
        for (int g = 0; g < 3; ++g) {
            w->chkGakkou[g]->setChecked(false);
        }
        for (int o : offices) {
            w->chkZaimu[o]->setChecked(true);
        }
        for (int g : groups) {
            w->chkGakkou[g]->setChecked(true);
        }
    }

    // Compares with a golden file (UTF-8, "\n"); VEK_WRITE_GOLDEN=1 writes it
    // anew from the current output, for checking by hand.
    void expectGolden(const QStringList& lines, const QString& name) const
    {
        vek::testing::expectSameLinesAsGoldenFile(lines, QStringLiteral("reports/vek950/tests/golden/") + name);
    }

    vek::testing::SampleFixture data;
    QTemporaryDir out;
    vek::ScopedModuleState fresh;
    vek::testing::RecordPrintCalls recording;
    // A reference into recording, declared after it so that it binds to an already built member.
    std::vector<PrintCall>& printed = recording.calls;
    // Stays -1 until start() catches a ProcessEnded.
    int endCode = -1;
};

TEST_F(Vek950WindowTest, StartsWithOfficeCaptionsAndTheProcessingMonth)
{
    // Office 3 gets an empty name and office 6 a one-character name. The empty one shows a
    // full-width blank and disables its box and label; the short one is set between full-width
    // blanks.
    ASSERT_TRUE(DbFixture::execSql(data.envDbPath(), QStringLiteral("UPDATE 名設定 SET ZAIMU3 = '', ZAIMU6 = '湖';")));
    ASSERT_TRUE(start());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("住民税集計表印刷"));
    EXPECT_EQ(w->lblZaimu[1]->text(), QStringLiteral("東　部"));
    EXPECT_EQ(w->lblZaimu[6]->text(), QStringLiteral("　湖　"));
    EXPECT_EQ(w->lblZaimu[3]->text(), QStringLiteral("　"));
    EXPECT_FALSE(w->chkZaimu[3]->isEnabled()) << "an office without a name cannot be chosen";
    EXPECT_FALSE(w->lblZaimu[3]->isEnabled());
    EXPECT_TRUE(w->chkZaimu[8]->isEnabled());
    for (int i = 1; i <= 8; ++i) {
        EXPECT_FALSE(w->chkZaimu[i]->isChecked());
    }
    EXPECT_EQ(w->da2Start->GetValue(), vek::Amount::fromInt(202701));
    EXPECT_EQ(w->da2End->GetValue(), vek::Amount::fromInt(202701));
    EXPECT_EQ(w->da2Start->EraName(), QStringLiteral("令和"));
    // The labels are read through cmdPFKEY(5) and (9), while the enabled set lists keys 6 and 10,
    // the numbers press() takes.
    EXPECT_EQ(w->cmdPFKEY(5)->text(), QStringLiteral("印　刷"));
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(vek::testing::enabledPfKeys(*w), (std::set<int>{6, 10}));

    // A label toggles its box; the label of a disabled box does nothing.
    QTest::mouseClick(w->lblZaimu[2], Qt::LeftButton);
    EXPECT_TRUE(w->chkZaimu[2]->isChecked());
    QTest::mouseClick(w->lblZaimu[2], Qt::LeftButton);
    EXPECT_FALSE(w->chkZaimu[2]->isChecked());
    QTest::mouseClick(w->lblZaimu[3], Qt::LeftButton);
    EXPECT_FALSE(w->chkZaimu[3]->isChecked());
    QTest::mouseClick(w->lblKikan, Qt::LeftButton);
    EXPECT_TRUE(w->chkKikan->isChecked());
    // Clicking the period label also moves focus to its box.
    EXPECT_EQ(QApplication::focusWidget(), w->chkKikan);
}

TEST_F(Vek950WindowTest, ChecksInTurnWithTheirFocus)
{
    ASSERT_TRUE(start());
    // Each case holds the change to make, the one message expected, and the widget that must have
    // focus afterwards.
    struct Case {
        std::function<void()> set;
        const char* message;
        QWidget* focus;
    };
    auto months = [this](int start, int end) {
        return [this, start, end] {
            w->da2Start->SetValue(vek::Amount::fromInt(start));
            w->da2End->SetValue(vek::Amount::fromInt(end));
        };
    };
    // Empties the box and types the digits key by key, so the entry's own parsing handles input
    // such as month 13.
    auto typed = [this](vek::ui::YearMonthEntry* box, const char* text) {
        return [box, text] {
            box->SetValue(vek::Amount());
            box->setFocus();
            QTest::keyClicks(box, text);
        };
    };
    // The cases run in order on one window without a reset, and each relies on the boxes the
    // earlier ones left. The last pair, 202601 to 202701, is 101 - 88 = 13 months by
    // prfMonthCount.
    const std::vector<Case> cases = {
        {[this] { check({}, {0}); }, "財務が選択されていません。", w->chkZaimu[1]},
        {[this] {
             check({1, 2, 3, 4, 5, 6, 7, 8}, {0});
         },
         "選択できる財務は最大で７つです。", w->chkZaimu[1]},
        {[this] { check({1}, {}); }, "学校が選択されていません。", w->chkGakkou[0]},
        {[this, months] {
             check({1}, {0});
             months(0, 202701)();
         },
         "開始日が入力されていません。", w->da2Start},
        {typed(w->da2Start, "202613"), "入力された開始日が暦上日ではありません。", w->da2Start},
        {[months] { months(202701, 0)(); }, "終了日が入力されていません。", w->da2End},
        {typed(w->da2End, "202613"), "入力された終了日が暦上日ではありません。", w->da2End},
        {months(202702, 202701), "開始日が終了日より後の日付になっています。", w->da2Start},
        {months(202601, 202701), "日付範囲が１２か月を越えています。", w->da2Start},
    };
    for (const Case& c : cases) {
        c.set();
        // Cleared before each press so the size check sees only the messages of this press.
        seam.shown.clear();
        press(6);
        ASSERT_EQ(seam.shown.size(), 1u) << c.message;
        EXPECT_EQ(seam.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(seam.last().title, w->windowTitle());
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.message;
    }
    EXPECT_TRUE(printed.empty());

    // Twelve months pass; office 4 has no junior high school: no data.
    check({4}, {2});
    // 202604 to 202703 is 100 - 88 = 12 months, so the checks pass and the run reaches the
    // totalling.
    months(202604, 202703)();
    seam.shown.clear();
    press(6);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("該当するデータが登録されていません。"));
    EXPECT_EQ(w->selection().monthCount, 12);
    EXPECT_TRUE(printed.empty());
    // The window is usable again after the no-data message.
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(Vek950WindowTest, JanuaryPerSchoolGroupOverTheSummaryForm)
{
    ASSERT_TRUE(start());
    // Offices 1, 3 and 5 with all three school groups, for January 2027, the month start() leaves
    // in both boxes.
    check({1, 3, 5}, {0, 1, 2});
    press(6);
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].programId, QStringLiteral("Vek.Dat"));
    EXPECT_EQ(printed[0].caption, QStringLiteral("住民税集計表印刷"));
    EXPECT_EQ(printed[0].overlay, QStringLiteral("VEK950p.OVL"));
    // The file ends with the end command followed by CR LF.
    EXPECT_TRUE(printed[0].file.endsWith("ED \r\n"));
    EXPECT_GT(w->dataFound(), 0);
    // After printing, focus returns to the first office box.
    EXPECT_EQ(QApplication::focusWidget(), w->chkZaimu[1]);
    expectGolden(linesOf(printed[0]), QStringLiteral("vek950_202701_offices_1_3_5.txt"));
}

TEST_F(Vek950WindowTest, FiscalYearTotalForAllSchools)
{
    ASSERT_TRUE(start());
    check({1, 3, 4, 5, 7, 8}, {0});
    w->da2Start->SetValue(vek::Amount::fromInt(202604));
    w->da2End->SetValue(vek::Amount::fromInt(202703));
    // With the period-total flag, one page set per chosen group covers the whole fiscal year.
    w->chkKikan->setChecked(true);
    press(6);
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    ASSERT_EQ(printed.size(), 1u);
    expectGolden(linesOf(printed[0]), QStringLiteral("vek950_202604_202703_period.txt"));

    // A second run starts from empty tables.
    const std::int32_t first = w->dataFound();
    press(6);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(w->dataFound(), first);
    EXPECT_EQ(printed[1].file, printed[0].file);
}

// The summary drawn over its form and read back from the PDF.
TEST_F(Vek950WindowTest, ThePrintedSummaryReadsBackFromThePdf)
{
    vek::testing::PrintToPdf print(QStringLiteral("vek950"));                // the program the clerk started
    vek::paths::setProgramDir(qEnvironmentVariable("VEK_TEST_PROGRAM_DIR")); // the delivered forms
    ASSERT_FALSE(vek::testing::deliveredForm(QStringLiteral("VEK950p.OVL")).isEmpty());
    ASSERT_TRUE(start());
    check({1, 3, 5}, {0, 1, 2});
    press(6);
    // Reset right after the press so that later tests use the default folder.
    vek::paths::setProgramDir({});
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);
    const QString pdf = print.pdfs()[0];
    // Named after the program, whatever identifier selects the print settings.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^vek950_\\d{8}_\\d{6}\\.pdf$")).match(QFileInfo(pdf).fileName()).hasMatch())
        << pdf.toStdString();
    const vek::testing::PdfInfo info = vek::testing::pdfInfo(pdf);
    // One month and three groups, each fitting on one page.
    EXPECT_EQ(info.pages, 3) << "elementary, junior high, all schools";
    EXPECT_NEAR(info.widthMm, 364, 1) << "B4 landscape";
    EXPECT_NEAR(info.heightMm, 257, 1);
    EXPECT_EQ(info.title, QStringLiteral("住民税集計表印刷"));

    const std::vector<vek::testing::PdfWord> words = vek::testing::pdfWords(pdf);
    const auto name = vek::testing::findWord(words, QStringLiteral("見本県緑ヶ丘市"), 1);
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->xMinMm, vek::testing::columnMm(12), 0.5);
    EXPECT_NEAR(vek::testing::baselineMm(*name), vek::testing::lineMm(10), 0.5);
    const auto code = vek::testing::findWord(words, QStringLiteral("27204"), 1);
    ASSERT_TRUE(code);
    EXPECT_NEAR(code->xMinMm, vek::testing::columnMm(5), 0.5);
    // The all-schools total of the third page: 14 records.
    const auto total = vek::testing::findWord(words, QStringLiteral("14"), 3);
    ASSERT_TRUE(total);
    EXPECT_NEAR(total->xMinMm, vek::testing::columnMm(183), 0.5);
    EXPECT_NEAR(vek::testing::baselineMm(*total), vek::testing::lineMm(36), 0.5);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(vek::testing::findWord(words, QStringLiteral("合計"), page)) << page;
    }
    const QString text = vek::testing::pdfText(pdf, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("中学校"))) << text.toStdString();
    // Page 2 is the junior high page, and January 2027 is shown as 令和 9年 1月.
    EXPECT_TRUE(text.contains(QStringLiteral("令和 9年 1月"))) << text.toStdString();
}

TEST_F(Vek950WindowTest, WithoutTheManagementRecordTheProgramEnds)
{
    // Without the management record, start-up shows a Critical message and ends the program, so
    // start() returns false.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKKANRI;")));
    EXPECT_FALSE(start());
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("管理マスタが読込できません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
}

TEST_F(Vek950WindowTest, F10Ends)
{
    ASSERT_TRUE(start());
    // F10 ends the program with code 0.
    EXPECT_PROGRAM_ENDS(w->endAction(), 0, vek::testing::reportHolds(QStringLiteral("ended: 0")));
}

} // namespace
} // namespace vek950
