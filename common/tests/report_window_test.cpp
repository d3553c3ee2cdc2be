// The report window base, through a small report built on it the way a report
// program is: its keys, and F6 with a body that writes, finds nothing or fails.
#include "report_window.h"

#include "app_paths.h"
#include "fake_message_seam.h"
#include "module_state.h"
#include "pf_key_captions.h"
#include "print_layout.h"
#include "recording_print.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "wait_window.h"
#include "window_test_helpers.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace vek;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

const QString kCaption = QStringLiteral("見本帳票印刷");

// A report with one key of its own; the body and the selection check are the test's.
class frmSampleReport : public ui::ReportWindow {
public:
    frmSampleReport() : ReportWindow(QStringLiteral("Vek999"), QStringLiteral("Vek999p.ovl"))
    {
        setWindowTitle(kCaption);
        setBodySize(twipsSize(6000, 2000));
        setKeys(reportKeys({{PfF1, kPfSwitch, [this] { ++switches; }}}));
    }

    std::function<ReportRun()> body;
    bool selectionOk = true;
    int bodies = 0;
    int switches = 0;
    int afterPrints = 0;
    bool closed = false;

protected:
    bool checkBeforeRun() override
    {
        if (!selectionOk) {
            message(QStringLiteral("範囲が選択されていません。"), MsgIcon::Exclamation);
        }
        return selectionOk;
    }
    ReportRun runWork() override
    {
        ++bodies;
        return body();
    }
    void afterPrint(const ReportRun&) override { ++afterPrints; }
    void closeTables() override { closed = true; }
};

// A one-page body through the shared writer; stop: a database status that stops it half-way.
ReportRun samplePage(int stop = 0)
{
    prsPrtST(2, 0);
    writeReportText(Amount::fromInt(10), Amount::fromInt(5), QStringLiteral("見本"));
    if (stop != 0) {
        return stopReport(stop);
    }
    writeReportText(Amount::fromInt(10), Amount::fromInt(6), QStringLiteral("二行目"), kTitleSize);
    return finishReport(1, 2);
}

class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        paths::setProgramDir(dir.path());
        w = std::make_unique<frmSampleReport>();
        ASSERT_TRUE(vek::testing::showActive(w.get()));
        // Every message of a print run is shown over the wait window.
        seam.onShow = [this](const Message&) {
            bool waiting = false;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                waiting = waiting || (qobject_cast<ui::frmOMACHI*>(top) && top->isVisible());
            }
            shownWhileWaiting.push_back(waiting && !w->isEnabled());
        };
    }
    void TearDown() override { paths::setProgramDir(QString()); }

    void press(int number) { vek::testing::pressPfKey(w.get(), number); }
    QString ovlPath() const { return dir.filePath(QStringLiteral("OVL.TMP")); }

    QTemporaryDir dir;
    ScopedModuleState state;
    FakeMessageSeam seam;
    vek::testing::RecordPrintCalls printed;
    std::unique_ptr<frmSampleReport> w;
    std::vector<bool> shownWhileWaiting;
};

TEST_F(ReportWindowTest, ProgramKeyThenPrintAndEnd)
{
    for (int i = 0; i < kPfKeyCount; ++i) {
        const bool on = i == PfF1 || i == PfF6 || i == PfF10;
        EXPECT_EQ(w->cmdPFKEY(i)->isEnabled(), on) << i;
        EXPECT_EQ(w->cmdPFKEY(i)->text().isEmpty(), !on) << i;
    }
    EXPECT_EQ(w->cmdPFKEY(PfF1)->text(), kPfSwitch);
    EXPECT_EQ(w->cmdPFKEY(PfF6)->text(), kPfPrint);
    EXPECT_EQ(w->cmdPFKEY(PfF10)->text(), kPfEnd);

    press(1);
    EXPECT_EQ(w->switches, 1);
    EXPECT_EQ(w->bodies, 0);

    EXPECT_THROW(press(10), ProcessEnded);
    EXPECT_TRUE(w->closed);
}

