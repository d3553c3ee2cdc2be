/*
 * Drives the vek760 window over the sample data set, pressing PF keys and checking what is
 * printed, shown or ended through the print recorder and the message seam. The fixture points the
 * program folder at a temporary directory, so OVL.TMP and any copied form land there. The tests
 * cover the screen and the keys without captions, repeated printing until F10, the two no-data
 * endings at start, an unwritable print file, and the rendered A4 page.
 */
#include "frm_vek760.h"

#include "app_paths.h"
#include "module_state.h"
#include "pdf_readback.h"
#include "pf_key_captions.h"
#include "print_component.h"
#include "recording_print.h"
#include "sample_fixture.h"
#include "shared_messages.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vek760 {
namespace {

using vek::testing::DbFixture;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

class SummaryWindowTest : public vek::testing::WindowTest<frmVek760> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        // OVL.TMP is written in the program folder, so each test gets its own empty folder.
        vek::paths::setProgramDir(out.path());
    }
    void TearDown() override
    {
        WindowTest::TearDown(); // the window goes before what it uses
        vek::paths::setProgramDir(QString());
    }

    void open() { start(); }

    vek::testing::SampleFixture data;
    QTemporaryDir out;
    vek::ScopedModuleState state;
    // Holds the print calls made while it lives; tests read them through printed.calls.
    vek::testing::RecordPrintCalls printed;
};

TEST_F(SummaryWindowTest, ScreenAndKeys)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("特殊勤務手当回数集計表印刷"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("特殊勤務手当回数集計表を印刷します。"));
    EXPECT_EQ(w->gNendo(), data.facts().fiscalYear);
    for (int i = 0; i < 12; ++i) {
        const bool on = i == vek::PfF6 || i == vek::PfF10;
        EXPECT_EQ(w->cmdPFKEY(i)->isEnabled(), on) << i;
        EXPECT_EQ(w->cmdPFKEY(i)->text().isEmpty(), !on) << i;
    }
    EXPECT_EQ(w->cmdPFKEY(vek::PfF6)->text(), QStringLiteral("印　刷"));
    EXPECT_EQ(w->cmdPFKEY(vek::PfF10)->text(), QStringLiteral("終　了"));

    // press takes the F-key number. None of the ten keys without a caption may print or show a
    // message.
    for (int key : {1, 2, 3, 4, 5, 7, 8, 9, 11, 12}) {
        press(key);
    }
    EXPECT_TRUE(printed.calls.empty());
    EXPECT_TRUE(seam.shown.empty());
}

// F6 and Shift+F6 print the same summary over its form, with the window's
// caption; the program stays open until F10.
TEST_F(SummaryWindowTest, PrintsOverItsFormAndEndsOnF10)
{
    open();
    press(6);
    // Shift+F6 acts as F6. The second call must carry a byte-identical file, so one run leaves
    // nothing that changes the next.
    press(6, Qt::ShiftModifier);
    ASSERT_EQ(printed.calls.size(), 2u);
    const auto& call = printed.calls[0];
    EXPECT_EQ(call.programId, QStringLiteral("Vek760"));
    EXPECT_EQ(call.caption, QStringLiteral("特殊勤務手当回数集計表印刷"));
    EXPECT_EQ(call.overlay, QStringLiteral("Vek760p.ovl"));
    EXPECT_EQ(call.folder, vek::paths::programDir());
    EXPECT_TRUE(call.file.startsWith("ST 002000\r\n"));
    EXPECT_TRUE(call.file.endsWith("ED \r\n"));
    EXPECT_EQ(printed.calls[1].file, call.file);
    // The window is enabled again after printing, and only F10 ends the program, with status 0.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(seam.shown.empty());

    EXPECT_PROGRAM_ENDS(press(10), 0, vek::testing::endedAfter({}));
}

TEST_F(SummaryWindowTest, EndsWithoutManagementRecordOrCountsOfTheYear)
{
    // Each case builds a fresh sample data set before deleting. Start must then throw ProcessEnded
    // after exactly one no-data message, titled with the window's caption.
    for (const char* sql : {"DELETE FROM SKKANRI", "DELETE FROM SKKAISU WHERE NENDO = 2026"}) {
        SCOPED_TRACE(sql);
        vek::testing::SampleFixture fresh;
        ASSERT_TRUE(DbFixture::execSql(fresh.mainDbPath(), QString::fromLatin1(sql)));
        seam.shown.clear();
        EXPECT_THROW(open(), ProcessEnded);
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.last().text, vek::kMsgNoData);
        EXPECT_EQ(seam.last().icon, vek::MsgIcon::Exclamation);
        EXPECT_EQ(seam.last().title, QStringLiteral("特殊勤務手当回数集計表印刷"));
    }
}

// OVL.TMP that cannot be written is said, and nothing is printed.
TEST_F(SummaryWindowTest, UnwritablePrintFileIsReported)
{
    open();
    // After start, pointing the program folder at a directory that does not exist makes OVL.TMP
    // unwritable while the tables stay open.
    vek::paths::setProgramDir(out.path() + QStringLiteral("/missing"));
    press(6);
    EXPECT_TRUE(printed.calls.empty());
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().icon, vek::MsgIcon::Critical);
}

// The printed page: A4 portrait over the form, the title, the counts right-aligned
// in their columns on their lines.
TEST_F(SummaryWindowTest, RendersToPdf)
{
    // The delivered form is copied into forms/ of the program folder before the window starts, so
    // the PDF is drawn over it.
    ASSERT_TRUE(QDir().mkpath(out.filePath(QStringLiteral("forms"))));
    const QString form = vek::testing::deliveredForm(QStringLiteral("Vek760p.ovl"));
    ASSERT_FALSE(form.isEmpty());
    ASSERT_TRUE(QFile::copy(form, out.filePath(QStringLiteral("forms/Vek760p.ovl"))));
    vek::testing::PrintToPdf print;
    open();
    press(6);
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'\n').toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);

    const vek::testing::PdfInfo info = vek::testing::pdfInfo(print.pdfs().first());
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.widthMm, 210, 0.5);
    EXPECT_NEAR(info.heightMm, 297, 0.5);

    using vek::testing::baselineMm;
    using vek::testing::columnMm;
    using vek::testing::lineMm;
    const std::vector<vek::testing::PdfWord> words = vek::testing::pdfWords(print.pdfs().first());
    const auto title = vek::testing::findWord(words, QStringLiteral("日額特殊勤務手当回数集計表"));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->xMinMm, columnMm(32), 0.5);
    EXPECT_NEAR(baselineMm(*title), lineMm(5), 0.5);
    EXPECT_TRUE(vek::testing::findWord(words, QStringLiteral("8年分")));

    // The year total of both groups (149 in the sample data) in column 95, line 48,
    // right-aligned in 10 places.
    const auto total = vek::testing::findWord(words, QStringLiteral("149"));
    ASSERT_TRUE(total);
    // Right-aligned in 10 places from column 95, the 3-character text "149" starts at column 95 +
    // 10 - 3 = 102.
    EXPECT_NEAR(total->xMinMm, columnMm(95 + 7), 0.5);
    EXPECT_NEAR(baselineMm(*total), lineMm(48), 0.5);
}

} // namespace
} // namespace vek760
