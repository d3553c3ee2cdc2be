#include "frm_vek515.h"

#include "app_paths.h"
#include "golden_file.h"
#include "module_state.h"
#include "pdf_readback.h"
#include "recording_print.h"
#include "sample_fixture.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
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

namespace vek515 {
namespace {

using vek::Amount;
using vek::MsgIcon;
using vek::testing::PrintCall;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

// The lines of a print command file handed to the print component.
QStringList linesOf(const PrintCall& call)
{
    return call.lines();
}

class Vek515WindowTest : public vek::testing::WindowTest<frmVek515> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(out.isValid());
        fresh.state().prtPath = out.path();
    }
    void TearDown() override
    {
        WindowTest::TearDown(); // the window goes before what it uses
        vek::ovlAbandon();
    }

    // Shows the window and runs its start; false when the program ended.
    bool start()
    {
        w = std::make_unique<frmVek515>(vek::testing::fixedClock(QDate(2027, 3, 5)));
        EXPECT_TRUE(vek::testing::showActive(w.get()));
        try {
            w->gnsStart();
        } catch (const ProcessEnded& e) {
            endCode = e.code;
            return false;
        }
        return true;
    }

    // Compares with a golden file (UTF-8, "\n"); VEK_WRITE_GOLDEN=1 writes it
    // anew from the current output, for checking by hand.
    void expectGolden(const QStringList& lines, const QString& name) const
    {
        vek::testing::expectSameLinesAsGoldenFile(lines, QStringLiteral("reports/vek515/tests/golden/") + name);
    }

    vek::testing::SampleFixture data;
    QTemporaryDir out;
    vek::ScopedModuleState fresh;
    vek::testing::RecordPrintCalls recording;
    std::vector<PrintCall>& printed = recording.calls;
    int endCode = -1;
};

TEST_F(Vek515WindowTest, StartsWithEveryMemberInBothListsAndAnEmptyMonth)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("社保・雇用未処理資格取得喪失者名簿印刷"));
    EXPECT_EQ(vek::testing::enabledPfKeys(*w), (std::set<int>{6, 10}));
    EXPECT_EQ(w->cmdPFKEY(5)->text(), QStringLiteral("印　刷"));
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(w->da1Date->GetValue(), Amount());
    EXPECT_EQ(w->da1Date->EraName(), QStringLiteral("令和"));
    EXPECT_TRUE(w->OptFlgHoken[1]->isChecked());
    EXPECT_TRUE(w->OptFlgKubun[1]->isChecked());
    for (QComboBox* box : w->cboCode) {
        ASSERT_EQ(box->count(), data.options().staffCount);
        EXPECT_FALSE(box->isEditable());
    }
    EXPECT_EQ(w->cboCode[0]->currentIndex(), 0);
    EXPECT_EQ(w->cboCode[1]->currentIndex(), data.options().staffCount - 1);
    EXPECT_TRUE(w->cboCode[0]->currentText().startsWith(QStringLiteral("1000001:")));
    // The name tables: short office names and job names.
    EXPECT_EQ(w->names().officeShortNames[1], QStringLiteral("東　部"));
    EXPECT_EQ(w->names().jobShortNames[5], QStringLiteral("日額事務職員"));
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(Vek515WindowTest, TheMonthAndTheRangeAreChecked)
{
    ASSERT_TRUE(start());
    press(6);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("処理年月が入力されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, w->windowTitle());

    w->da1Date->setFocus();
    QTest::keyClicks(w->da1Date, "202313");
    press(6);
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(seam.last().text, QStringLiteral("入力された処理年月が暦上ではありません。"));

    w->da1Date->SetValue(Amount::fromInt(202703));
    w->cboCode[0]->setCurrentIndex(5);
    w->cboCode[1]->setCurrentIndex(4);
    press(6);
    ASSERT_EQ(seam.shown.size(), 3u);
    EXPECT_EQ(seam.last().text, QStringLiteral("開始職員コードが終了職員コードより後の職員コードになっています。"));
    EXPECT_EQ(QApplication::focusWidget(), w->cboCode[0]);
    EXPECT_TRUE(printed.empty());
}

TEST_F(Vek515WindowTest, LabelsChooseTheirOptions)
{
    ASSERT_TRUE(start());
    QTest::mouseClick(w->lblHoken[2], Qt::LeftButton);
    QTest::mouseClick(w->lblKubun[2], Qt::LeftButton);
    EXPECT_TRUE(w->OptFlgHoken[2]->isChecked());
    EXPECT_TRUE(w->OptFlgKubun[2]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w->OptFlgKubun[2]);
    QTest::mouseClick(w->lblHoken[1], Qt::LeftButton);
    EXPECT_TRUE(w->OptFlgHoken[1]->isChecked());
}

// The sample's members whose employment insurance ends by March 2027 and whose
// exit is not processed: 16 at the end of March, 4 entered in January, 4 who
// left at the end of December.
TEST_F(Vek515WindowTest, EmploymentExitsOfMarchPrintOverTheRosterForm)
{
    ASSERT_TRUE(start());
    w->da1Date->SetValue(Amount::fromInt(202703));
    w->OptFlgHoken[2]->setChecked(true);
    w->OptFlgKubun[2]->setChecked(true);
    press(6);
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].programId, QStringLiteral("Vek510"));
    EXPECT_EQ(printed[0].caption, w->windowTitle());
    EXPECT_EQ(printed[0].overlay, QStringLiteral("Vek510p.Ovl"));
    EXPECT_EQ(QDir(printed[0].folder), QDir(out.path()));
    EXPECT_TRUE(printed[0].file.endsWith("ED \r\n"));
    EXPECT_EQ(w->lastRun().entries, 24);
    expectGolden(linesOf(printed[0]), QStringLiteral("vek515_employment_exit_202703.txt"));

    // The same month for the social insurance lists only the December exits:
    // periods ending on the month's last day belong to April.
    w->OptFlgHoken[1]->setChecked(true);
    press(6);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    EXPECT_EQ(w->lastRun().entries, 4);
    EXPECT_FALSE(linesOf(printed[1]).contains(QStringLiteral("TE 140000803110010009.04.01")));

    // In April they are listed, with the day after the period's end.
    w->da1Date->SetValue(Amount::fromInt(202704));
    press(6);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(w->lastRun().entries, 24);
    EXPECT_TRUE(linesOf(printed[2]).contains(QStringLiteral("TE 140000803110010009.04.01")));
}

