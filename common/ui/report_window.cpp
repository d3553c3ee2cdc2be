/*
 * Runs the shared F6 print and F10 end of a report window. The key list adds both keys after a
 * program's own keys. The print runs the program's checks, then its report body under a wait
 * guard, then the print or message for the outcome, then the program's follow-up.
 */
#include "report_window.h"

#include "dao_status_check.h"
#include "message_seam.h"
#include "pf_key_captions.h"
#include "print_component.h"
#include "shared_messages.h"
#include "wait_window.h"

namespace vek::ui {

ReportWindow::ReportWindow(QString programId, QString overlayForm, QWidget* parent)
    : PfKeyWindow(parent), programId_(std::move(programId)), overlayForm_(std::move(overlayForm))
{}

void ReportWindow::gnsStart()
{
    openTables();
}

std::vector<PfKey> ReportWindow::reportKeys(std::vector<PfKey> programKeys)
{
    std::vector<PfKey> keys = std::move(programKeys);
    keys.push_back({PfF6, kPfPrint, [this] { printAction(); }});
    keys.push_back({PfF10, kPfEnd, [this] { endAction(); }});
    return keys;
}

void ReportWindow::printAction()
{
    if (!checkBeforeRun()) {
        return;
    }
    {
        WaitGuard wait(this);
        // The run is stored even when it fails, so lastRun() always holds the last run that got
        // past the checks.
        lastRun_ = runWork();
        showOutcome(lastRun_);
    }
    // Runs after the guard's destructor, so the main window is enabled again before pending events
    // and afterPrint run.
    processEvents();
    afterPrint(lastRun_);
}

void ReportWindow::showOutcome(const vek::ReportRun& run)
{
    switch (run.outcome) {
    case ReportRun::Outcome::Written:
        printOvlFile(programId_, windowTitle(), overlayForm());
        break;
    case ReportRun::Outcome::NoData:
        message(kMsgNoData, MsgIcon::Exclamation);
        break;
    case ReportRun::Outcome::FileFailure:
        // A file failure without a message from reportFailureMessage shows nothing.
        if (const std::optional<Message> failure = reportFailureMessage(run, windowTitle())) {
            showMessage(*failure);
        }
        break;
    case ReportRun::Outcome::DatabaseFailure:
        checkOrEnd(run.status);
        break;
    }
}

void ReportWindow::endAction()
{
    closeTables();
    endProcess(0);
}

} // namespace vek::ui