// A good body: OVL.TMP handed to the print component once, with the program's
// identifier, the caption and its form; no message; the window usable again.
TEST_F(ReportWindowTest, WrittenReportIsPrintedOnce)
{
    w->body = [] { return samplePage(); };
    press(6);
    ASSERT_EQ(printed.calls.size(), 1u);
    const vek::testing::PrintCall& call = printed.calls[0];
    EXPECT_EQ(call.programId, QStringLiteral("Vek999"));
    EXPECT_EQ(call.caption, kCaption);
    EXPECT_EQ(call.overlay, QStringLiteral("Vek999p.ovl"));
    EXPECT_EQ(call.folder, dir.path());
    EXPECT_EQ(call.lines(),
              (QStringList{QStringLiteral("ST 002000"), QStringLiteral("TE 0100005031100100見本"),
                           QStringLiteral("TE 0100006031200100二行目"), QStringLiteral("ED ")}));
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    EXPECT_TRUE(w->lastRun().written());
    EXPECT_EQ(w->lastRun().pages, 1);
    EXPECT_EQ(w->lastRun().entries, 2);
    EXPECT_EQ(w->afterPrints, 1);
    EXPECT_TRUE(w->isEnabled());
}

// Nothing to print, or a file the writer could not make: the message over the
// wait window, titled with the caption, and nothing printed; the window goes on.
TEST_F(ReportWindowTest, NoDataAndFileFailureAreSaidAndNothingPrints)
{
    struct Case {
        const char* name;
        std::function<ReportRun()> body;
        MsgIcon icon;
        QString text;
    };
    const Case cases[] = {
        {"no data", [] { return noReportData(); }, MsgIcon::Exclamation, kMsgNoData},
        {"file failure",
         [this] {
             paths::setProgramDir(dir.filePath(QStringLiteral("missing"))); // OVL.TMP cannot be made there
             return samplePage();
         },
         MsgIcon::Critical, QStringLiteral("印刷を中止します。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seam.shown.clear();
        shownWhileWaiting.clear();
        paths::setProgramDir(dir.path());
        w->body = c.body;
        press(6);
        EXPECT_TRUE(printed.calls.empty());
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_TRUE(seam.last().text.endsWith(c.text)) << seam.last().text.toStdString();
        EXPECT_EQ(seam.last().icon, c.icon);
        EXPECT_EQ(seam.last().title, kCaption);
        EXPECT_EQ(shownWhileWaiting, std::vector<bool>{true});
        EXPECT_TRUE(w->isEnabled());
    }
    EXPECT_EQ(w->lastRun().outcome, ReportRun::Outcome::FileFailure);
    EXPECT_EQ(w->lastRun().file, OvlStatus::CannotCreate);
    EXPECT_EQ(w->afterPrints, 2);

    // The next run writes and prints as usual.
    paths::setProgramDir(dir.path());
    w->body = [] { return samplePage(); };
    press(6);
    EXPECT_EQ(printed.calls.size(), 1u);
}

// A database status that stops the body: the fatal status message, the end of
// the program, no print and no print file left behind.
TEST_F(ReportWindowTest, DatabaseFailureEndsTheProgram)
{
    w->body = [] { return samplePage(-8); };
    EXPECT_THROW(w->printAction(), ProcessEnded);
    EXPECT_TRUE(printed.calls.empty());
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(seam.last().text.endsWith(QStringLiteral("Err Status = -8"))) << seam.last().text.toStdString();
    EXPECT_FALSE(QFile::exists(ovlPath()));
}

// A selection the program refuses: its own message, and no body runs.
TEST_F(ReportWindowTest, RefusedSelectionRunsNoBody)
{
    w->selectionOk = false;
    w->body = [] { return samplePage(); };
    press(6);
    EXPECT_EQ(w->bodies, 0);
    EXPECT_TRUE(printed.calls.empty());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("範囲が選択されていません。")});
    EXPECT_EQ(shownWhileWaiting, std::vector<bool>{false});
    EXPECT_EQ(w->afterPrints, 0);
}

} // namespace