// The roster drawn over its form and read back from the PDF.
TEST_F(Vek515WindowTest, ThePrintedRosterReadsBackFromThePdf)
{
    vek::testing::PrintToPdf print(QStringLiteral("vek515"));                // the program the clerk started
    vek::paths::setProgramDir(qEnvironmentVariable("VEK_TEST_PROGRAM_DIR")); // the delivered forms
    ASSERT_FALSE(vek::testing::deliveredForm(QStringLiteral("Vek510p.Ovl")).isEmpty());
    ASSERT_TRUE(start());
    w->da1Date->SetValue(Amount::fromInt(202703));
    w->OptFlgHoken[2]->setChecked(true);
    w->OptFlgKubun[2]->setChecked(true);
    press(6);
    vek::paths::setProgramDir({});
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);
    const QString pdf = print.pdfs()[0];
    // Named after the program, whatever identifier selects the print settings.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^vek515_\\d{8}_\\d{6}\\.pdf$")).match(QFileInfo(pdf).fileName()).hasMatch())
        << pdf.toStdString();
    const vek::testing::PdfInfo info = vek::testing::pdfInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.widthMm, 297, 1) << "A4 landscape";
    EXPECT_NEAR(info.heightMm, 210, 1);
    EXPECT_EQ(info.title, w->windowTitle());

    const std::vector<vek::testing::PdfWord> words = vek::testing::pdfWords(pdf);
    const auto first = vek::testing::findWord(words, QStringLiteral("1000001"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->xMinMm, vek::testing::columnMm(21), 0.5);
    EXPECT_NEAR(vek::testing::baselineMm(*first), vek::testing::lineMm(8), 0.5);
    const auto last = vek::testing::findWord(words, QStringLiteral("1000274"));
    ASSERT_TRUE(last);
    EXPECT_NEAR(vek::testing::baselineMm(*last), vek::testing::lineMm(31), 0.5);
    // The period (start, "-", end run together) and the exit date of each line:
    // 16 periods of the fiscal year, 4 from January, 4 ending in December.
    EXPECT_EQ(vek::testing::findWords(words, QStringLiteral("08.04.01-09.03.31")).size(), 16u);
    EXPECT_EQ(vek::testing::findWords(words, QStringLiteral("09.01.01-09.03.31")).size(), 4u);
    EXPECT_EQ(vek::testing::findWords(words, QStringLiteral("09.03.31")).size(), 20u);
    EXPECT_EQ(vek::testing::findWords(words, QStringLiteral("08.12.31")).size(), 4u);
    // The total in the form's total box, before its unit.
    const auto total = vek::testing::findWord(words, QStringLiteral("24"));
    ASSERT_TRUE(total);
    EXPECT_NEAR(total->xMinMm, vek::testing::columnMm(144), 0.5);
    EXPECT_NEAR(vek::testing::baselineMm(*total), vek::testing::lineMm(43), 0.5);
    EXPECT_TRUE(vek::testing::pdfText(pdf).contains(QStringLiteral("雇用保険未処理資格喪失者名簿")));
}

TEST_F(Vek515WindowTest, AnEmptyTableAtStartEndsTheProgram)
{
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"DELETE FROM SKKANRI", "管理マスタが読込できません。"},
        {"DELETE FROM SKSYOKU", "該当するデータが登録されていません。"},
        {"DELETE FROM SKSYOZK", "所属マスタが読込できません。"},
    };
    for (const auto& c : cases) {
        vek::testing::SampleFixture fresh;
        ASSERT_TRUE(vek::testing::DbFixture::execSql(fresh.mainDbPath(), QString::fromLatin1(c.sql)));
        seam.shown.clear();
        EXPECT_FALSE(start()) << c.sql;
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
        w.reset();
    }
}

TEST_F(Vek515WindowTest, F10Ends)
{
    ASSERT_TRUE(start());
    EXPECT_PROGRAM_ENDS(w->endAction(), 0, vek::testing::reportHolds(QStringLiteral("ended: 0")));
}

} // namespace
} // namespace vek515
