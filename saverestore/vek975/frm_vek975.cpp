/*
 * Runs one payment data save from the window. prfFPDOUT locks the drive selection and sorts the
 * chosen drive's medium with lookAtMedium. It asks before overwriting or adding to a medium in
 * use, then passes the chosen mode to saveBackupFiles. A No answer unlocks the selection and
 * returns false; a medium that is not ready, or a save that failed, goes back to idle with a
 * message. It returns true only when both files were written.
 */
#include "frm_vek975.h"

#include "payment_save.h"

#include "medium_check.h"

#include "dao_status_check.h"
#include "message_seam.h"
#include "removable_media.h"
#include "shared_messages.h"
#include "wait_window.h"

#include <optional>

namespace vek975 {

using vek::MsgAnswer;
using vek::MsgButtons;
using vek::MsgDefault;
using vek::MsgIcon;

frmVek975::frmVek975(QWidget* parent)
    : MediumRunWindow(QStringLiteral("給与支払データ退避処理"), QStringLiteral("frmVek975"), Database::Reads, parent)
{
    setBodySize(QSize(420, 90));
}

bool frmVek975::prfFPDOUT()
{
    fraSelect->setEnabled(false);
    const QString drive = chosenDrive();
    // Stays empty while a question is on screen, so the wait indicator only appears once writing
    // is about to start.
    std::optional<vek::ui::WaitGuard> wait;
    // Add is kept unless the overwrite question is answered Yes.
    SaveMode mode = SaveMode::Add;
    switch (lookAtMedium(drive)) {
    case MediumStep::NotReady:
        return prfBackToIdle(vek::saverestore::notReadyMessage(windowTitle()));
    case MediumStep::AskOverwrite:
        if (message(vek::overwriteMediumQuestion(drive), MsgIcon::Question, MsgButtons::YesNo, MsgDefault::Second)
            != MsgAnswer::Yes) {
            fraSelect->setEnabled(true);
            return false;
        }
        wait.emplace(this);
        mode = SaveMode::Overwrite;
        break;
    case MediumStep::AskAdd:
        if (message(addQuestion(drive), MsgIcon::Question, MsgButtons::YesNo, MsgDefault::Second) != MsgAnswer::Yes) {
            fraSelect->setEnabled(true);
            return false;
        }
        wait.emplace(this);
        break;
    case MediumStep::Write:
        wait.emplace(this);
        break;
    }

    const SaveResult result = saveBackupFiles(database(), drive, mode);
    // The wait indicator goes before any message is shown, and pending events are processed first.
    wait.reset();
    vek::ui::processEvents();
    if (result.status < 0) {
        // A negative database status goes to checkOrEnd before the failure message below.
        vek::ui::checkOrEnd(result.status);
    }
    if (!result.ok()) {
        // Names the file problem when there is one, otherwise the text of the refused stored
        // value.
        const QString reason = result.file.ok() ? result.valueFault : result.file.text();
        return prfBackToIdle({vek::twoPartText(reason, QStringLiteral("退避は完了していません。")), windowTitle(),
                              MsgIcon::Critical, MsgButtons::Ok});
    }
    return true;
}

} // namespace vek975
